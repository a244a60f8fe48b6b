// The table of each report, for people reading a terminal.
#pragma once

#include <ostream>

#include "read/ConfigsReport.h"
#include "read/HappyPathReport.h"
#include "read/SolveReport.h"

namespace pprsolve {

// How wide a table may be: it fits `width` columns, long names and texts
// cut with "..."; `wide` shows every text whole, however wide it gets.
struct TableLayout {
  int width = 120;
  bool wide = false;
};

// The first line of every table: the model's name, what is shown, the
// configuration ("all configurations" when the model has some and none was
// chosen) and the unit of the times; then `extra` (", time type 5", ...).
std::string HeaderLine(const ModelLabel& model, const std::string& what,
                       const std::string& extra = "");

// ", time type N" when it is not the default 1; "" otherwise.
std::string TimeTypeText(int timeType);

// Each table in `layout`, or fitting 120 columns.
void WriteSolveTable(std::ostream& out, const SolveReport& report, const TableLayout& layout);
void WriteSolveTable(std::ostream& out, const SolveReport& report);

void WriteHappyPathTable(std::ostream& out, const HappyPathReport& report,
                         const TableLayout& layout);
void WriteHappyPathTable(std::ostream& out, const HappyPathReport& report);

void WriteConfigsTable(std::ostream& out, const ConfigsReport& report, const TableLayout& layout);
void WriteConfigsTable(std::ostream& out, const ConfigsReport& report);

}  // namespace pprsolve
