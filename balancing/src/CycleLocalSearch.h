// CycleLocalSearch: shortens the cycle time of an assignment to a fixed
// number of stations by moving single tasks to other stations and swapping
// pairs of tasks, as long as each step lowers the largest station time, the
// number of stations at it, or else the sum of the squared station times
// (which spreads the work and opens the way for the next step). Every step
// keeps the precedences and the fixed stations.
#pragma once

#include <chrono>
#include <cstdint>

#include "LineModel.h"
#include "PriorityHeuristics.h"

namespace ppr_balancing {

// Improves `stations` (exactly the line's number of stations) in place
// until no step helps or `deadline` comes.
void ShortenCycle(const LineModel& model, StationLists& stations,
                  std::chrono::steady_clock::time_point deadline);

}  // namespace ppr_balancing
