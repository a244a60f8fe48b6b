// The SVG line-balance chart of `pprsolve balance`.
#pragma once

#include <string>

#include "analysis/StationBalance.h"

namespace pprsolve {

// One stacked bar per station, in flow order: each of its operations'
// work stacked from 0, up to its work content, against a line at the
// station's cycle time.
// Work above the line is hatched and the station's label is marked as
// overloaded. A complete SVG document; `title` replaces the chart's own.
std::string RenderBalanceSvg(const BalanceReport& report, const std::string& title = "");

}  // namespace pprsolve
