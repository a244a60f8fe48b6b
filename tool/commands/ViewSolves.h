// The solves the commands run: each runs one solve of the library on a
// loaded plant model and reads what it wrote into a plain report.
#pragma once

#include <string>
#include <vector>

#include "commands/CommandError.h"
#include "read/ConfigsReport.h"
#include "read/HappyPathReport.h"
#include "read/SolveReport.h"

namespace ppr_host {
class PlantModel;
}

namespace pprsolve {

// What RunSolve reads after the solve.
enum class SolveReading {
  kEverything,  // rows with why each starts when it does, and the objects' times
  kRowsOnly,    // the displayed rows and their times alone
};

// Solves the view of the root's own row of `proxyType` in `mode` and reads
// the displayed tree. Throws CommandError.
SolveReport RunSolve(const ppr_host::PlantModel& model, ViewMode mode, int timeType, int proxyType,
                     SolveReading reading = SolveReading::kEverything);

// What solving one view alone gives: the library's result and message.
struct SolveOutcome {
  HRESULT result = 0;
  std::string message;
};

// Solves the view as RunSolve does, without reading rows, explanations or
// object times: enough to know whether, and why not, the view solves.
// Throws CommandError.
SolveOutcome SolveViewAlone(const ppr_host::PlantModel& model, ViewMode mode, int timeType,
                            int proxyType);

// Solves the happy path of the root occurrence. Throws CommandError.
HappyPathReport RunHappyPath(const ppr_host::PlantModel& model, int timeType);

// Solves the happy path once per configuration of the model. Throws
// CommandError.
ConfigsReport RunConfigs(const ppr_host::PlantModel& model, int timeType, bool sequence);

}  // namespace pprsolve
