// StationBounds: lower bounds on the number of stations that a set of
// tasks needs at one cycle time. They treat each configuration as a bin
// packing of its own (times into bins of the cycle time's size) and take
// the largest over the configurations; the precedence bound adds the
// stations a chain of predecessors and successors fills.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "LineModel.h"

namespace ppr_balancing {

// The per-task weights of the counting bounds at one cycle time, so that a
// search can keep their sums as tasks come and go.
//  - half: 2 for a time above half the cycle, 1 at exactly half, else 0
//    (no two tasks above half share a station);
//  - third: in sixths, 6 above two thirds, 4 at two thirds, 3 between a
//    third and two thirds, 2 at a third, else 0 (a station holds at most
//    six sixths).
struct BoundWeights {
  std::int64_t cycleTime = 0;
  std::vector<std::vector<int>> half;   // [configuration][task]
  std::vector<std::vector<int>> third;  // [configuration][task]
};

BoundWeights MakeBoundWeights(const LineModel& model, std::int64_t cycleTime);

// The sums over a set of tasks that `CountingBound` reads, per
// configuration.
struct SetSums {
  std::vector<std::int64_t> time;
  std::vector<std::int64_t> half;
  std::vector<std::int64_t> third;
};

// The sums of `tasks`.
SetSums SumOf(const LineModel& model, const BoundWeights& weights,
              const std::vector<std::size_t>& tasks);

// max over configurations of ceil(time / c), ceil(half / 2), ceil(third / 6).
int CountingBound(const BoundWeights& weights, const SetSums& sums);

// The bin-packing bound of one set of item sizes (each at most the
// capacity) by the largest-item classes: for every threshold K up to half
// the capacity, the items above c - K need a bin each, those above c/2
// another each, and the items from K to c/2 fill what space is left in the
// latter and more. At least as strong as the counting bounds.
int ClassBound(std::vector<std::int64_t> sizes, std::int64_t capacity);

// The strongest bound of the whole line at `cycleTime`: the class bound per
// configuration, the counting bounds, the largest fixed station and, for
// every task, the stations its predecessors fill before it plus those its
// successors fill after it.
int LineStationBound(const LineModel& model, const BoundWeights& weights);

// For each task, the stations that the task and its descendants need
// (counting and class bounds), so that it must sit at least that many
// stations before the line's end.
std::vector<int> TailStations(const LineModel& model, const BoundWeights& weights);

}  // namespace ppr_balancing
