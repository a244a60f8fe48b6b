// Short texts of what set a row's start, shared by the table and the CSV.
#pragma once

#include <string>

#include "read/GanttRows.h"

namespace pprsolve {

// A short text of what set a row's start, for the table and CSV:
// "FS after "Roof framing"", "SS +2 after "Top coat"", "FF with "Seal"",
// "drift after "Weld inspection"", "cycle 60 after "Press"", "starts with
// "Body welding"" (its parent), "cycle window start", "time zero",
// "moved by the view"; "" when the row was not explained.
std::string DrivenByText(const DrivenBy& driven);

// The slack as a short text; "" when unknown.
std::string SlackText(double slack);

}  // namespace pprsolve
