// IdentitySet: a set of object identities for the walks that meet every
// object of a view once.
//
// A walk over a large view inserts one identity per object; a node-based
// table allocates on every insertion, and that was a visible share of a
// build. This one keeps the identities in one open-addressing array
// (linear probing, grown at half full), so inserting costs a hash and,
// now and then, a rehash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pprsolve_detail {
class IdentitySet {
 public:
  // Adds `identity`; false when it was already in the set. Null is never
  // added (it marks an empty slot) and always answers false.
  bool Insert(const void* identity) {
    if (identity == nullptr) return false;
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    size_t slot = SlotOf(identity);
    while (slots_[slot] != nullptr) {
      if (slots_[slot] == identity) return false;
      slot = (slot + 1) & (slots_.size() - 1);
    }
    slots_[slot] = identity;
    ++count_;
    return true;
  }

  size_t Size() const { return count_; }

 private:
  size_t SlotOf(const void* identity) const {
    const uint64_t key = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(identity));
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
  }

  void Grow() {
    std::vector<const void*> old(slots_.empty() ? 64 : slots_.size() * 2, nullptr);
    old.swap(slots_);
    for (const void* identity : old) {
      if (identity == nullptr) continue;
      size_t slot = SlotOf(identity);
      while (slots_[slot] != nullptr) slot = (slot + 1) & (slots_.size() - 1);
      slots_[slot] = identity;
    }
  }

  std::vector<const void*> slots_;  // a power of two long; null: empty
  size_t count_ = 0;
};
}  // namespace pprsolve_detail
