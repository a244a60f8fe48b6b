// The ids of a model's objects and path items, each with the position of
// its node: an open-addressing table over one block of id text, so that a
// lookup (one per link of a model file) touches little memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ppr_host {

class ModelIdIndex {
 public:
  static constexpr std::size_t kAbsent = SIZE_MAX;

  // Makes room for about `count` ids.
  void Reserve(std::size_t count);
  // Adds `id` for `node` and gives kAbsent; gives the node of `id` and adds
  // nothing when `id` is there already.
  std::size_t Insert(std::string_view id, std::size_t node);
  // The node of `id`, kAbsent when it is unknown.
  std::size_t Find(std::string_view id) const;
  std::size_t Size() const { return size_; }
  void Clear();

 private:
  struct Slot {
    std::uint32_t hash = 0;    // the low half of the id's hash
    std::uint32_t text = 0;    // offset of the id in text_
    std::uint32_t length = 0;  // 0: an empty slot (ids are never empty)
    std::uint32_t node = 0;
  };

  std::size_t SlotOf(std::string_view id, std::uint32_t hash) const;
  void Grow();

  std::vector<Slot> slots_;  // a power of two long
  std::vector<char> text_;
  std::size_t size_ = 0;
};

}  // namespace ppr_host
