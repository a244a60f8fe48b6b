// PriorityHeuristics: first assignments for the search's upper bound. Each
// rule fills the stations one after the other, always taking the eligible
// task of highest priority that still fits; the rules differ in their
// priority (time, positional weight, successors, the stations the task's
// successors need) and run forwards and, on the reversed line, backwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "LineModel.h"

namespace ppr_balancing {

// Stations in line order, each a list of tasks.
using StationLists = std::vector<std::vector<std::size_t>>;

// The line with every precedence turned round and no fixed stations: an
// assignment of it, read from its last station to its first, is one of
// the original line.
LineModel ReverseLine(const LineModel& model);

// Fills stations at `cycleTime` by `priority` (higher first). False when a
// fixed task cannot be kept at its station.
bool FillByPriority(const LineModel& model, std::int64_t cycleTime,
                    const std::vector<double>& priority, StationLists& stations);

// The best assignment of every rule, in both directions when the line has
// no fixed tasks; `tails` is `TailStations` of the line. False when no rule
// found one.
bool BestPriorityAssignment(const LineModel& model, std::int64_t cycleTime,
                            const std::vector<int>& tails, StationLists& best);

}  // namespace ppr_balancing
