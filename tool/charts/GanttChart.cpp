// The SVG Gantt chart: one lane per displayed row under a time axis.
//
// Systems are drawn in blue, operations in amber; the parts of drifted
// operations shown under another station than their own are marked "»"
// and drawn in violet shades by their kind. A wrapped operation keeps a
// dashed outline of its real span; its wrap segments are drawn in teal on
// the cycle of its system (from the system's start over one cycle time),
// which is marked by a dashed line at its end, the pieces that lay past
// that end in dark teal. A station whose work runs past its cycle window
// gets a red marker at the window's end with the amount.
// Labels are set in a monospaced face so that their width is known here:
// they are cut with "..." to the label column (and clipped to it, should a
// face run wider), and the axis step is chosen so that tick labels never
// touch. Tall charts repeat the tick labels under the lanes.
#include "charts/GanttChart.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <unordered_map>

#include "charts/ChartDrawing.h"
#include "read/GanttRows.h"
#include "read/SolveReport.h"
#include "support/Text.h"

namespace pprsolve {

using namespace palette;

namespace {

constexpr double kFontSize = 12.0;
constexpr double kCharWidth = 7.3;  // advance of the monospaced face at kFontSize, rounded up
constexpr double kRowHeight = 22.0;
constexpr double kBarHeight = 14.0;
constexpr double kLinkCharWidth = 6.1;  // advance of the monospaced face at the links' 10 px
constexpr double kIndent = 12.0;
constexpr double kWrapBandOverhang = 3.0;  // wrap stripes reach this far above and below the bar
constexpr int kMaxIndentLevels = 12;
constexpr int kMaxLabelChars = 40;
constexpr double kPlotWidth = 820.0;
constexpr double kMargin = 16.0;
constexpr double kTitleCharWidth = 9.1;  // advance of the face at the title's 15 px
constexpr double kTitleHeight = 60.0;    // the title, what the chart shows, the engine's message
constexpr double kAxisHeight = 26.0;
constexpr double kLegendLineHeight = 18.0;
constexpr int kLegendLines = 4;  // room for every entry at the narrowest chart
constexpr double kLegendHeight = kLegendLines * kLegendLineHeight + 8.0;
constexpr size_t kRowsForBottomAxis = 25;
constexpr size_t kMaxTicks = 64;  // far above the ten or so the step allows

// Fill of a segment by its kind: whole, head, middle, tail.
const char* SegmentFill(int kind) {
  switch (kind) {
    case 0:
      return "#6d4bb0";
    case 1:
      return "#8f6fd0";
    case 2:
      return "#b39ae3";
    case 3:
      return "#d3c4f2";
    default:
      return "#9a86c2";
  }
}

// Fill of the band of the configuration at `index` in the chart of every
// configuration: the operation's amber for the first, then hues the other
// marks of the charts do not use.
const char* BandFill(size_t index) {
  static const char* const kFills[] = {"#e9a23b", "#5b9b5b", "#b5527a",
                                       "#8c6d3f", "#6c6cc4", "#3f8f9f"};
  return kFills[index % (sizeof(kFills) / sizeof(kFills[0]))];
}

// Fill of a wrap segment by its kind: span, full cycle, closing piece.
const char* WrapFill(int kind) {
  switch (kind) {
    case 3:
      return "#7cc8bd";
    case 4:
      return "#17695f";
    default:
      return kWrapFill;
  }
}

class TimeAxis {
 public:
  TimeAxis(double low, double high, double left, double width) : left_(left), width_(width) {
    if (!std::isfinite(low) || !std::isfinite(high) || high <= low) {
      high = low + 1.0;
    }
    // Ticks that never touch: each label gets its own width plus a gap.
    int maxTicks = 10;
    for (;;) {
      step_ = TickStep(high - low, maxTicks);
      low_ = std::floor(low / step_) * step_;
      high_ = std::ceil(high / step_) * step_;
      if (high_ <= low_) high_ = low_ + step_;
      const double spacing = width_ * step_ / (high_ - low_);
      size_t widest = 0;
      for (double tick : Ticks()) widest = std::max(widest, FormatShort(tick).size());
      if (spacing >= (static_cast<double>(widest) + 2) * kCharWidth || maxTicks <= 1) break;
      --maxTicks;
    }
  }

  double X(double time) const {
    if (!std::isfinite(time)) return left_;
    return left_ + (time - low_) / (high_ - low_) * width_;
  }
  // The ticks from low to high; a step too small to move times that far
  // from zero ends the list rather than repeating one tick for ever.
  std::vector<double> Ticks() const {
    std::vector<double> ticks;
    for (double tick = low_; tick <= high_ + step_ / 2 && ticks.size() < kMaxTicks; tick += step_) {
      ticks.push_back(tick);
      if (tick + step_ == tick) break;
    }
    return ticks;
  }

 private:
  double left_;
  double width_;
  double low_ = 0.0;
  double high_ = 1.0;
  double step_ = 1.0;
};

void Rect(std::ostream& out, double x, double y, double width, double height, const char* fill,
          const char* stroke, const std::string& extra = "") {
  out << "<rect x=\"" << SvgNumber(x) << "\" y=\"" << SvgNumber(y) << "\" width=\""
      << SvgNumber(width) << "\" height=\"" << SvgNumber(height) << "\" fill=\"" << fill << "\"";
  if (stroke != nullptr) out << " stroke=\"" << stroke << "\" stroke-width=\"1\"";
  out << extra << "/>";
}

// The display names of the systems' own rows, by object id.
using SystemNames = std::unordered_map<std::string, std::string>;

SystemNames NamesOfSystems(const std::vector<GanttRow>& rows) {
  SystemNames names;
  for (const GanttRow& row : rows) {
    if (row.system && !row.segment) names.emplace(row.object, row.name);
  }
  return names;
}

// A failed solve's times are not the view's: the tooltip gives none.
std::string RowTooltip(const std::vector<GanttRow>& rows, const GanttRow& row, bool solved,
                       const SystemNames& systems) {
  std::string tip = row.name + " (" + row.object + ")";
  if (row.ShownAway(rows)) {
    const auto home = systems.find(row.homeSystem);
    tip += ", drifted here from " + (home != systems.end() ? home->second : row.homeSystem);
  } else if (row.segment) {
    tip += ", in its own station";
  }
  tip += ": ";
  if (!solved) return tip + "not solved";
  tip += FormatShort(row.start) + " - " + FormatShort(row.end);
  if (row.segmentKind >= 0) tip += ", " + SegmentKindName(row.segmentKind);
  if (row.wrapCount > 0) tip += ", wrap count " + std::to_string(row.wrapCount);
  return tip;
}

// What the chart holds, for a legend of those entries only.
struct Shown {
  bool system = false;
  bool operation = false;
  bool segmentKinds[4] = {false, false, false, false};
  bool otherSegment = false;
  bool wrapKinds[3] = {false, false, false};  // span, full cycle, closing
  bool cycleEnd = false;
  bool item = false;
  bool critical = false;
  bool cycleWindow = false;
  bool link = false;
  bool segmentRow = false;         // a row marked with "»"
  bool overrun = false;            // a station's work past its cycle window
  std::vector<std::string> bands;  // the configurations of the rows' bands
};

// The legend names each mark the chart shows in a planner's words, line
// after line within `width`.
void DrawLegend(std::ostream& out, double x, double y, double width, const Shown& shown) {
  enum class Mark { kBar, kOutline, kWindow, kArrow, kCycleEnd, kOverrun, kText };
  struct Entry {
    bool present;
    Mark mark;
    const char* fill;
    const char* label;
  };
  const Entry entries[] = {
      {shown.system, Mark::kBar, kSystemFill, "system: the span of its work"},
      {shown.operation, Mark::kBar, kOperationFill, "operation"},
      {shown.segmentKinds[0], Mark::kBar, SegmentFill(0), "drifted operation, not cut"},
      {shown.segmentKinds[1], Mark::kBar, SegmentFill(1), "drifted: part in its own station"},
      {shown.segmentKinds[2], Mark::kBar, SegmentFill(2), "drifted: part in a station it crosses"},
      {shown.segmentKinds[3], Mark::kBar, SegmentFill(3), "drifted: part in the last station"},
      {shown.otherSegment, Mark::kBar, SegmentFill(-1), "part of an operation"},
      {shown.segmentRow, Mark::kText, nullptr,
       "\u00bb part of an operation, under the station that does it"},
      {shown.wrapKinds[0], Mark::kBar, WrapFill(1), "wrapped: its span in the cycle"},
      {shown.wrapKinds[1], Mark::kBar, WrapFill(3), "wrapped: a full cycle"},
      {shown.wrapKinds[2], Mark::kBar, WrapFill(4), "wrapped: past the cycle end, folded back"},
      {shown.item, Mark::kBar, kItemFill, "track step (path item)"},
      {shown.critical, Mark::kOutline, nullptr, "critical: no slack"},
      {shown.cycleWindow, Mark::kWindow, nullptr, "cycle window of a station"},
      {shown.link, Mark::kArrow, nullptr,
       "link (labelled when not plain FS: FS +lag, SS, FF, cycle)"},
      {shown.cycleEnd, Mark::kCycleEnd, nullptr, "end of the cycle"},
      {shown.overrun, Mark::kOverrun, nullptr, "work past the station's cycle (+amount)"}};
  std::vector<Entry> shownEntries(std::begin(entries), std::end(entries));
  std::vector<std::string> bandLabels;
  bandLabels.reserve(shown.bands.size());
  for (const std::string& band : shown.bands)
    bandLabels.push_back("configuration " + SvgText(band));
  for (size_t index = 0; index < bandLabels.size(); ++index) {
    shownEntries.push_back({true, Mark::kBar, BandFill(index), bandLabels[index].c_str()});
  }
  // What a name's suffix and a band's outline mean, in the model's words.
  const std::string bandNote =
      shown.bands.empty()
          ? std::string()
          : "(" + SvgText(shown.bands.front()) + " only)" +
                (shown.bands.size() > 2 ? ", (2 of " + std::to_string(shown.bands.size()) + ")"
                                        : std::string()) +
                ": built in only some configurations; outlined: a system";
  if (!shown.bands.empty()) {
    shownEntries.push_back({true, Mark::kText, nullptr, bandNote.c_str()});
  }
  double at = x;
  double line = y;
  for (const Entry& entry : shownEntries) {
    if (!entry.present) continue;
    const double textWidth = TextWidth(entry.label) * kCharWidth;
    const double entryWidth = (entry.mark == Mark::kText ? 0 : 18) + textWidth + 2 * kCharWidth;
    if (at > x && at + entryWidth > x + width) {
      at = x;
      line += kLegendLineHeight;
    }
    switch (entry.mark) {
      case Mark::kBar:
        Rect(out, at, line, 14, 10, entry.fill, nullptr);
        break;
      case Mark::kOutline:
        Rect(out, at, line, 14, 10, "none", nullptr,
             std::string(" stroke=\"") + kCriticalStroke + "\" stroke-width=\"2\"");
        break;
      case Mark::kWindow:
        Rect(out, at, line, 14, 10, kCycleStroke, nullptr, " fill-opacity=\"0.15\"");
        break;
      case Mark::kArrow:
        out << "<line x1=\"" << SvgNumber(at) << "\" y1=\"" << SvgNumber(line + 5) << "\" x2=\""
            << SvgNumber(at + 14) << "\" y2=\"" << SvgNumber(line + 5) << "\" stroke=\""
            << kLinkStroke << "\" marker-end=\"url(#arrow)\"/>";
        break;
      case Mark::kCycleEnd:
        out << "<line x1=\"" << SvgNumber(at + 7) << "\" y1=\"" << SvgNumber(line - 2) << "\" x2=\""
            << SvgNumber(at + 7) << "\" y2=\"" << SvgNumber(line + 12) << "\" stroke=\""
            << kCycleStroke << "\" stroke-width=\"1.5\" stroke-dasharray=\"3 2\"/>";
        break;
      case Mark::kOverrun:
        out << "<line x1=\"" << SvgNumber(at + 7) << "\" y1=\"" << SvgNumber(line - 2) << "\" x2=\""
            << SvgNumber(at + 7) << "\" y2=\"" << SvgNumber(line + 12) << "\" stroke=\""
            << kOverloadStroke << "\" stroke-width=\"2.5\"/>";
        break;
      case Mark::kText:
        break;
    }
    const double textX = entry.mark == Mark::kText ? at : at + 18;
    out << "<text x=\"" << SvgNumber(textX) << "\" y=\"" << SvgNumber(line + 9) << "\">"
        << entry.label << "</text>\n";
    at += entryWidth;
  }
}

// The model's name, the view and the configuration; a failed solve says
// so. What the view shows follows on a line of its own.
std::string ChartTitle(const SolveReport& report, const ChartView& view, bool solved) {
  std::string title =
      ChartTitleText(report.model.name, view.name + " view", report.model.configuration,
                     !report.model.configurations.empty(), "");
  if (!solved) title += " (not solved)";
  return title;
}

// The cycle a wrapped row is drawn on: from the start of the nearest system
// above it that has a cycle time, over that time.
struct Cycle {
  size_t owner = 0;  // index of the system row
  double start = 0.0;
  double end = 0.0;
};

std::vector<const Cycle*> FindCycles(const std::vector<GanttRow>& rows,
                                     std::vector<Cycle>& cycles) {
  std::vector<long> cycleOfRow(rows.size(), -1);
  std::unordered_map<size_t, size_t> cycleOfOwner;  // system row -> its entry in `cycles`
  for (size_t index = 0; index < rows.size(); ++index) {
    if (rows[index].wrapCount <= 0) continue;
    for (size_t above = rows[index].parent; above < index; above = rows[above].parent) {
      const GanttRow& system = rows[above];
      if (!system.system || !(system.cycleTime > 0.0) || !std::isfinite(system.start)) continue;
      auto known = cycleOfOwner.emplace(above, cycles.size());
      if (known.second) {
        cycles.push_back(Cycle{above, system.start, system.start + system.cycleTime});
      }
      cycleOfRow[index] = static_cast<long>(known.first->second);
      break;
    }
  }
  std::vector<const Cycle*> cycleOf(rows.size(), nullptr);
  for (size_t index = 0; index < rows.size(); ++index) {
    if (cycleOfRow[index] >= 0) cycleOf[index] = &cycles[static_cast<size_t>(cycleOfRow[index])];
  }
  return cycleOf;
}

// Index one past the last row shown below row `owner`: rows are in display
// order, depth first, so its block ends at the next row no deeper than it.
size_t EndOfBlock(const std::vector<GanttRow>& rows, size_t owner) {
  size_t end = owner + 1;
  while (end < rows.size() && rows[end].depth > rows[owner].depth) ++end;
  return end;
}

// Where everything of one chart goes: the time range, the label column and
// the lanes, worked out from the rows before anything is drawn.
struct GanttLayout {
  double low = 0.0;   // earliest time shown (never after 0)
  double high = 0.0;  // latest time shown
  double plotLeft = 0.0;
  double width = 0.0;
  double height = 0.0;
  double lanesTop = 0.0;
  double lanesHeight = 0.0;
  bool bottomAxis = false;  // a second axis below many rows
  double bottomAxisHeight = 0.0;
  bool solved = false;  // a failed solve's times are not the view's: no bars
  SystemNames systems;  // for the tooltips of drifted parts
};

// The time range over every row, wrap segment and path item.
void FindTimeRange(const SolveReport& report, double& low, double& high) {
  low = 0.0;
  high = 0.0;
  bool first = true;
  auto include = [&](double time) {
    if (!std::isfinite(time)) return;
    if (first) {
      low = high = time;
      first = false;
    }
    low = std::min(low, time);
    high = std::max(high, time);
  };
  for (const GanttRow& row : report.rows) {
    include(row.start);
    include(row.end);
    for (const WrapSegment& wrap : row.wraps) {
      include(wrap.start);
      include(wrap.end);
    }
    for (const PathItemTimes& item : row.items) {
      include(item.start);
      include(item.end);
    }
  }
  low = std::min(low, 0.0);
}

GanttLayout LayOutGantt(const SolveReport& report) {
  GanttLayout layout;
  layout.solved = !SolveFailed(report.result, report.message);
  layout.systems = NamesOfSystems(report.rows);
  // A failed solve's times span nothing the chart shows.
  if (layout.solved) FindTimeRange(report, layout.low, layout.high);
  int labelChars = 8;
  for (const GanttRow& row : report.rows) {
    const int indent = std::min(row.Depth(), kMaxIndentLevels);
    const int wanted = TextWidth(PrintableText(row.name)) + (row.segment ? 2 : 0);
    labelChars = std::max(labelChars, std::min(wanted, kMaxLabelChars) +
                                          static_cast<int>(indent * kIndent / kCharWidth + 1));
  }
  labelChars = std::min(labelChars, kMaxLabelChars + 20);
  const double labelWidth = labelChars * kCharWidth + 12;
  layout.plotLeft = kMargin + labelWidth;
  layout.width = layout.plotLeft + kPlotWidth + kMargin + 30;
  layout.lanesTop = kMargin + kTitleHeight + kAxisHeight;
  layout.lanesHeight = std::max<double>(report.rows.size(), 1) * kRowHeight;
  layout.bottomAxis = report.rows.size() >= kRowsForBottomAxis;
  layout.bottomAxisHeight = layout.bottomAxis ? 18.0 : 0.0;
  // The configurations' bands add their entries to the legend.
  const bool bands = std::any_of(report.rows.begin(), report.rows.end(),
                                 [](const GanttRow& row) { return !row.bands.empty(); });
  layout.height = layout.lanesTop + layout.lanesHeight + layout.bottomAxisHeight + kLegendHeight +
                  (bands ? 2 * kLegendLineHeight : 0.0) + kMargin;
  return layout;
}

// The document head, the definitions, the background, the title and the
// solve's message.
void DrawChartHead(std::ostringstream& out, const SolveReport& report, const ChartView& view,
                   const GanttLayout& layout) {
  const double width = layout.width;
  const double height = layout.height;
  const double plotLeft = layout.plotLeft;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << SvgNumber(width) << "\" height=\""
      << SvgNumber(height) << "\" viewBox=\"0 0 " << SvgNumber(width) << " " << SvgNumber(height)
      << "\" font-family=\"DejaVu Sans Mono, Liberation Mono, monospace\" font-size=\""
      << SvgNumber(kFontSize) << "\">\n";
  out << "<defs><clipPath id=\"label-column\"><rect x=\"0\" y=\"0\" width=\""
      << SvgNumber(plotLeft - 6) << "\" height=\"" << SvgNumber(height) << "\"/></clipPath>"
      << "<marker id=\"arrow\" viewBox=\"0 0 8 8\" refX=\"7\" refY=\"4\" markerWidth=\"6\" "
         "markerHeight=\"6\" orient=\"auto\"><path d=\"M0,0 L8,4 L0,8 z\" fill=\""
      << kLinkStroke << "\"/></marker></defs>\n";
  Rect(out, 0, 0, width, height, "#ffffff", nullptr);
  out << "\n<text x=\"" << SvgNumber(kMargin) << "\" y=\"" << SvgNumber(kMargin + 14)
      << "\" font-size=\"15\" font-weight=\"bold\">"
      << SvgText(Ellipsize(ChartTitle(report, view, layout.solved),
                           static_cast<int>((width - 2 * kMargin) / kTitleCharWidth)))
      << "<title>"
      << SvgText(view.name + " view, time type " + std::to_string(report.timeType) + ", result " +
                 FormatResult(report.result))
      << "</title></text>\n";
  out << "<text x=\"" << SvgNumber(kMargin) << "\" y=\"" << SvgNumber(kMargin + 32)
      << "\" fill=\"#444444\">"
      << SvgText(Ellipsize(view.words, static_cast<int>((width - 2 * kMargin) / kCharWidth)))
      << "</text>\n";
  if (!report.message.empty()) {
    // Under the title, across the chart.
    out << "<text x=\"" << SvgNumber(kMargin) << "\" y=\"" << SvgNumber(kMargin + 48)
        << "\" fill=\"#b00020\">"
        << SvgText(Ellipsize(PrintableText(report.message),
                             static_cast<int>((width - 2 * kMargin) / kCharWidth)))
        << "</text>\n";
  }
}

// Lanes: striped backgrounds first so that grid lines and bars lie above.
void DrawLanes(std::ostringstream& out, const SolveReport& report, const GanttLayout& layout) {
  for (size_t index = 0; index < report.rows.size(); ++index) {
    if (index % 2 == 1) {
      Rect(out, kMargin, layout.lanesTop + index * kRowHeight, layout.width - 2 * kMargin,
           kRowHeight, "#f3f5f8", nullptr);
      out << "\n";
    }
  }
}

// Axis: ticks, labels, the time unit and grid lines; a second row of
// labels below many rows.
void DrawAxis(std::ostringstream& out, const SolveReport& report, const GanttLayout& layout,
              const TimeAxis& axis) {
  const double lanesTop = layout.lanesTop;
  const double lanesHeight = layout.lanesHeight;
  const double plotLeft = layout.plotLeft;
  const double axisY = lanesTop - 6;
  // A failed solve has no times to scale: the axis has no ticks.
  const std::vector<double> ticks = layout.solved ? axis.Ticks() : std::vector<double>();
  out << "<g stroke=\"#c8ccd2\" stroke-width=\"1\">\n";
  for (double tick : ticks) {
    const double x = axis.X(tick);
    out << "<line x1=\"" << SvgNumber(x) << "\" y1=\"" << SvgNumber(axisY) << "\" x2=\""
        << SvgNumber(x) << "\" y2=\"" << SvgNumber(lanesTop + lanesHeight) << "\"/>\n";
  }
  out << "</g>\n";
  out << "<line x1=\"" << SvgNumber(plotLeft) << "\" y1=\"" << SvgNumber(axisY) << "\" x2=\""
      << SvgNumber(plotLeft + kPlotWidth) << "\" y2=\"" << SvgNumber(axisY)
      << "\" stroke=\"#555555\" stroke-width=\"1\"/>\n";
  out << "<text x=\"" << SvgNumber(plotLeft - 8) << "\" y=\"" << SvgNumber(axisY - 5)
      << "\" text-anchor=\"end\" fill=\"#333333\">"
      << SvgText(report.model.timeUnit.empty()
                     ? "time"
                     : "time (" + PrintableText(report.model.timeUnit) + ")")
      << "</text>\n";
  out << "<g text-anchor=\"middle\" fill=\"#333333\">\n";
  for (double tick : ticks) {
    out << "<text x=\"" << SvgNumber(axis.X(tick)) << "\" y=\"" << SvgNumber(axisY - 5) << "\">"
        << SvgText(FormatShort(tick)) << "</text>\n";
  }
  out << "</g>\n";

  if (layout.bottomAxis) {
    out << "<g text-anchor=\"middle\" fill=\"#333333\">\n";
    for (double tick : ticks) {
      out << "<text x=\"" << SvgNumber(axis.X(tick)) << "\" y=\""
          << SvgNumber(lanesTop + lanesHeight + 14) << "\">" << SvgText(FormatShort(tick))
          << "</text>\n";
    }
    out << "</g>\n";
  }
}

// Where a station's cycle window is shaded to: its end, or where the view
// cut it, at the view's end or at the start of the next station shown.
double ShadedWindowEnd(const std::vector<GanttRow>& rows, size_t station, double viewEnd) {
  const GanttRow& system = rows[station];
  double end = std::min(system.start + system.cycleTime, std::max(viewEnd, system.end));
  for (size_t next = EndOfBlock(rows, station); next < rows.size(); ++next) {
    const GanttRow& other = rows[next];
    if (!other.system || other.segment || !(other.cycleTime > 0.0)) continue;
    if (std::isfinite(other.start) && other.start > system.start) end = std::min(end, other.start);
    break;
  }
  return std::max(end, system.start);
}

// A station's work past its cycle window: a red line at the window's end
// over the station's rows, the amount after the station's bar.
void DrawOverrun(std::ostringstream& out, const GanttRow& system, double top, double bottom,
                 const TimeAxis& axis) {
  const double windowEnd = system.start + system.cycleTime;
  const double overrun = system.end - windowEnd;
  const double x = axis.X(windowEnd);
  const std::string amount = "+" + FormatShort(overrun);
  out << "<g><title>"
      << SvgText(system.name + ": work runs " + FormatShort(overrun) + " past its cycle (ends " +
                 FormatShort(system.end) + ", cycle window ends " + FormatShort(windowEnd) + ")")
      << "</title><line x1=\"" << SvgNumber(x) << "\" y1=\"" << SvgNumber(top) << "\" x2=\""
      << SvgNumber(x) << "\" y2=\"" << SvgNumber(bottom) << "\" stroke=\"" << kOverloadStroke
      << "\" stroke-width=\"2.5\"/>";
  // The amount just after the station's own bar, where no bar lies.
  const double labelX = std::max(x, axis.X(system.end)) + 4;
  Rect(out, labelX, top + 2, TextWidth(amount) * kCharWidth + 6, kRowHeight - 6, "#ffffff",
       kOverloadStroke, " rx=\"3\"");
  out << "<text x=\"" << SvgNumber(labelX + 3) << "\" y=\"" << SvgNumber(top + kRowHeight / 2 + 3)
      << "\" fill=\"" << kOverloadStroke << "\" font-weight=\"bold\">" << SvgText(amount)
      << "</text></g>\n";
}

// The views that place stations on their cycles show each station's cycle
// window (from its start over one cycle time) behind its rows, and mark
// the work that runs past it.
void DrawCycleWindows(std::ostringstream& out, const SolveReport& report, const ChartView& view,
                      const GanttLayout& layout, const TimeAxis& axis, Shown& shown,
                      std::ostringstream& overruns) {
  const double lanesTop = layout.lanesTop;
  const bool cycleWindows = layout.solved && view.cycleWindows;
  for (size_t index = 0; cycleWindows && index < report.rows.size(); ++index) {
    const GanttRow& system = report.rows[index];
    if (!system.system || system.segment || !(system.cycleTime > 0.0) ||
        !std::isfinite(system.start)) {
      continue;
    }
    const double windowEnd = system.start + system.cycleTime;
    const double x1 = axis.X(system.start);
    const double x2 = axis.X(ShadedWindowEnd(report.rows, index, layout.high));
    const double top = lanesTop + index * kRowHeight + 1;
    const double bottom = lanesTop + EndOfBlock(report.rows, index) * kRowHeight - 1;
    out << "<rect x=\"" << SvgNumber(x1) << "\" y=\"" << SvgNumber(top) << "\" width=\""
        << SvgNumber(x2 - x1) << "\" height=\"" << SvgNumber(bottom - top) << "\" fill=\""
        << kCycleStroke << "\" fill-opacity=\"0.08\" stroke=\"" << kCycleStroke
        << "\" stroke-opacity=\"0.5\" stroke-dasharray=\"2 3\"><title>"
        << SvgText("cycle window of " + system.name + ": " + FormatShort(system.start) + " - " +
                   FormatShort(windowEnd) + " (cycle time " + FormatShort(system.cycleTime) + ")")
        << "</title></rect>\n";
    shown.cycleWindow = true;
    if (std::isfinite(system.end) && system.end > windowEnd + 1e-9 * std::max(1.0, windowEnd)) {
      DrawOverrun(overruns, system, top, bottom, axis);
      shown.overrun = true;
    }
  }
}

// A wrapped row: the real span as an outline; the wrap segments on the
// cycle, each on its own stripe since they overlap there.
void DrawWrappedBar(std::ostringstream& out, const GanttRow& row, const Cycle* cycle,
                    const TimeAxis& axis, double barY, Shown& shown) {
  const double x1 = axis.X(row.start);
  const double x2 = axis.X(row.end);
  const double barWidth = std::max(x2 - x1, 1.5);
  Rect(out, x1, barY, barWidth, kBarHeight, "none", kCycleStroke, " stroke-dasharray=\"4 3\"");
  out << "\n";
  // The stripes use the lane's full height so that each stays visible.
  const double bandTop = barY - kWrapBandOverhang;
  const double bandHeight = kBarHeight + 2 * kWrapBandOverhang;
  const double stripe = bandHeight / static_cast<double>(std::max<size_t>(row.wraps.size(), 1));
  const double tolerance = 1e-9 * std::max(1.0, std::fabs(row.start));
  for (size_t wrapIndex = 0; wrapIndex < row.wraps.size(); ++wrapIndex) {
    const WrapSegment& wrap = row.wraps[wrapIndex];
    double start = wrap.start;
    double end = wrap.end;
    if (cycle != nullptr) {
      start = std::max(start, cycle->start);
      end = std::min(end, cycle->end);
      if (end < start) continue;  // wholly off the cycle: another segment shows it there
    }
    const double wx1 = axis.X(start);
    const double wx2 = axis.X(end);
    // Work that lay past the cycle end: the closing piece, and the span of
    // an operation wholly past it, moved back by whole cycles.
    const bool pastCycle =
        wrap.kind == 4 || (wrap.kind != 3 && std::fabs(wrap.start - row.start) > tolerance);
    out << "<rect x=\"" << SvgNumber(wx1) << "\" y=\"" << SvgNumber(bandTop + wrapIndex * stripe)
        << "\" width=\"" << SvgNumber(std::max(wx2 - wx1, 1.5)) << "\" height=\""
        << SvgNumber(std::max(stripe - 1, 1.0)) << "\" fill=\""
        << WrapFill(pastCycle ? 4 : wrap.kind)
        << "\" stroke=\"#ffffff\" stroke-width=\"0.5\"><title>"
        << SvgText("wrap " + std::to_string(wrapIndex + 1) + " of " +
                   std::to_string(row.wraps.size()) + " (" + WrapKindName(wrap.kind) +
                   (pastCycle ? ", past the cycle end, folded back" : "") +
                   "): " + FormatShort(wrap.start) + " - " + FormatShort(wrap.end))
        << "</title></rect>\n";
    const int kindIndex = pastCycle ? 2 : (wrap.kind == 3 ? 1 : 0);
    shown.wrapKinds[kindIndex] = true;
  }
}

// A row of every configuration: one band per configuration it is built in,
// one under the other within the bar's height; a system's band is drawn
// as a system, outlined in the system's colour.
void DrawBands(std::ostringstream& out, const GanttRow& row, const TimeAxis& axis, double barY,
               const std::vector<std::string>& names) {
  const double bandTop = barY - kWrapBandOverhang;
  const double bandHeight =
      (kBarHeight + 2 * kWrapBandOverhang) / static_cast<double>(row.bands.size());
  for (size_t index = 0; index < row.bands.size(); ++index) {
    const ConfigurationBand& band = row.bands[index];
    if (!band.built) continue;
    const double x1 = axis.X(band.start);
    const double x2 = axis.X(band.end);
    out << "<rect x=\"" << SvgNumber(x1) << "\" y=\"" << SvgNumber(bandTop + index * bandHeight)
        << "\" width=\"" << SvgNumber(std::max(x2 - x1, 1.5)) << "\" height=\""
        << SvgNumber(std::max(bandHeight - 1, 1.0)) << "\" fill=\"" << BandFill(index)
        << "\" stroke=\"" << (row.system ? kSystemStroke : "#ffffff") << "\" stroke-width=\""
        << (row.system ? "1.5" : "0.5") << "\"><title>"
        << SvgText(row.name + ", configuration " +
                   (index < names.size() ? names[index] : std::to_string(index + 1)) + ": " +
                   FormatShort(band.start) + " - " + FormatShort(band.end))
        << "</title></rect>\n";
  }
}

// One row: its label, its bar (by kind), its critical outline and its path
// items, under the row's tooltip.
void DrawRow(std::ostringstream& out, const std::vector<GanttRow>& rows, size_t index,
             const Cycle* cycle, const GanttLayout& layout, const TimeAxis& axis, Shown& shown) {
  const GanttRow& row = rows[index];
  // Only a part under another station than its own has drifted.
  const bool away = row.ShownAway(rows);
  const double plotLeft = layout.plotLeft;
  const double laneY = layout.lanesTop + index * kRowHeight;
  const double barY = laneY + (kRowHeight - kBarHeight) / 2;
  const int indentLevels = std::min(row.Depth(), kMaxIndentLevels);
  const double labelX = kMargin + 4 + indentLevels * kIndent;
  const int room = std::max(4, static_cast<int>((plotLeft - 8 - labelX) / kCharWidth));
  const std::string label = (away ? "\u00bb " : "") + PrintableText(row.name);
  out << "<g>\n<title>" << SvgText(RowTooltip(rows, row, layout.solved, layout.systems))
      << "</title>\n";
  out << "<text x=\"" << SvgNumber(labelX) << "\" y=\"" << SvgNumber(laneY + kRowHeight / 2 + 4)
      << "\" clip-path=\"url(#label-column)\"" << (row.system ? " font-weight=\"bold\"" : "") << ">"
      << SvgText(Ellipsize(label, room)) << "</text>\n";
  shown.segmentRow = shown.segmentRow || away;
  // The times of a failed solve are not the view's: no bar is drawn.
  if (!layout.solved) {
    out << "</g>\n";
    return;
  }

  const double x1 = axis.X(row.start);
  const double x2 = axis.X(row.end);
  const double barWidth = std::max(x2 - x1, 1.5);
  if (!row.bands.empty()) {
    DrawBands(out, row, axis, barY, shown.bands);
  } else if (row.wrapCount > 0) {
    DrawWrappedBar(out, row, cycle, axis, barY, shown);
  } else if (row.system) {
    Rect(out, x1, barY, barWidth, kBarHeight, kSystemFill, kSystemStroke, " rx=\"2\"");
    out << "\n";
    shown.system = true;
  } else if (away || (!row.segment && row.segmentKind >= 0)) {
    Rect(out, x1, barY, barWidth, kBarHeight, SegmentFill(row.segmentKind), "#4b2f80", " rx=\"2\"");
    out << "\n";
    if (row.segmentKind >= 0 && row.segmentKind <= 3) {
      shown.segmentKinds[row.segmentKind] = true;
    } else {
      shown.otherSegment = true;
    }
  } else {
    Rect(out, x1, barY, barWidth, kBarHeight, kOperationFill, kOperationStroke, " rx=\"2\"");
    out << "\n";
    shown.operation = true;
  }
  if (row.critical) {
    Rect(out, x1 - 1, barY - 1, barWidth + 2, kBarHeight + 2, "none", nullptr,
         std::string(" stroke=\"") + kCriticalStroke + "\" stroke-width=\"2\" rx=\"3\"");
    out << "\n";
    shown.critical = true;
  }
  // Path items as a strip along the bottom of the bar, neighbours told
  // apart by alternating shades.
  for (size_t itemIndex = 0; itemIndex < row.items.size(); ++itemIndex) {
    const PathItemTimes& item = row.items[itemIndex];
    const double ix1 = axis.X(item.start);
    const double ix2 = axis.X(item.end);
    Rect(out, ix1, barY + kBarHeight - 5, std::max(ix2 - ix1, 1.5), 4,
         itemIndex % 2 == 0 ? kItemFill : kItemAlternateFill, nullptr);
    out << "\n";
    shown.item = true;
  }
  out << "</g>\n";
}

// The end of each cycle that wrapped rows are drawn on, over the lanes of
// its system and the rows below it.
void DrawCycleEnds(std::ostringstream& out, const SolveReport& report, const GanttLayout& layout,
                   const std::vector<Cycle>& cycles, const TimeAxis& axis, Shown& shown) {
  const double lanesTop = layout.lanesTop;
  for (const Cycle& cycle : cycles) {
    if (!layout.solved) break;
    const double x = axis.X(cycle.end);
    const double top = lanesTop + cycle.owner * kRowHeight + 2;
    const double bottom = lanesTop + EndOfBlock(report.rows, cycle.owner) * kRowHeight - 2;
    out << "<line x1=\"" << SvgNumber(x) << "\" y1=\"" << SvgNumber(top) << "\" x2=\""
        << SvgNumber(x) << "\" y2=\"" << SvgNumber(bottom) << "\" stroke=\"" << kCycleStroke
        << "\" stroke-width=\"1.5\" stroke-dasharray=\"3 2\"><title>"
        << SvgText("cycle of " + report.rows[cycle.owner].name + ": " + FormatShort(cycle.start) +
                   " - " + FormatShort(cycle.end))
        << "</title></line>\n";
    shown.cycleEnd = true;
  }
}

// A link's kind and lag as planners write them: "FS", "SS +2", "FF", "cycle".
std::string LinkLabel(const RowDependency& dependency) {
  std::string label = dependency.linkType.empty() ? dependency.relation : dependency.linkType;
  // A cycle link's lag is the cycle time, which the chart shows already.
  if (dependency.lag != 0.0 && dependency.relation != "cycle") {
    label += (dependency.lag > 0.0 ? " +" : " ") + FormatShort(dependency.lag);
  }
  return label;
}

// Arrows from the predecessor's end (or start, for links between starts)
// to the successor's start (or end, for links that end together), with the
// lag beside the arrow.
void DrawLinks(std::ostringstream& out, const SolveReport& report, const GanttLayout& layout,
               const TimeAxis& axis, Shown& shown) {
  const double lanesTop = layout.lanesTop;
  std::map<std::string, size_t> ownRow;
  for (size_t index = 0; index < report.rows.size(); ++index) {
    if (!report.rows[index].segment) ownRow.emplace(report.rows[index].object, index);
  }
  out << "<g fill=\"none\" stroke=\"" << kLinkStroke << "\" stroke-width=\"1\" opacity=\"0.75\">\n";
  std::ostringstream labels;
  for (size_t index = 0; index < report.rows.size(); ++index) {
    const GanttRow& row = report.rows[index];
    for (const RowDependency& dependency : row.dependencies) {
      auto found = ownRow.find(dependency.from);
      if (found == ownRow.end()) continue;
      const GanttRow& from = report.rows[found->second];
      const bool fromStart =
          dependency.relation == "start-to-start" || dependency.relation == "cycle";
      const bool toEnd = dependency.relation == "end together";
      const double fx = axis.X(fromStart ? from.start : from.end);
      const double fy = lanesTop + found->second * kRowHeight + kRowHeight / 2;
      const double tx = axis.X(toEnd ? row.end : row.start);
      const double ty = lanesTop + index * kRowHeight + kRowHeight / 2;
      const double bend = fx + 6;
      // "FS +2", "SS", "FF", "cycle": the link's kind and lag.
      std::string kind = dependency.linkType.empty() ? dependency.relation : dependency.linkType;
      if (dependency.lag != 0.0 && dependency.relation != "cycle") {
        kind += std::string(dependency.lag > 0.0 ? " +" : " ") + FormatShort(dependency.lag);
      }
      out << "<path d=\"M" << SvgNumber(fx) << "," << SvgNumber(fy) << " H" << SvgNumber(bend)
          << " V" << SvgNumber(ty) << " H" << SvgNumber(tx)
          << "\" marker-end=\"url(#arrow)\"><title>"
          << SvgText(row.name + ": " + LinkLabel(dependency) + " after \"" + from.name +
                     "\" (family " + dependency.family + ")")
          << "</title></path>\n";
      // A plain finish-to-start link needs no words; the others are named
      // beside the arrow's end, on the side away from the bar it reaches.
      const std::string label = LinkLabel(dependency);
      if (label != "FS") {
        const double labelWidth = TextWidth(label) * kLinkCharWidth + 4;
        double labelX = toEnd ? std::max(bend, tx) + 4 : std::min(bend, tx) - 4 - labelWidth;
        // No room before the bar, at the plot's left edge: after the bar.
        if (labelX < layout.plotLeft) labelX = std::max(bend, axis.X(row.end)) + 4;
        labels << "<rect x=\"" << SvgNumber(labelX) << "\" y=\"" << SvgNumber(ty - 6.5)
               << "\" width=\"" << SvgNumber(labelWidth) << "\" height=\"13\" rx=\"2\" "
               << "fill=\"#ffffff\" fill-opacity=\"0.9\" stroke=\"" << kLinkStroke
               << "\" stroke-width=\"0.5\"/><text x=\"" << SvgNumber(labelX + 2) << "\" y=\""
               << SvgNumber(ty + 3.5) << "\">" << SvgText(label) << "</text>\n";
      }
      shown.link = true;
    }
  }
  out << "</g>\n<g font-size=\"10\" fill=\"#222222\">\n" << labels.str() << "</g>\n";
}

}  // namespace

namespace {

std::string RenderGantt(const SolveReport& report, const ChartView& view, bool links) {
  const GanttLayout layout = LayOutGantt(report);
  const TimeAxis axis(layout.low, layout.high, layout.plotLeft, kPlotWidth);
  std::ostringstream out;
  DrawChartHead(out, report, view, layout);
  DrawLanes(out, report, layout);
  DrawAxis(out, report, layout, axis);

  std::vector<Cycle> cycles;
  const std::vector<const Cycle*> cycleOf = FindCycles(report.rows, cycles);
  Shown shown;
  shown.bands = view.bandNames;
  std::ostringstream overruns;
  DrawCycleWindows(out, report, view, layout, axis, shown, overruns);
  for (size_t index = 0; index < report.rows.size(); ++index) {
    DrawRow(out, report.rows, index, cycleOf[index], layout, axis, shown);
  }
  DrawCycleEnds(out, report, layout, cycles, axis, shown);
  out << overruns.str();
  if (links && layout.solved) DrawLinks(out, report, layout, axis, shown);

  DrawLegend(out, kMargin, layout.lanesTop + layout.lanesHeight + layout.bottomAxisHeight + 16,
             layout.width - 2 * kMargin, shown);
  out << "</svg>\n";
  return out.str();
}

}  // namespace

std::string RenderGanttSvg(const SolveReport& report, bool links) {
  return RenderGantt(
      report, {ModeName(report.mode), ModeWords(report.mode), HasCycleWindows(report.mode), {}},
      links);
}

std::string RenderGanttSvg(const SolveReport& report, const ChartView& view) {
  return RenderGantt(report, view, false);
}

}  // namespace pprsolve
