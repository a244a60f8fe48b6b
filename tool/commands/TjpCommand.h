// `pprsolve solve MODEL --format tjp`: solves the classic view and writes it
// as a TaskJuggler project.
#pragma once

#include <ostream>
#include <string>

#include "formats/TjpFormat.h"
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
// date, a root without a row or an unwritable chart.
int RunTjpExport(const ppr_host::PlantModel& model, const std::string& modelPath, ViewMode mode,
                 int timeType, int proxyType, const std::string& start, const std::string& svgPath,
                 std::ostream& out, std::ostream& err);

}  // namespace pprsolve
