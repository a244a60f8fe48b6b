// The table of each report, for people reading a terminal.
#pragma once

#include <ostream>

#include "read/ConfigsReport.h"
#include "read/HappyPathReport.h"
#include "read/SolveReport.h"

namespace pprsolve {

// table
void WriteSolveTable(std::ostream& out, const SolveReport& report);

void WriteHappyPathTable(std::ostream& out, const HappyPathReport& report);

void WriteConfigsTable(std::ostream& out, const ConfigsReport& report);

}  // namespace pprsolve
