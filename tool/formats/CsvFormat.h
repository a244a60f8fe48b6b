// The CSV of each report: data lines only, for spreadsheets.
#pragma once

#include <ostream>
#include <string>

#include "read/ConfigsReport.h"
#include "read/HappyPathReport.h"
#include "read/SolveReport.h"

namespace pprsolve {

// A CSV field: quoted, its quotes doubled, when it holds a separator, a
// quote or a line break; otherwise as it is.
std::string CsvField(const std::string& text);

// csv
void WriteSolveCsv(std::ostream& out, const SolveReport& report);

void WriteHappyPathCsv(std::ostream& out, const HappyPathReport& report);

void WriteConfigsCsv(std::ostream& out, const ConfigsReport& report);

}  // namespace pprsolve
