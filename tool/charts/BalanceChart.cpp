// The SVG line-balance chart: one stacked bar per station in flow order,
// its operations' work stacked from the axis, against a dashed line at
// the station's cycle time. Work above the line is hatched in red and the
// station is named as overloaded under its bar.
#include "charts/BalanceChart.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "charts/ChartDrawing.h"
#include "support/Text.h"

namespace pprsolve {

namespace {

constexpr double kMargin = 16.0;
constexpr double kTitleHeight = 30.0;
constexpr double kAxisWidth = 56.0;
constexpr double kPlotHeight = 320.0;
constexpr double kSlotWidth = 120.0;
constexpr double kBarWidth = 64.0;
constexpr double kLabelHeight = 44.0;
constexpr double kLegendHeight = 28.0;
constexpr double kCharWidth = 6.7;  // advance of the monospaced face at 11 px, rounded up

const char* const kOperationFills[] = {palette::kOperationFill, palette::kOperationAlternateFill};

}  // namespace

std::string RenderBalanceSvg(const BalanceReport& report, const std::string& title) {
  double top = 1.0;
  bool anyOverload = false;
  for (const StationLoad& station : report.stations) {
    top = std::max({top, station.workContent, station.cycleTime});
    anyOverload = anyOverload || station.Overloaded();
  }
  const double step = TickStep(top, 8);
  top = std::ceil(top * 1.05 / step) * step;
  const double slots = std::max<double>(1.0, static_cast<double>(report.stations.size()));
  const double plotLeft = kMargin + kAxisWidth;
  const double plotTop = kMargin + kTitleHeight;
  const double plotBottom = plotTop + kPlotHeight;
  const double width = plotLeft + slots * kSlotWidth + kMargin;
  const double height = plotBottom + kLabelHeight + kLegendHeight + kMargin;
  auto y = [&](double value) { return plotBottom - value / top * kPlotHeight; };

  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << SvgNumber(width) << "\" height=\""
      << SvgNumber(height) << "\" viewBox=\"0 0 " << SvgNumber(width) << " " << SvgNumber(height)
      << "\" font-family=\"DejaVu Sans Mono, monospace\" font-size=\"11\">\n";
  svg << "<defs><pattern id=\"overload\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" "
         "patternTransform=\"rotate(45)\"><rect width=\"6\" height=\"6\" fill=\"#f5d0cb\"/>"
         "<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"6\" stroke=\""
      << palette::kOverloadStroke << "\" stroke-width=\"2\"/></pattern></defs>\n";
  svg << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg << "<text x=\"" << SvgNumber(kMargin) << "\" y=\"" << SvgNumber(kMargin + 16)
      << "\" font-size=\"14\" font-weight=\"bold\">";
  if (title.empty()) {
    svg << "Line balance"
        << (report.configuration.empty() ? ""
                                         : SvgText(" of configuration " + report.configuration))
        << ": work content per station against its cycle time";
  } else {
    svg << SvgText(title);
  }
  svg << "</text>\n";

  // Axis with ticks and grid lines.
  for (double tick = 0.0; tick <= top + 1e-9; tick += step) {
    svg << "<line x1=\"" << SvgNumber(plotLeft) << "\" y1=\"" << SvgNumber(y(tick)) << "\" x2=\""
        << SvgNumber(width - kMargin) << "\" y2=\"" << SvgNumber(y(tick))
        << "\" stroke=\"#e4e4e4\"/>\n";
    svg << "<text x=\"" << SvgNumber(plotLeft - 6) << "\" y=\"" << SvgNumber(y(tick) + 4)
        << "\" text-anchor=\"end\">" << FormatShort(tick) << "</text>\n";
  }
  svg << "<line x1=\"" << SvgNumber(plotLeft) << "\" y1=\"" << SvgNumber(plotTop) << "\" x2=\""
      << SvgNumber(plotLeft) << "\" y2=\"" << SvgNumber(plotBottom) << "\" stroke=\"#555\"/>\n";
  svg << "<line x1=\"" << SvgNumber(plotLeft) << "\" y1=\"" << SvgNumber(plotBottom) << "\" x2=\""
      << SvgNumber(width - kMargin) << "\" y2=\"" << SvgNumber(plotBottom)
      << "\" stroke=\"#555\"/>\n";

  const int labelChars = static_cast<int>((kSlotWidth - 8.0) / kCharWidth);
  for (size_t index = 0; index < report.stations.size(); ++index) {
    const StationLoad& station = report.stations[index];
    const double slotLeft = plotLeft + static_cast<double>(index) * kSlotWidth;
    const double barLeft = slotLeft + (kSlotWidth - kBarWidth) / 2.0;
    const double center = slotLeft + kSlotWidth / 2.0;
    svg << "<g class=\"station\">\n";
    double stacked = 0.0;
    size_t shade = 0;
    // The pieces of the work content, so that the bar ends at it: a
    // composite operation shows only what its own duration holds beyond
    // its children's work.
    for (const StationOperation& operation : station.operations) {
      if (operation.work <= 0.0) continue;
      const double low = stacked;
      stacked += operation.work;
      const bool whole = operation.work == operation.duration;
      svg << "<rect x=\"" << SvgNumber(barLeft) << "\" y=\"" << SvgNumber(y(stacked))
          << "\" width=\"" << SvgNumber(kBarWidth) << "\" height=\""
          << SvgNumber(y(low) - y(stacked)) << "\" fill=\"" << kOperationFills[shade++ % 2]
          << "\" stroke=\"" << palette::kOperationStroke << "\" stroke-width=\"0.6\"><title>"
          << SvgText(operation.name) << (whole ? ": " : ", beyond its children's work: ")
          << FormatShort(operation.work) << "</title></rect>\n";
    }
    if (station.Overloaded()) {
      svg << "<rect x=\"" << SvgNumber(barLeft) << "\" y=\"" << SvgNumber(y(station.workContent))
          << "\" width=\"" << SvgNumber(kBarWidth) << "\" height=\""
          << SvgNumber(y(station.cycleTime) - y(station.workContent))
          << "\" fill=\"url(#overload)\" fill-opacity=\"0.75\" stroke=\""
          << palette::kOverloadStroke << "\" stroke-width=\"1.5\"><title>" << SvgText(station.name)
          << ": over its cycle by " << FormatShort(station.overload) << "</title></rect>\n";
    }
    // The cycle-time line, a little wider than the bar.
    svg << "<line x1=\"" << SvgNumber(barLeft - 10) << "\" y1=\"" << SvgNumber(y(station.cycleTime))
        << "\" x2=\"" << SvgNumber(barLeft + kBarWidth + 10) << "\" y2=\""
        << SvgNumber(y(station.cycleTime)) << "\" stroke=\"" << palette::kCycleStroke
        << "\" stroke-width=\"2\" stroke-dasharray=\"5 3\"><title>" << SvgText(station.name)
        << ": cycle time " << FormatShort(station.cycleTime) << "</title></line>\n";
    svg << "<text x=\"" << SvgNumber(center) << "\" y=\""
        << SvgNumber(y(std::max(station.workContent, station.cycleTime)) - 5)
        << "\" text-anchor=\"middle\">" << FormatShort(station.workContent) << " / "
        << FormatShort(station.cycleTime) << "</text>\n";
    svg << "<text x=\"" << SvgNumber(center) << "\" y=\"" << SvgNumber(plotBottom + 16)
        << "\" text-anchor=\"middle\">" << SvgText(Ellipsize(station.name, labelChars)) << "<title>"
        << SvgText(station.name) << "</title></text>\n";
    if (station.Overloaded()) {
      svg << "<text x=\"" << SvgNumber(center) << "\" y=\"" << SvgNumber(plotBottom + 32)
          << "\" text-anchor=\"middle\" fill=\"" << palette::kOverloadStroke
          << "\" font-weight=\"bold\">overloaded +" << FormatShort(station.overload) << "</text>\n";
    }
    svg << "</g>\n";
  }

  // Legend: only what the chart shows.
  const double legendY = plotBottom + kLabelHeight + 14;
  double x = kMargin;
  svg << "<rect x=\"" << SvgNumber(x) << "\" y=\"" << SvgNumber(legendY - 9) << "\" width=\"14\" "
      << "height=\"10\" fill=\"" << kOperationFills[0] << "\" stroke=\""
      << palette::kOperationStroke << "\"/><text x=\"" << SvgNumber(x + 20) << "\" y=\""
      << SvgNumber(legendY) << "\">an operation's work</text>\n";
  x += 200;
  svg << "<line x1=\"" << SvgNumber(x) << "\" y1=\"" << SvgNumber(legendY - 4) << "\" x2=\""
      << SvgNumber(x + 20) << "\" y2=\"" << SvgNumber(legendY - 4) << "\" stroke=\""
      << palette::kCycleStroke << "\" stroke-width=\"2\" stroke-dasharray=\"5 3\"/><text x=\""
      << SvgNumber(x + 26) << "\" y=\"" << SvgNumber(legendY)
      << "\">the station's cycle time</text>\n";
  if (anyOverload) {
    x += 210;
    svg << "<rect x=\"" << SvgNumber(x) << "\" y=\"" << SvgNumber(legendY - 9)
        << "\" width=\"14\" height=\"10\" fill=\"url(#overload)\" stroke=\""
        << palette::kOverloadStroke << "\"/><text x=\"" << SvgNumber(x + 20) << "\" y=\""
        << SvgNumber(legendY) << "\">work beyond the cycle time</text>\n";
  }
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace pprsolve
