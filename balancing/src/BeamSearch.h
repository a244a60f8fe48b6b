// BeamSearch: a heuristic over the stations that keeps the best `width`
// partial lines at each station count (the most work assigned first) and
// extends each by its fullest loads. It makes good first assignments where
// a depth-first dive goes wrong early and cannot undo it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "LineModel.h"
#include "PriorityHeuristics.h"
#include "ProgressMeter.h"

namespace ppr_balancing {

struct BeamShape {
  std::size_t width = 40;                          // partial lines kept per station count
  std::size_t extensions = 4;                      // loads tried per partial line
  std::size_t enumerated = 300;                    // loads looked at per partial line
  std::size_t memoryBytes = std::size_t{1} << 26;  // for the lists of loads
  ProgressMeter* meter = nullptr;                  // polled as the beam runs
};

// Looks for an assignment of fewer than `stationsToBeat` stations at
// `cycleTime`; true with it in `best` when found before `deadline`.
bool BeamSearch(const LineModel& model, std::int64_t cycleTime, int stationsToBeat,
                const BeamShape& shape, std::chrono::steady_clock::time_point deadline,
                StationLists& best);

}  // namespace ppr_balancing
