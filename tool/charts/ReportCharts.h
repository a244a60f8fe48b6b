// Charts of the happy path and of the configurations: their records laid
// out as Gantt rows and drawn by the Gantt chart.
#pragma once

#include <string>

#include "read/ConfigsReport.h"
#include "read/HappyPathReport.h"

namespace pprsolve {

// The happy path's activities as a chart: the root, the activities below it.
std::string RenderHappyPathSvg(const HappyPathReport& report);

// The configurations as one chart with a band per configuration: the root's
// times there, then every object built in it (those not built are left out).
std::string RenderConfigsSvg(const ConfigsReport& report);

}  // namespace pprsolve
