// TEVFlatIndexMap: an open-addressing table from a non-zero 64-bit key to an
// int, used by the engine for identities and activity pairs.
//
// One flat array of slots (key and value side by side, so a lookup touches
// one cache line) and linear probing make insertion allocation-free between
// growths. Entries are never erased (the engine overwrites a value instead),
// so probing needs no tombstones. Key 0 marks an empty slot and must not be
// inserted. Prefetch lets a caller that knows its next keys start their
// memory reads early: on tables larger than the caches a lookup is one miss.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class TEVFlatIndexMap {
 public:
  TEVFlatIndexMap() { Rehash(16); }

  int Size() const { return static_cast<int>(count_); }

  // The value of `key`, or -1 when absent.
  int Find(uint64_t key) const {
    for (size_t slot = SlotOf(key);; slot = (slot + 1) & mask_) {
      if (slots_[slot].key == key) return slots_[slot].value;
      if (slots_[slot].key == 0) return -1;
    }
  }

  // The value slot of `key`, inserted with `initial` when absent. The
  // reference holds until the next insertion.
  int& FindOrInsert(uint64_t key, int initial) {
    if ((count_ + 1) * 2 > slots_.size()) Rehash(slots_.size() * 2);
    size_t slot = SlotOf(key);
    while (slots_[slot].key != 0 && slots_[slot].key != key) slot = (slot + 1) & mask_;
    if (slots_[slot].key == 0) {
      slots_[slot].key = key;
      slots_[slot].value = initial;
      ++count_;
    }
    return slots_[slot].value;
  }

  // Starts reading the slot where `key` would be found.
  void Prefetch(uint64_t key) const { __builtin_prefetch(&slots_[SlotOf(key)]); }

  // Makes room for `entries` without further growth.
  void Reserve(size_t entries) {
    size_t capacity = slots_.size();
    while (entries * 2 > capacity) capacity *= 2;
    if (capacity != slots_.size()) Rehash(capacity);
  }

 private:
  struct Slot {
    uint64_t key;
    int value;
  };

  size_t SlotOf(uint64_t key) const {
    // Fibonacci hashing: the high bits of the product mix every key bit, so
    // aligned pointers and packed index pairs spread evenly.
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  void Rehash(size_t capacity) {
    std::vector<Slot> old(capacity, Slot{0, 0});
    old.swap(slots_);
    mask_ = capacity - 1;
    shift_ = 64;
    for (size_t size = capacity; size > 1; size >>= 1) --shift_;
    for (const Slot& entry : old) {
      if (entry.key == 0) continue;
      size_t target = SlotOf(entry.key);
      while (slots_[target].key != 0) target = (target + 1) & mask_;
      slots_[target] = entry;
    }
  }

  std::vector<Slot> slots_;
  size_t count_ = 0;
  size_t mask_ = 0;
  unsigned shift_ = 64;
};
