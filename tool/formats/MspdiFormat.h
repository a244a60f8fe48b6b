// The MS Project XML export: a solved classic view written in MS Project's
// XML exchange format (namespace http://schemas.microsoft.com/project), which
// MS Project, ProjectLibre, GanttProject and Planner import.
//
// Scale: the model's time unit ("s", "min", "h"; hours when it gives none,
// as for the TaskJuggler export) on one calendar that works every day from
// 00:00 to 24:00, so that working time is elapsed time and every time
// comes through unchanged. Times are written to the second, lags in the
// format's tenths of a minute; a duration off the second or a lag off the
// tenth of a minute is rounded, with a warning.
//
// Rows become tasks in depth-first order (UID and ID are the position),
// each with its outline number and level; a row with children is a summary
// task. An importer times a summary task from its subtasks alone, so a row
// with children that has a duration of its own gets a first subtask of that
// duration ("own work"), and one that starts before all of its children, or
// whose start a link into its content counts from, a first milestone at its
// start.
//
// Links: finish-to-start families are type 1, start-to-start families type
// 3, end-together links type 0 (finish-to-finish, lag 0), the classic
// view's cycle-time constraints type 3 with the root's cycle time as lag.
// Negative lags are written as they are. MS Project links no summary task
// to its own subtasks: a start-to-start link from an ancestor comes from the
// ancestor's first subtask (which starts with it), and one with a lag of 0
// or less is kept by the nesting alone. MS Project keeps one link per pair
// of tasks: of several links between two rows, the one that gives the
// latest start is written (the others then hold as well in the solved plan;
// between rows without children they follow from it). Left out, with a
// warning: end-together links into a row with children, other links between
// a row and its ancestor or descendant, other links of a pair that are not implied by the
// one written, links to rows outside the view.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "read/TjpPlan.h"

namespace pprsolve {

struct MspdiOptions {
  // The plan's start, "YYYY-MM-DD" or "YYYY-MM-DD-HH:MM" (UTC), as
  // IsValidTjpStart accepts it.
  std::string start = "2024-01-01";
  // The model's time unit as the file gives it; empty when it gives none.
  std::string timeUnit;
  // The configuration the view shows (`--config`), named in the project's
  // title; empty for the whole model.
  std::string configuration;
};

// Seconds of the plan per model time unit: 1 for "s", 60 for "min", 3600
// for "h" and for a model that gives no unit.
double MspdiSecondsPerUnit(const std::string& timeUnit);

// Why the plan cannot be written: a time outside the dates MS Project
// holds (1984-01-01 to 2149-12-31), or a duration or lag that is not a
// finite number within that span, naming the row; empty when it fits.
std::string MspdiRangeProblem(const SolvedPlan& plan, const MspdiOptions& options);

// Writes the project (the plan must fit, see MspdiRangeProblem); gives the
// warnings, one line each.
std::vector<std::string> WriteMspdiProject(std::ostream& out, const SolvedPlan& plan,
                                           const MspdiOptions& options);

}  // namespace pprsolve
