// IdentityIndex: the position of each host object (by its identity
// pointer) in a list that a reader builds, for the model outline, which
// looks up the predecessor of every link of a plant (600k on a large one).
// A node-based hash map costs an allocation per object and two cache
// misses per lookup; this one is a single array of (pointer, position)
// slots probed in order, at most half full.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ZORBaseUnknown;

namespace pprsolve {

// Maps identity pointers (never null) to non-negative positions.
class IdentityIndex {
 public:
  // Makes room for `count` objects without growing.
  void Reserve(size_t count) {
    size_t capacity = 16;
    while (capacity < 2 * count) capacity *= 2;
    if (capacity > slots_.size()) Rehash(capacity);
  }

  // Records `position` for `object` unless it has one; false when it has.
  bool Insert(const ZORBaseUnknown* object, int position) {
    if (2 * (size_ + 1) > slots_.size()) Rehash(slots_.empty() ? 16 : 2 * slots_.size());
    Slot& slot = slots_[SlotOf(object)];
    if (slot.object != nullptr) return false;
    slot = {object, position};
    ++size_;
    return true;
  }

  // The position of `object`; -1 when it has none.
  int Find(const ZORBaseUnknown* object) const {
    if (slots_.empty() || object == nullptr) return -1;
    const Slot& slot = slots_[SlotOf(object)];
    return slot.object != nullptr ? slot.position : -1;
  }

 private:
  struct Slot {
    const ZORBaseUnknown* object = nullptr;
    int position = -1;
  };

  // The slot that holds `object`, or the empty one where it would go.
  size_t SlotOf(const ZORBaseUnknown* object) const {
    // Heap pointers share their low bits: a multiplicative hash spreads
    // them over the table's high bits.
    const auto bits = reinterpret_cast<std::uintptr_t>(object);
    const size_t mask = slots_.size() - 1;
    size_t at = static_cast<size_t>((static_cast<std::uint64_t>(bits) * 0x9E3779B97F4A7C15ull) >>
                                    (64 - shift_)) &
                mask;
    while (slots_[at].object != nullptr && slots_[at].object != object) at = (at + 1) & mask;
    return at;
  }

  void Rehash(size_t capacity) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot());
    shift_ = 0;
    while ((size_t{1} << shift_) < capacity) ++shift_;
    for (const Slot& slot : old) {
      if (slot.object != nullptr) slots_[SlotOf(slot.object)] = slot;
    }
  }

  std::vector<Slot> slots_;  // a power of two long
  int shift_ = 0;            // log2 of the length
  size_t size_ = 0;
};

}  // namespace pprsolve
