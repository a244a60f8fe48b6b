// The table: the Gantt view as a person reads it, with a text bar per row.
#include "formats/TableFormat.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "formats/DrivenByText.h"
#include "read/ConfigsReport.h"
#include "read/GanttRows.h"
#include "read/HappyPathReport.h"
#include "read/SolveReport.h"
#include "support/Text.h"
namespace pprsolve {

namespace {

constexpr int kBarWidth = 40;
constexpr int kMaxNameWidth = 44;
constexpr int kMinShownNameWidth = 24;
constexpr int kKindWidth = 7;  // "closing", the longest kind name

// Maps times onto the columns of the text bars.
class BarScale {
 public:
  void Include(double time) {
    if (!std::isfinite(time)) return;
    low_ = std::min(low_, time);
    high_ = std::max(high_, time);
  }
  double Low() const { return low_; }
  double High() const { return high_; }

  // A bar of `fill` from start to end; a zero-length span shows as '|'.
  std::string Bar(double start, double end, char fill) const {
    std::string bar(kBarWidth, ' ');
    if (!std::isfinite(start) || !std::isfinite(end)) return "[" + bar + "]";
    const int first = Column(start);
    int last = Column(end);
    if (end > start && last <= first) last = first + 1;
    if (last <= first) {
      bar[static_cast<size_t>(std::min(first, kBarWidth - 1))] = '|';
    } else {
      for (int column = first; column < last && column < kBarWidth; ++column) {
        bar[static_cast<size_t>(column)] = fill;
      }
    }
    return "[" + bar + "]";
  }

 private:
  int Column(double time) const {
    const double span = high_ - low_;
    if (span <= 0.0) return 0;
    const double position = (time - low_) / span * kBarWidth;
    return std::clamp(static_cast<int>(std::lround(position)), 0, kBarWidth);
  }

  double low_ = 0.0;
  double high_ = 0.0;
};

struct TableLine {
  std::string name;
  double start = 0.0;
  double end = 0.0;
  std::string kind;
  std::string drivenBy;      // what set the start (solve rows only)
  bool driverMoved = false;  // drivenBy ends with the note on a moved driver
  std::string slack;
  char fill = '#';
};

constexpr int kMaxDrivenByWidth = 32;
// A text that ends with the note on a moved driver keeps the note whole.
constexpr int kMaxMovedDrivenByWidth = 56;

// The texts of one line, each worked out once.
struct LineTexts {
  int nameColumns = 0;
  std::string start;
  std::string end;
  std::string duration;
};

// `text` of `columns` columns cut or padded to `width`.
std::string Padded(const std::string& text, int columns, int width) {
  if (columns > width) {
    std::string cut = Ellipsize(text, width);
    return cut + std::string(static_cast<size_t>(std::max(0, width - TextWidth(cut))), ' ');
  }
  return text + std::string(static_cast<size_t>(width - columns), ' ');
}

std::string Padded(const std::string& text, int width) {
  return Padded(text, TextWidth(text), width);
}

// After a failed solve the times are not the solve's: they show as "-" and
// no bars are drawn.
void WriteLines(std::ostream& out, const std::string& heading, const std::vector<TableLine>& lines,
                const BarScale& scale, bool solved, bool showKind, bool showDriven = false) {
  // The column holds names up to kMaxNameWidth, and widens for deep rows so
  // that their indentation does not eat their names. Number columns are as
  // wide as their widest value.
  std::vector<LineTexts> texts(lines.size());
  int widest = std::max(TextWidth(heading), 4);
  int deepest = 0;
  size_t numberWidth = 8;
  for (size_t index = 0; index < lines.size(); ++index) {
    const TableLine& line = lines[index];
    LineTexts& text = texts[index];
    text.nameColumns = TextWidth(line.name);
    widest = std::max(widest, text.nameColumns);
    const size_t named = line.name.find_first_not_of(' ');
    const int indent = named == std::string::npos ? 0 : static_cast<int>(named);
    deepest = std::max(deepest, std::min(text.nameColumns, indent + kMinShownNameWidth));
    text.start = solved ? FormatShort(line.start) : "-";
    text.end = solved ? FormatShort(line.end) : "-";
    text.duration = solved ? FormatShort(line.end - line.start) : "-";
    numberWidth = std::max({numberWidth, text.start.size(), text.end.size(), text.duration.size()});
  }
  const int nameWidth = std::max(std::min(widest, kMaxNameWidth), deepest);
  const auto column = [numberWidth](const std::string& text) {
    return std::string(numberWidth - std::min(numberWidth, text.size()), ' ') + text;
  };

  int drivenWidth = TextWidth("DRIVEN BY");
  int slackWidth = TextWidth("SLACK");
  for (const TableLine& line : lines) {
    const int cap = line.driverMoved ? kMaxMovedDrivenByWidth : kMaxDrivenByWidth;
    drivenWidth = std::max(drivenWidth, std::min(cap, TextWidth(line.drivenBy)));
    slackWidth = std::max(slackWidth, TextWidth(line.slack));
  }
  const auto slackColumn = [slackWidth](const std::string& text) {
    return std::string(static_cast<size_t>(std::max(0, slackWidth - TextWidth(text))), ' ') + text;
  };

  std::string axis = FormatShort(scale.Low());
  const std::string axisEnd = FormatShort(scale.High());
  axis += std::string(
      static_cast<size_t>(std::max(1, kBarWidth + 2 - TextWidth(axis) - TextWidth(axisEnd))), ' ');
  axis += axisEnd;
  out << Padded(heading, nameWidth) << "  " << column("START") << "  " << column("END") << "  "
      << column("DURATION");
  if (showKind) out << "  " << Padded("KIND", kKindWidth);
  if (showDriven) out << "  " << Padded("DRIVEN BY", drivenWidth) << "  " << slackColumn("SLACK");
  if (solved) out << "  " << axis;
  out << "\n";
  for (size_t index = 0; index < lines.size(); ++index) {
    const TableLine& line = lines[index];
    const LineTexts& text = texts[index];
    out << Padded(line.name, text.nameColumns, nameWidth) << "  " << column(text.start) << "  "
        << column(text.end) << "  " << column(text.duration);
    if (showKind) out << "  " << Padded(line.kind, kKindWidth);
    if (showDriven) {
      out << "  " << Padded(line.drivenBy, drivenWidth) << "  " << slackColumn(line.slack);
    }
    if (solved) out << "  " << scale.Bar(line.start, line.end, line.fill);
    out << "\n";
  }
}

// The engine's message keeps the line breaks that separate its reports.
// A failed solve says so, with the engine's reason.
void WriteOutcome(std::ostream& out, HRESULT result, const std::string& message) {
  if (SolveFailed(result, message)) {
    out << "not solved: " << (message.empty() ? "the solve failed" : PrintableLines(message))
        << "\n";
  } else {
    out << "message: (none)\n";
  }
  out << "result: " << FormatResult(result) << "\n";
}

// ", model "NAME"", ", configuration "NAME"" and ", times in UNIT" for the
// first line, each when known.
std::string LabelText(const ModelLabel& model) {
  std::string text;
  if (!model.name.empty()) text += ", model \"" + PrintableText(model.name) + "\"";
  text += ConfigurationText(model.configuration);
  if (!model.timeUnit.empty()) text += ", times in " + PrintableText(model.timeUnit);
  return text;
}

}  // namespace

void WriteSolveTable(std::ostream& out, const SolveReport& report) {
  BarScale scale;
  std::vector<TableLine> lines;
  for (const GanttRow& row : report.rows) {
    const std::string indent(static_cast<size_t>(2 * row.Depth()), ' ');
    TableLine line;
    line.name = indent + PrintableText(row.name) + (row.segment ? " (segment)" : "");
    line.start = row.start;
    line.end = row.end;
    line.kind = row.segmentKind >= 0 ? SegmentKindName(row.segmentKind) : "";
    line.fill = row.system ? '=' : (row.segment ? '+' : '#');
    line.drivenBy = PrintableText(DrivenByText(row.drivenBy));
    line.driverMoved = row.drivenBy.fromMoved;
    line.slack = SlackText(row.slack);
    if (row.critical) line.slack += " *";
    scale.Include(row.start);
    scale.Include(row.end);
    lines.push_back(line);
    for (size_t index = 0; index < row.wraps.size(); ++index) {
      const WrapSegment& wrap = row.wraps[index];
      TableLine wrapLine;
      wrapLine.name =
          indent + "  ~ wrap " + std::to_string(index + 1) + "/" + std::to_string(row.wrapCount);
      wrapLine.start = wrap.start;
      wrapLine.end = wrap.end;
      wrapLine.kind = WrapKindName(wrap.kind);
      wrapLine.fill = '~';
      scale.Include(wrap.start);
      scale.Include(wrap.end);
      lines.push_back(wrapLine);
    }
    for (const PathItemTimes& item : row.items) {
      TableLine itemLine;
      itemLine.name = indent + "  - " + PrintableText(item.id);
      itemLine.start = item.start;
      itemLine.end = item.end;
      itemLine.fill = '-';
      scale.Include(item.start);
      scale.Include(item.end);
      lines.push_back(itemLine);
    }
  }
  out << "pprsolve: " << ModeName(report.mode) << " view, time type " << report.timeType
      << ", proxy type " << report.proxyType << ", " << report.rows.size() << " row(s)"
      << LabelText(report.model) << "\n";
  WriteLines(out, "ROW", lines, scale, !SolveFailed(report.result, report.message), true, true);
  WriteOutcome(out, report.result, report.message);
}

void WriteHappyPathTable(std::ostream& out, const HappyPathReport& report) {
  BarScale scale;
  std::vector<TableLine> lines;
  for (const ObjectTimes& activity : report.activities) {
    TableLine line;
    line.name = PrintableText(activity.id);
    line.start = activity.start;
    line.end = activity.end;
    scale.Include(activity.start);
    scale.Include(activity.end);
    lines.push_back(line);
  }
  out << "pprsolve: happy path, time type " << report.timeType << ", " << report.activities.size()
      << " activit" << (report.activities.size() == 1 ? "y" : "ies") << " written"
      << LabelText(report.model) << "\n";
  WriteLines(out, "ACTIVITY", lines, scale, !SolveFailed(report.result, report.message), false);
  WriteOutcome(out, report.result, report.message);
}

void WriteConfigsTable(std::ostream& out, const ConfigsReport& report) {
  size_t columns = report.configurations.size();
  for (const ConfigRecord& record : report.records)
    columns = std::max(columns, record.times.size());
  auto columnName = [&report](size_t index) {
    return index < report.configurations.size() ? PrintableText(report.configurations[index])
                                                : "#" + std::to_string(index + 1);
  };
  // Rows by name, as the solve table shows them; `why` and the JSON take ids.
  std::vector<std::string> ids;
  ids.reserve(report.records.size());
  int idWidth = 8;
  for (const ConfigRecord& record : report.records) {
    ids.push_back(PrintableText(record.name.empty() ? record.id : record.name));
    idWidth = std::max(idWidth, TextWidth(ids.back()));
  }
  idWidth = std::min(idWidth, kMaxNameWidth);
  std::vector<int> widths(columns, 11);
  std::vector<std::vector<std::string>> cells;
  for (const ConfigRecord& record : report.records) {
    std::vector<std::string> cellTexts;
    for (size_t index = 0; index < columns; ++index) {
      std::string text;
      if (index < record.times.size()) {
        text = !record.BuiltIn(index)    ? "not built"
               : !record.SolvedIn(index) ? "-"
                                         : FormatShort(record.times[index].first) + " - " +
                                               FormatShort(record.times[index].second);
      }
      widths[index] = std::max(widths[index], TextWidth(text));
      cellTexts.push_back(text);
    }
    cells.push_back(cellTexts);
  }
  for (size_t index = 0; index < columns; ++index) {
    widths[index] = std::max(widths[index], std::min(TextWidth(columnName(index)), kMaxNameWidth));
  }
  const auto padded = [](const std::string& text, int width) { return Padded(text, width); };

  out << "pprsolve: configurations, time type " << report.timeType << ", sequencing "
      << (report.sequence ? "on" : "off") << ", " << report.configurations.size()
      << " configuration(s)" << LabelText(report.model) << "\n";
  out << padded("ACTIVITY", idWidth);
  for (size_t index = 0; index < columns; ++index) {
    out << "  " << padded(columnName(index), widths[index]);
  }
  out << "\n";
  for (size_t row = 0; row < report.records.size(); ++row) {
    out << padded(ids[row], idWidth);
    for (size_t index = 0; index < columns; ++index) {
      out << "  " << padded(cells[row][index], widths[index]);
    }
    out << "\n";
  }
  WriteOutcome(out, report.result, report.message);
}

}  // namespace pprsolve
