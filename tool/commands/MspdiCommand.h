// `pprsolve solve MODEL --format mspdi`: solves the classic view and writes
// it in MS Project's XML exchange format.
#pragma once

#include <ostream>
#include <string>

#include "read/ViewMode.h"

namespace ppr_host {
class PlantModel;
}

namespace pprsolve {

// Solves the classic view of the root's row of `proxyType`, writes the
// project to `out` and each warning to `err` ("pprsolve: warning: ...").
// Draws the Gantt chart into `svgPath` when it is not empty. Gives the exit
// status of the solve (0, or 1 when the solve failed or the engine spoke).
// Throws CommandError for a mode other than classic, a start that is not a
// date, a plan outside the dates MS Project holds, a root without a row or
// an unwritable chart.
int RunMspdiExport(const ppr_host::PlantModel& model, ViewMode mode, int timeType, int proxyType,
                   const std::string& start, const std::string& svgPath, std::ostream& out,
                   std::ostream& err);

}  // namespace pprsolve
