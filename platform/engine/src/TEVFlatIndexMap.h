// TEVFlatIndexMap: an open-addressing table from a non-zero 64-bit key to an
// int, used by the engine for identities and activity pairs.
//
// One flat array of slots and linear probing keep lookups to a cache line or
// two and make insertion allocation-free between growths. Entries are never
// erased (the engine overwrites a value instead), so probing needs no
// tombstones. Key 0 marks an empty slot and must not be inserted.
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
      if (keys_[slot] == key) return values_[slot];
      if (keys_[slot] == 0) return -1;
    }
  }

  // The value slot of `key`, inserted with `initial` when absent.
  int& FindOrInsert(uint64_t key, int initial) {
    if ((count_ + 1) * 2 > keys_.size()) Rehash(keys_.size() * 2);
    size_t slot = SlotOf(key);
    while (keys_[slot] != 0 && keys_[slot] != key) slot = (slot + 1) & mask_;
    if (keys_[slot] == 0) {
      keys_[slot] = key;
      values_[slot] = initial;
      ++count_;
    }
    return values_[slot];
  }

  // Makes room for `entries` without further growth.
  void Reserve(size_t entries) {
    size_t capacity = keys_.size();
    while (entries * 2 > capacity) capacity *= 2;
    if (capacity != keys_.size()) Rehash(capacity);
  }

 private:
  size_t SlotOf(uint64_t key) const {
    // Fibonacci hashing: the high bits of the product mix every key bit, so
    // aligned pointers and packed index pairs spread evenly.
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  void Rehash(size_t capacity) {
    std::vector<uint64_t> oldKeys(capacity, 0);
    std::vector<int> oldValues(capacity, 0);
    oldKeys.swap(keys_);
    oldValues.swap(values_);
    mask_ = capacity - 1;
    shift_ = 64;
    for (size_t size = capacity; size > 1; size >>= 1) --shift_;
    for (size_t slot = 0; slot < oldKeys.size(); ++slot) {
      if (oldKeys[slot] == 0) continue;
      size_t target = SlotOf(oldKeys[slot]);
      while (keys_[target] != 0) target = (target + 1) & mask_;
      keys_[target] = oldKeys[slot];
      values_[target] = oldValues[slot];
    }
  }

  std::vector<uint64_t> keys_;
  std::vector<int> values_;
  size_t count_ = 0;
  size_t mask_ = 0;
  unsigned shift_ = 64;
};
