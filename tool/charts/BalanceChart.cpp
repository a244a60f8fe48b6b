// The SVG line-balance chart: one stacked bar per station in flow order,
// its operations' work stacked from the axis, against a dashed line at
// the station's cycle time. Work above the line is hatched in red and the
// station is named as overloaded under its bar.
#include "charts/BalanceChart.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "charts/SvgText.h"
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

const char* const kOperationFills[] = {"#e9a23b", "#f2c47a"};
const char* const kOperationStroke = "#a86b12";
const char* const kCycleStroke = "#1d6e64";
const char* const kOverloadStroke = "#c0392b";

std::string Number(double value) {
  std::ostringstream text;
  text.precision(2);
  text << std::fixed << value;
  return text.str();
}

// A tick step of 1, 2 or 5 times a power of ten giving at most 8 ticks.
double TickStep(double top) {
  if (top <= 0.0) return 1.0;
  const double rough = top / 8.0;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (factor * power >= rough) return factor * power;
  }
  return 10.0 * power;
}

}  // namespace

std::string RenderBalanceSvg(const BalanceReport& report, const std::string& title) {
  double top = 1.0;
  bool anyOverload = false;
  for (const StationLoad& station : report.stations) {
    top = std::max({top, station.workContent, station.cycleTime});
    anyOverload = anyOverload || station.Overloaded();
  }
  const double step = TickStep(top);
  top = std::ceil(top * 1.05 / step) * step;
  const double slots = std::max<double>(1.0, static_cast<double>(report.stations.size()));
  const double plotLeft = kMargin + kAxisWidth;
  const double plotTop = kMargin + kTitleHeight;
  const double plotBottom = plotTop + kPlotHeight;
  const double width = plotLeft + slots * kSlotWidth + kMargin;
  const double height = plotBottom + kLabelHeight + kLegendHeight + kMargin;
  auto y = [&](double value) { return plotBottom - value / top * kPlotHeight; };

  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Number(width) << "\" height=\""
      << Number(height) << "\" viewBox=\"0 0 " << Number(width) << " " << Number(height)
      << "\" font-family=\"DejaVu Sans Mono, monospace\" font-size=\"11\">\n";
  svg << "<defs><pattern id=\"overload\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" "
         "patternTransform=\"rotate(45)\"><rect width=\"6\" height=\"6\" fill=\"#f5d0cb\"/>"
         "<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"6\" stroke=\""
      << kOverloadStroke << "\" stroke-width=\"2\"/></pattern></defs>\n";
  svg << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg << "<text x=\"" << Number(kMargin) << "\" y=\"" << Number(kMargin + 16)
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
    svg << "<line x1=\"" << Number(plotLeft) << "\" y1=\"" << Number(y(tick)) << "\" x2=\""
        << Number(width - kMargin) << "\" y2=\"" << Number(y(tick)) << "\" stroke=\"#e4e4e4\"/>\n";
    svg << "<text x=\"" << Number(plotLeft - 6) << "\" y=\"" << Number(y(tick) + 4)
        << "\" text-anchor=\"end\">" << FormatShort(tick) << "</text>\n";
  }
  svg << "<line x1=\"" << Number(plotLeft) << "\" y1=\"" << Number(plotTop) << "\" x2=\""
      << Number(plotLeft) << "\" y2=\"" << Number(plotBottom) << "\" stroke=\"#555\"/>\n";
  svg << "<line x1=\"" << Number(plotLeft) << "\" y1=\"" << Number(plotBottom) << "\" x2=\""
      << Number(width - kMargin) << "\" y2=\"" << Number(plotBottom) << "\" stroke=\"#555\"/>\n";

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
      svg << "<rect x=\"" << Number(barLeft) << "\" y=\"" << Number(y(stacked)) << "\" width=\""
          << Number(kBarWidth) << "\" height=\"" << Number(y(low) - y(stacked)) << "\" fill=\""
          << kOperationFills[shade++ % 2] << "\" stroke=\"" << kOperationStroke
          << "\" stroke-width=\"0.6\"><title>" << SvgText(operation.name)
          << (whole ? ": " : ", beyond its children's work: ") << FormatShort(operation.work)
          << "</title></rect>\n";
    }
    if (station.Overloaded()) {
      svg << "<rect x=\"" << Number(barLeft) << "\" y=\"" << Number(y(station.workContent))
          << "\" width=\"" << Number(kBarWidth) << "\" height=\""
          << Number(y(station.cycleTime) - y(station.workContent))
          << "\" fill=\"url(#overload)\" fill-opacity=\"0.75\" stroke=\"" << kOverloadStroke
          << "\" stroke-width=\"1.5\"><title>" << SvgText(station.name) << ": over its cycle by "
          << FormatShort(station.overload) << "</title></rect>\n";
    }
    // The cycle-time line, a little wider than the bar.
    svg << "<line x1=\"" << Number(barLeft - 10) << "\" y1=\"" << Number(y(station.cycleTime))
        << "\" x2=\"" << Number(barLeft + kBarWidth + 10) << "\" y2=\""
        << Number(y(station.cycleTime)) << "\" stroke=\"" << kCycleStroke
        << "\" stroke-width=\"2\" stroke-dasharray=\"5 3\"><title>" << SvgText(station.name)
        << ": cycle time " << FormatShort(station.cycleTime) << "</title></line>\n";
    svg << "<text x=\"" << Number(center) << "\" y=\""
        << Number(y(std::max(station.workContent, station.cycleTime)) - 5)
        << "\" text-anchor=\"middle\">" << FormatShort(station.workContent) << " / "
        << FormatShort(station.cycleTime) << "</text>\n";
    svg << "<text x=\"" << Number(center) << "\" y=\"" << Number(plotBottom + 16)
        << "\" text-anchor=\"middle\">" << SvgText(Ellipsize(station.name, labelChars)) << "<title>"
        << SvgText(station.name) << "</title></text>\n";
    if (station.Overloaded()) {
      svg << "<text x=\"" << Number(center) << "\" y=\"" << Number(plotBottom + 32)
          << "\" text-anchor=\"middle\" fill=\"" << kOverloadStroke
          << "\" font-weight=\"bold\">overloaded +" << FormatShort(station.overload) << "</text>\n";
    }
    svg << "</g>\n";
  }

  // Legend: only what the chart shows.
  const double legendY = plotBottom + kLabelHeight + 14;
  double x = kMargin;
  svg << "<rect x=\"" << Number(x) << "\" y=\"" << Number(legendY - 9) << "\" width=\"14\" "
      << "height=\"10\" fill=\"" << kOperationFills[0] << "\" stroke=\"" << kOperationStroke
      << "\"/><text x=\"" << Number(x + 20) << "\" y=\"" << Number(legendY)
      << "\">an operation's work</text>\n";
  x += 200;
  svg << "<line x1=\"" << Number(x) << "\" y1=\"" << Number(legendY - 4) << "\" x2=\""
      << Number(x + 20) << "\" y2=\"" << Number(legendY - 4) << "\" stroke=\"" << kCycleStroke
      << "\" stroke-width=\"2\" stroke-dasharray=\"5 3\"/><text x=\"" << Number(x + 26) << "\" y=\""
      << Number(legendY) << "\">the station's cycle time</text>\n";
  if (anyOverload) {
    x += 210;
    svg << "<rect x=\"" << Number(x) << "\" y=\"" << Number(legendY - 9)
        << "\" width=\"14\" height=\"10\" fill=\"url(#overload)\" stroke=\"" << kOverloadStroke
        << "\"/><text x=\"" << Number(x + 20) << "\" y=\"" << Number(legendY)
        << "\">work beyond the cycle time</text>\n";
  }
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace pprsolve
