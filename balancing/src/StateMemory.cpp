/*
 * Keeps a hash table from task sets to the fewest stations recorded for them, with linear probing
 * and no deletion. SeenWithin looks up, improves and inserts in one call, and asks Grow for a
 * doubled table before a new key would overfill it. Keys and station counts lie in parallel arrays
 * indexed by slot.
 */
#include "StateMemory.h"

#include <algorithm>

namespace ppr_balancing {

namespace {

// Folds high bits into the low ones, from which the slot is taken.
std::uint64_t Mix(std::uint64_t value) {
  value ^= value >> 33;
  value *= 0xff51afd7ed558ccdULL;
  value ^= value >> 33;
  value *= 0xc4ceb9fe1a85ec53ULL;
  value ^= value >> 33;
  return value;
}

std::size_t SlotBytes(std::size_t words) {
  return words * sizeof(std::uint64_t) + sizeof(std::int32_t);
}

}  // namespace

StateMemory::StateMemory(std::size_t words, std::size_t budgetBytes)
    : words_(std::max<std::size_t>(words, 1)), budget_(budgetBytes) {
  // Halves from 4096 slots to as few as 16. If even those exceed the budget, capacity stays 0 and
  // SeenWithin always gives false.
  std::size_t initial = 1 << 12;
  while (initial > 16 && initial * SlotBytes(words_) > budget_) initial /= 2;
  if (initial * SlotBytes(words_) <= budget_) {
    capacity_ = initial;
    keys_.assign(capacity_ * words_, 0);
    stations_.assign(capacity_, 0);
  }
}

std::size_t StateMemory::Bytes() const { return capacity_ * SlotBytes(words_); }

std::uint64_t StateMemory::Hash(const TaskBits& assigned) const {
  std::uint64_t hash = 0x9e3779b97f4a7c15ULL;
  for (std::size_t word = 0; word < words_; ++word) hash = Mix(hash ^ assigned[word]);
  return hash;
}

bool StateMemory::Grow() {
  const std::size_t larger = capacity_ * 2;
  // The old and the new table live together while entries move.
  if ((larger + capacity_) * SlotBytes(words_) > budget_) return false;
  std::vector<std::uint64_t> keys(larger * words_, 0);
  std::vector<std::int32_t> stations(larger, 0);
  TaskBits key(words_);
  for (std::size_t slot = 0; slot < capacity_; ++slot) {
    if (stations_[slot] == 0) continue;
    std::copy(keys_.begin() + static_cast<std::ptrdiff_t>(slot * words_),
              keys_.begin() + static_cast<std::ptrdiff_t>((slot + 1) * words_), key.begin());
    // The wider mask changes positions, so entries are rehashed, not copied in place.
    std::size_t target = Hash(key) & (larger - 1);
    while (stations[target] != 0) target = (target + 1) & (larger - 1);
    std::copy(key.begin(), key.end(), keys.begin() + static_cast<std::ptrdiff_t>(target * words_));
    stations[target] = stations_[slot];
  }
  keys_.swap(keys);
  stations_.swap(stations);
  capacity_ = larger;
  return true;
}

bool StateMemory::SeenWithin(const TaskBits& assigned, int stations) {
  if (capacity_ == 0) return false;
  std::size_t slot = Hash(assigned) & (capacity_ - 1);
  for (;;) {
    if (stations_[slot] == 0) break;
    const std::uint64_t* key = &keys_[slot * words_];
    if (std::equal(key, key + words_, assigned.begin())) {
      // With 3 stations stored, a query of 3 or more gives true; a query of 2 lowers the record
      // and gives false.
      if (stations_[slot] - 1 <= stations) return true;
      stations_[slot] = stations + 1;
      return false;
    }
    slot = (slot + 1) & (capacity_ - 1);
  }
  // A new state: keep the table at most three-quarters full.
  if ((used_ + 1) * 4 > capacity_ * 3) {
    if (!Grow()) {
      full_ = true;
      return false;
    }
    // Growth moved the entries, so slot is stale and the probe must restart.
    return SeenWithin(assigned, stations);
  }
  std::copy(assigned.begin(), assigned.begin() + static_cast<std::ptrdiff_t>(words_),
            keys_.begin() + static_cast<std::ptrdiff_t>(slot * words_));
  stations_[slot] = stations + 1;
  ++used_;
  return false;
}

}  // namespace ppr_balancing
