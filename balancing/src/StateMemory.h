// StateMemory: the search's memory of the states it has explored, keyed by
// the set of tasks assigned to the closed stations, with the fewest
// stations that reached the set. An open-addressing table that grows by
// doubling while it stays inside its byte budget; once at the budget it
// keeps what it holds and remembers no more, so the search goes on without
// the memory's help rather than beyond the limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "LineModel.h"

namespace ppr_balancing {

class StateMemory {
 public:
  // A memory of sets of `words` words in at most `budgetBytes` bytes.
  StateMemory(std::size_t words, std::size_t budgetBytes);

  // True when `assigned` was reached before with at most `stations`
  // stations; otherwise records `stations` for it (when there is room) and
  // gives false.
  bool SeenWithin(const TaskBits& assigned, int stations);

  // Bytes held by the table.
  std::size_t Bytes() const;
  // True once an insertion was refused for want of room.
  bool Full() const { return full_; }

 private:
  std::uint64_t Hash(const TaskBits& assigned) const;
  bool Grow();

  std::size_t words_;
  std::size_t budget_;
  std::size_t capacity_ = 0;  // slots, a power of two
  std::size_t used_ = 0;
  bool full_ = false;
  std::vector<std::uint64_t> keys_;     // capacity_ * words_
  std::vector<std::int32_t> stations_;  // per slot; 0 for an empty slot, else stations + 1
};

}  // namespace ppr_balancing
