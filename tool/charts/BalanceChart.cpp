// The SVG line-balance chart: one stacked bar per station in flow order,
// its operations' work stacked from the axis and named inside where the
// name fits, against a dashed line at the station's cycle time. Work above
// the line is hatched in red and the station is named as overloaded under
// its bar. Without a configuration chosen in a model that has some, each
// configuration's work content is marked on the bar, since the stack mixes
// operations that no single variant builds together.
#include "charts/BalanceChart.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

#include "charts/ChartDrawing.h"
#include "support/Text.h"

namespace pprsolve {

namespace {

constexpr double kMargin = 16.0;
constexpr double kTitleHeight = 46.0;  // the title and what the chart shows
constexpr double kAxisWidth = 72.0;    // tick labels and the rotated axis title
constexpr double kPlotHeight = 360.0;
constexpr double kSlotWidth = 180.0;
constexpr double kBarWidth = 90.0;
constexpr double kLabelHeight = 56.0;  // two lines of station name, the overload
constexpr double kLegendHeight = 28.0;
constexpr double kCharWidth = 6.7;       // advance of the monospaced face at 11 px, rounded up
constexpr double kSmallCharWidth = 6.1;  // at the operations' 10 px
constexpr double kTitleCharWidth = 8.5;  // at the title's 14 px
constexpr double kMinNameHeight = 12.0;  // a piece lower than this shows no name

const char* const kOperationFills[] = {palette::kOperationFill, palette::kOperationAlternateFill};

// `name` on at most two lines of `width` characters, broken at a space
// where one lies within the first line, each line cut with "..." beyond.
std::vector<std::string> TwoLines(const std::string& name, int width) {
  if (TextWidth(name) <= width) return {name};
  size_t cut = std::string::npos;
  for (size_t at = 0; at < name.size(); ++at) {
    if (name[at] == ' ' && TextWidth(name.substr(0, at)) <= width) cut = at;
  }
  if (cut == std::string::npos || cut == 0) {
    return {Ellipsize(name, width)};
  }
  return {name.substr(0, cut), Ellipsize(name.substr(cut + 1), width)};
}

// The axis and what it measures: the work content, in the model's unit.
std::string AxisTitle(const std::string& timeUnit) {
  return timeUnit.empty() ? std::string("work content") : "work content (" + timeUnit + ")";
}

}  // namespace

std::string RenderBalanceSvg(const BalanceReport& report, const std::string& view) {
  double top = 1.0;
  bool anyOverload = false;
  bool anyConfiguration = false;
  for (const StationLoad& station : report.stations) {
    top = std::max({top, station.workContent, station.cycleTime});
    anyOverload = anyOverload || station.Overloaded();
    anyConfiguration = anyConfiguration || !station.configurationWork.empty();
  }
  const double step = TickStep(top, 8);
  top = std::ceil(top * 1.05 / step) * step;
  const double slots = std::max<double>(1.0, static_cast<double>(report.stations.size()));
  const double plotLeft = kMargin + kAxisWidth;
  const double plotTop = kMargin + kTitleHeight;
  const double plotBottom = plotTop + kPlotHeight;
  const double width = std::max(plotLeft + slots * kSlotWidth + kMargin, 880.0);
  const double height = plotBottom + kLabelHeight + kLegendHeight + kMargin;
  auto y = [&](double value) { return plotBottom - value / top * kPlotHeight; };
  const std::string unit = report.timeUnit.empty() ? "" : " " + report.timeUnit;

  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << SvgNumber(width) << "\" height=\""
      << SvgNumber(height) << "\" viewBox=\"0 0 " << SvgNumber(width) << " " << SvgNumber(height)
      << "\" font-family=\"DejaVu Sans Mono, monospace\" font-size=\"11\">\n";
  svg << "<defs><pattern id=\"overload\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" "
         "patternTransform=\"rotate(45)\"><rect width=\"6\" height=\"6\" fill=\"#f5d0cb\"/>"
         "<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"6\" stroke=\""
      << palette::kOverloadStroke << "\" stroke-width=\"2\"/></pattern></defs>\n";
  svg << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  const std::string title =
      ChartTitleText(report.model, view.empty() ? "line balance" : view, report.configuration,
                     !report.configurations.empty(), "");
  svg << "<text x=\"" << SvgNumber(kMargin) << "\" y=\"" << SvgNumber(kMargin + 16)
      << "\" font-size=\"14\" font-weight=\"bold\">"
      << SvgText(Ellipsize(title, static_cast<int>((width - 2 * kMargin) / kTitleCharWidth)))
      << "<title>" << SvgText(title) << "</title></text>\n";
  svg << "<text x=\"" << SvgNumber(kMargin) << "\" y=\"" << SvgNumber(kMargin + 34)
      << "\" fill=\"#444444\">work content per station against its cycle time"
      << (anyConfiguration ? "; each configuration's marked on the bar" : "") << "</text>\n";

  // Axis with ticks, grid lines and its title along it.
  for (double tick = 0.0; tick <= top + 1e-9; tick += step) {
    svg << "<line x1=\"" << SvgNumber(plotLeft) << "\" y1=\"" << SvgNumber(y(tick)) << "\" x2=\""
        << SvgNumber(width - kMargin) << "\" y2=\"" << SvgNumber(y(tick))
        << "\" stroke=\"#e4e4e4\"/>\n";
    svg << "<text x=\"" << SvgNumber(plotLeft - 6) << "\" y=\"" << SvgNumber(y(tick) + 4)
        << "\" text-anchor=\"end\">" << FormatShort(tick) << "</text>\n";
  }
  const double axisTitleX = kMargin + 10;
  const double axisTitleY = plotTop + kPlotHeight / 2;
  svg << "<text x=\"" << SvgNumber(axisTitleX) << "\" y=\"" << SvgNumber(axisTitleY)
      << "\" text-anchor=\"middle\" fill=\"#333333\" transform=\"rotate(-90 "
      << SvgNumber(axisTitleX) << " " << SvgNumber(axisTitleY) << ")\">"
      << SvgText(AxisTitle(report.timeUnit)) << "</text>\n";
  svg << "<line x1=\"" << SvgNumber(plotLeft) << "\" y1=\"" << SvgNumber(plotTop) << "\" x2=\""
      << SvgNumber(plotLeft) << "\" y2=\"" << SvgNumber(plotBottom) << "\" stroke=\"#555\"/>\n";
  svg << "<line x1=\"" << SvgNumber(plotLeft) << "\" y1=\"" << SvgNumber(plotBottom) << "\" x2=\""
      << SvgNumber(width - kMargin) << "\" y2=\"" << SvgNumber(plotBottom)
      << "\" stroke=\"#555\"/>\n";

  const int labelChars = static_cast<int>((kSlotWidth - 8.0) / kCharWidth);
  const int nameChars = static_cast<int>((kBarWidth - 6.0) / kSmallCharWidth);
  for (size_t index = 0; index < report.stations.size(); ++index) {
    const StationLoad& station = report.stations[index];
    const double slotLeft = plotLeft + static_cast<double>(index) * kSlotWidth;
    const double barLeft = slotLeft + (kSlotWidth - kBarWidth) / 2.0;
    const double center = slotLeft + kSlotWidth / 2.0;
    svg << "<g class=\"station\">\n";
    double stacked = 0.0;
    size_t shade = 0;
    std::ostringstream names;  // above the hatch, so that they stay readable
    // The pieces of the work content, so that the bar ends at it: a
    // composite operation shows only what its own duration holds beyond
    // its children's work.
    for (const StationOperation& operation : station.operations) {
      if (operation.work <= 0.0) continue;
      const double low = stacked;
      stacked += operation.work;
      const bool whole = operation.work == operation.duration;
      const double pieceHeight = y(low) - y(stacked);
      const std::string tip = "<title>" + SvgText(operation.name) + " (" + SvgText(station.name) +
                              ")" + (whole ? ": " : ", beyond its children's work: ") +
                              FormatShort(operation.work) + SvgText(unit) + "</title>";
      svg << "<g>" << tip << "<rect x=\"" << SvgNumber(barLeft) << "\" y=\""
          << SvgNumber(y(stacked)) << "\" width=\"" << SvgNumber(kBarWidth) << "\" height=\""
          << SvgNumber(pieceHeight) << "\" fill=\"" << kOperationFills[shade++ % 2]
          << "\" stroke=\"" << palette::kOperationStroke << "\" stroke-width=\"0.6\"/></g>\n";
      if (pieceHeight >= kMinNameHeight) {
        names << "<text x=\"" << SvgNumber(barLeft + 3) << "\" y=\""
              << SvgNumber(y(stacked) + pieceHeight / 2 + 3.5)
              << "\" font-size=\"10\" fill=\"#3a2a08\">" << tip
              << SvgText(Ellipsize(operation.name, nameChars)) << "</text>\n";
      }
    }
    if (station.Overloaded()) {
      const double overloadTop = station.cycleTime + station.overload;
      svg << "<rect x=\"" << SvgNumber(barLeft) << "\" y=\"" << SvgNumber(y(overloadTop))
          << "\" width=\"" << SvgNumber(kBarWidth) << "\" height=\""
          << SvgNumber(y(station.cycleTime) - y(overloadTop))
          << "\" fill=\"url(#overload)\" fill-opacity=\"0.6\" stroke=\"" << palette::kOverloadStroke
          << "\" stroke-width=\"1.5\"><title>" << SvgText(station.name) << ": over its cycle by "
          << FormatShort(station.overload) << SvgText(unit)
          << (station.judgedConfiguration.empty()
                  ? std::string()
                  : SvgText(" in configuration " + station.judgedConfiguration))
          << "</title></rect>\n";
    }
    svg << names.str();
    // Each configuration's work content: a tick across the bar, named
    // beside it; configurations of equal work share one, labels that would
    // touch are set one under the other.
    std::vector<std::pair<double, std::string>> marks;
    for (size_t configuration = 0; configuration < station.configurationWork.size() &&
                                   configuration < report.configurations.size();
         ++configuration) {
      const double work = station.configurationWork[configuration];
      const std::string& name = PrintableText(report.configurations[configuration]);
      auto same = std::find_if(marks.begin(), marks.end(),
                               [work](const auto& mark) { return mark.first == work; });
      if (same == marks.end()) {
        marks.emplace_back(work, name);
      } else {
        same->second += ", " + name;
      }
    }
    if (marks.size() == 1 && station.configurationWork.size() > 1) marks[0].second = "all";
    std::sort(marks.begin(), marks.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    double lastLabelY = -1e9;
    for (const auto& [work, name] : marks) {
      const double labelY = std::max(y(work) + 3.5, lastLabelY + 11);
      lastLabelY = labelY;
      svg << "<g><title>"
          << SvgText(station.name + ", configuration " + name + ": work content " +
                     FormatShort(work) + unit)
          << "</title><line x1=\"" << SvgNumber(barLeft - 4) << "\" y1=\"" << SvgNumber(y(work))
          << "\" x2=\"" << SvgNumber(barLeft + kBarWidth + 4) << "\" y2=\"" << SvgNumber(y(work))
          << "\" stroke=\"#222222\" stroke-width=\"1.5\"/><text x=\""
          << SvgNumber(barLeft + kBarWidth + 6) << "\" y=\"" << SvgNumber(labelY)
          << "\" font-size=\"10\">"
          << SvgText(
                 Ellipsize(name, static_cast<int>((kSlotWidth - kBarWidth) / 2 / kSmallCharWidth)))
          << "</text></g>\n";
    }
    // The cycle-time line, a little wider than the bar.
    svg << "<line x1=\"" << SvgNumber(barLeft - 10) << "\" y1=\"" << SvgNumber(y(station.cycleTime))
        << "\" x2=\"" << SvgNumber(barLeft + kBarWidth + 10) << "\" y2=\""
        << SvgNumber(y(station.cycleTime)) << "\" stroke=\"" << palette::kCycleStroke
        << "\" stroke-width=\"2\" stroke-dasharray=\"5 3\"><title>" << SvgText(station.name)
        << ": cycle time " << FormatShort(station.cycleTime) << SvgText(unit)
        << "</title></line>\n";
    svg << "<text x=\"" << SvgNumber(center) << "\" y=\""
        << SvgNumber(y(std::max(station.workContent, station.cycleTime)) - 5)
        << "\" text-anchor=\"middle\">" << FormatShort(station.workContent) << " / "
        << FormatShort(station.cycleTime) << SvgText(unit) << "</text>\n";
    const std::vector<std::string> nameLines = TwoLines(PrintableText(station.name), labelChars);
    svg << "<text x=\"" << SvgNumber(center) << "\" y=\"" << SvgNumber(plotBottom + 15)
        << "\" text-anchor=\"middle\"><title>" << SvgText(station.name) << "</title>";
    for (size_t line = 0; line < nameLines.size(); ++line) {
      svg << "<tspan x=\"" << SvgNumber(center) << "\" dy=\"" << (line == 0 ? "0" : "13") << "\">"
          << SvgText(nameLines[line]) << "</tspan>";
    }
    svg << "</text>\n";
    if (station.Overloaded()) {
      svg << "<text x=\"" << SvgNumber(center) << "\" y=\"" << SvgNumber(plotBottom + 44)
          << "\" text-anchor=\"middle\" fill=\"" << palette::kOverloadStroke
          << "\" font-weight=\"bold\">overloaded +" << FormatShort(station.overload)
          << SvgText(unit) << "</text>\n";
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
  x += 170;
  svg << "<line x1=\"" << SvgNumber(x) << "\" y1=\"" << SvgNumber(legendY - 4) << "\" x2=\""
      << SvgNumber(x + 20) << "\" y2=\"" << SvgNumber(legendY - 4) << "\" stroke=\""
      << palette::kCycleStroke << "\" stroke-width=\"2\" stroke-dasharray=\"5 3\"/><text x=\""
      << SvgNumber(x + 26) << "\" y=\"" << SvgNumber(legendY)
      << "\">the station's cycle time</text>\n";
  x += 210;
  if (anyConfiguration) {
    svg << "<line x1=\"" << SvgNumber(x) << "\" y1=\"" << SvgNumber(legendY - 4) << "\" x2=\""
        << SvgNumber(x + 20) << "\" y2=\"" << SvgNumber(legendY - 4)
        << "\" stroke=\"#222222\" stroke-width=\"1.5\"/><text x=\"" << SvgNumber(x + 26)
        << "\" y=\"" << SvgNumber(legendY) << "\">a configuration's work content</text>\n";
    x += 250;
  }
  if (anyOverload) {
    svg << "<rect x=\"" << SvgNumber(x) << "\" y=\"" << SvgNumber(legendY - 9)
        << "\" width=\"14\" height=\"10\" fill=\"url(#overload)\" stroke=\""
        << palette::kOverloadStroke << "\"/><text x=\"" << SvgNumber(x + 20) << "\" y=\""
        << SvgNumber(legendY) << "\">work beyond the cycle time</text>\n";
  }
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace pprsolve
