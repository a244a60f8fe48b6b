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
  // Both charts are titled with the model and the configuration.
  BalanceReport proposed = ProposalAsBalance(report);
  proposed.model = report.model;
  proposed.configuration = report.configuration;
  const std::string left = RenderBalanceSvg(report, "today's line balance");
  const std::string right = RenderBalanceSvg(
      proposed, "proposed: " + std::to_string(proposal.stations) + " station(s) at cycle time " +
                    FormatShort(proposal.cycleTime) +
                    (report.timeUnit.empty() ? "" : " " + report.timeUnit) +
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
