// Today's line-balance chart and the proposal's, side by side in one SVG
// document: each is the station balance chart, the proposal's drawn from
// its stations as if they were today's.
#include "charts/ProposalChart.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "charts/BalanceChart.h"
#include "charts/ChartDrawing.h"
#include "support/Text.h"

namespace pprsolve {

namespace {

// The proposal as a station balance: its stations, their tasks' work and
// the proposal's cycle time.
BalanceReport ProposalAsBalance(const BalanceReport& today, const ProposalReport& proposal) {
  BalanceReport report;
  report.timeType = today.timeType;
  report.timeUnit = today.timeUnit;
  report.model = today.model;
  report.configuration = today.configuration;
  for (const ProposedStation& station : proposal.assignment) {
    StationLoad load;
    load.id = station.id;
    load.name = station.name;
    load.cycleTime = proposal.cycleTime;
    for (size_t index = 0; index < station.operations.size(); ++index) {
      StationOperation operation;
      operation.id = station.operations[index];
      operation.name = station.operationNames[index];
      operation.duration = station.operationLoads[index];
      operation.work = operation.duration;
      load.operations.push_back(operation);
    }
    load.workContent = station.load;
    load.judgedWork = station.load;
    load.utilisation = load.cycleTime > 0.0 ? load.workContent / load.cycleTime : -1.0;
    load.idle = std::max(0.0, load.cycleTime - load.workContent);
    load.overload = std::max(0.0, load.workContent - load.cycleTime);
    report.stations.push_back(load);
  }
  return report;
}

// The number in the document's first `name="..."` attribute.
double Attribute(const std::string& svg, const char* name) {
  const std::string key = std::string(" ") + name + "=\"";
  const size_t at = svg.find(key);
  return at == std::string::npos ? 0.0 : std::strtod(svg.c_str() + at + key.size(), nullptr);
}

}  // namespace

std::string RenderProposalSvg(const BalanceReport& report) {
  if (!report.proposal) return RenderBalanceSvg(report);
  const ProposalReport& proposal = *report.proposal;
  const std::string left = RenderBalanceSvg(report, "today's line balance");
  const std::string right = RenderBalanceSvg(
      ProposalAsBalance(report, proposal),
      "proposed: " + std::to_string(proposal.stations) + " station(s) at cycle time " +
          FormatShort(proposal.cycleTime) + (report.timeUnit.empty() ? "" : " " + report.timeUnit) +
          (proposal.optimal ? " (proven optimal)" : ""));
  const double leftWidth = Attribute(left, "width");
  const double width = leftWidth + Attribute(right, "width");
  const double height = std::max(Attribute(left, "height"), Attribute(right, "height"));
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << SvgNumber(width) << "\" height=\""
      << SvgNumber(height) << "\" viewBox=\"0 0 " << SvgNumber(width) << " " << SvgNumber(height)
      << "\">\n";
  svg << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  // Each chart is a nested document placed by its x.
  svg << "<g class=\"today\">\n" << left << "</g>\n";
  svg << "<g class=\"proposal\" transform=\"translate(" << SvgNumber(leftWidth) << " 0)\">\n"
      << right << "</g>\n";
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace pprsolve
