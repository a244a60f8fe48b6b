// The TaskJuggler export: a solved classic view written as a project that
// TaskJuggler (tj3) schedules to the same times.
//
// Scale: one model time unit is one hour of the plan, on a calendar that
// works around the clock every day; times are written in minutes, which
// TaskJuggler keeps to its 5-minute resolution. Rows become nested tasks.
// A row with children becomes a container that holds, first, an anchor
// task: a milestone at the row's start, or a task of the row's own duration
// when it has one, so that the container starts and ends where the row
// does (TaskJuggler times a container from its children alone).
//
// Links: finish-to-start and start-to-start links with a lag of 0 or more
// are dependencies with a gap. A finish-to-start link with a negative lag
// from a row without children is the start-to-start dependency it equals
// (lag plus the predecessor's duration) when that is not negative. Several
// links between the same two rows make one dependency when they can
// (TaskJuggler takes one per pair). Everything else has no exact form and
// is written as a comment and a warning: end-together links, cycle-time
// constraints, other negative lags, links between a row and its ancestor,
// links to rows outside the view.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "TjpPlan.h"

namespace pprsolve {

struct TjpOptions {
  // The plan's start, "YYYY-MM-DD" or "YYYY-MM-DD-HH:MM" (UTC, minutes a
  // multiple of 5).
  std::string start = "2024-01-01";
  // The model's time unit as the file gives it; empty when it gives none.
  std::string timeUnit;
  // Where the plan came from, for the heading comment.
  std::string source;
};

// The default plan start.
const char* DefaultTjpStart();

// The years a TaskJuggler date may have: every day of them is a start.
inline constexpr int kFirstTjpYear = 1970;
inline constexpr int kLastTjpYear = 2035;

// True when `text` is a start that TjpOptions accepts: a day of the years
// above, or a time of it on the 5-minute grid.
bool IsValidTjpStart(const std::string& text);

// Writes the project; gives the warnings, one line each.
std::vector<std::string> WriteTjpProject(std::ostream& out, const SolvedPlan& plan,
                                         const TjpOptions& options);

}  // namespace pprsolve
