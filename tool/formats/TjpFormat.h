// The TaskJuggler export: a solved classic view written as a project that
// TaskJuggler (tj3) schedules to the same times.
//
// Scale: the model's time unit ("s", "min", "h"; hours when it gives none)
// on a calendar that works around the clock every day; times are written in
// minutes, on TaskJuggler's 5-minute grid. Each length and gap is written
// between the grid points of the solved times it joins, so that tj3 puts
// every row on the grid point of its solved time even where a duration or
// lag is off the grid (which is warned of). Rows become nested tasks. A row
// with children becomes a container that holds, first, an anchor task: a
// milestone at the row's start, or a task of the row's own duration when it
// has one, so that the container starts and ends where the row does
// (TaskJuggler times a container from its children alone).
//
// Links: finish-to-start and start-to-start links with a lag of 0 or more
// are dependencies with a gap. A finish-to-start link with a negative lag
// from a row without children is the start-to-start dependency it equals
// (lag plus the predecessor's duration) when that is not negative. The
// classic view's cycle-time constraints are start-to-start lags of the
// root's cycle time; an end-together link into a row without children is a
// finish-to-start lag of minus its duration. A start-to-start link from an
// ancestor delays the start within it. Links between the same two rows make
// one dependency when they can (TaskJuggler takes one per pair); from a row
// with children, the start-to-start part goes to its anchor. Everything else
// has no exact form and is written as a comment and a warning: negative lags
// that no other form takes, end-together links into rows with children,
// links that close a loop with the nesting, links to rows outside the view.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "read/TjpPlan.h"

namespace pprsolve {

struct TjpOptions {
  // The plan's start, "YYYY-MM-DD" or "YYYY-MM-DD-HH:MM" (UTC, minutes a
  // multiple of 5).
  std::string start = "2024-01-01";
  // The model's time unit as the file gives it; empty when it gives none.
  std::string timeUnit;
  // Where the plan came from, for the heading comment.
  std::string source;
  // The configuration the view shows (`--config`); empty for the whole model.
  std::string configuration;
};

// The default plan start.
const char* DefaultTjpStart();

// Minutes of the plan per model time unit: 1/60 for "s", 1 for "min", 60
// for "h" and for a model that gives no unit.
double TjpMinutesPerUnit(const std::string& timeUnit);

// "second", "minute" or "hour": what one model time unit is in the plan.
const char* TjpUnitName(const std::string& timeUnit);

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
