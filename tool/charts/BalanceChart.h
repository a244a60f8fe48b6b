// The SVG line-balance chart of `pprsolve balance`.
#pragma once

#include <string>

#include "analysis/StationBalance.h"

namespace pprsolve {

// One stacked bar per station, in flow order: each of its operations'
// work stacked from 0, up to its work content, against a line at the
// station's cycle time, each configuration's work content marked on it.
// Work above the line is hatched and the station's label is marked as
// overloaded. A complete SVG document, titled with the model's name,
// `view` ("line balance" when empty) and the configuration.
std::string RenderBalanceSvg(const BalanceReport& report, const std::string& view = "");

}  // namespace pprsolve
