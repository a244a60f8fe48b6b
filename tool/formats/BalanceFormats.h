// The outputs of `pprsolve balance`: a table, JSON and CSV (the chart is
// charts/BalanceChart.h).
#pragma once

#include <ostream>
#include <string>

#include "analysis/StationBalance.h"

namespace pprsolve {

void WriteBalanceTable(std::ostream& out, const BalanceReport& report);
// {"result", "message", "stations": [{"id", "name", "cycleTime", "workContent",
//   "utilisation" (null without a cycle), "idle", "overload", "driftedOut",
//   "driftedIn", "overloaded", "operations": [{"id", "name", "duration", "work"}]}]}
void WriteBalanceJson(std::ostream& out, const BalanceReport& report);
// id,name,cycleTime,workContent,utilisation,idle,overload,driftedOut,driftedIn
void WriteBalanceCsv(std::ostream& out, const BalanceReport& report);

}  // namespace pprsolve
