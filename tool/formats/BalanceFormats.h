// The outputs of `pprsolve balance`: a table, JSON, CSV and the SVG
// line-balance chart.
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

// One stacked bar per station, in flow order: each of its operations'
// work stacked from 0, up to its work content, against a line at the
// station's cycle time.
// Work above the line is hatched and the station's label is marked as
// overloaded. A complete SVG document; `title` replaces the chart's own.
std::string RenderBalanceSvg(const BalanceReport& report, const std::string& title = "");
// Today's balance and the proposal's side by side, each in the style above.
std::string RenderProposalSvg(const BalanceReport& report);

}  // namespace pprsolve
