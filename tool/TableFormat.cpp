// The table: the Gantt view as a person reads it, with a text bar per row.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "Formats.h"

namespace pprsolve {

namespace {

// Cells between the brackets of a bar; the brackets add two more characters.
constexpr int kBarWidth = 40;
constexpr int kMaxNameWidth = 44;
// Characters of a name that stay visible after its indentation, however deep the row is.
constexpr int kMinShownNameWidth = 24;
constexpr int kKindWidth = 7;  // "closing", the longest kind name

// Maps times onto the columns of the text bars.
class BarScale {
 public:
  // The range starts as 0 to 0 and only grows, so time 0 is on the axis even when all rows start
  // later. Infinite or NaN times are left out, as one of them would spoil the scale for every row.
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
    // A blank bar of full width keeps the line's layout when a time is not finite.
    if (!std::isfinite(start) || !std::isfinite(end)) return "[" + bar + "]";
    const int first = Column(start);
    int last = Column(end);
    // Rounding can put both ends of a short span in the same column. On a range of 0 to 100, a
    // span from 10 to 10.5 gives columns 4 and 4; the end moves to 5 so that it is not drawn as a
    // zero-length span.
    if (end > start && last <= first) last = first + 1;
    if (last <= first) {
      // A time at the upper end of the range has column 40, one past the last cell, so the mark is
      // pulled back to cell 39.
      bar[static_cast<size_t>(std::min(first, kBarWidth - 1))] = '|';
    } else {
      for (int column = first; column < last && column < kBarWidth; ++column) {
        bar[static_cast<size_t>(column)] = fill;
      }
    }
    return "[" + bar + "]";
  }

 private:
  // Returns a boundary between cells, from 0 to 40, not a cell index. On a range of 0 to 80, time
  // 20 gives 10. An empty range puts everything at 0 and avoids dividing by zero.
  int Column(double time) const {
    const double span = high_ - low_;
    if (span <= 0.0) return 0;
    const double position = (time - low_) / span * kBarWidth;
    return std::clamp(static_cast<int>(std::lround(position)), 0, kBarWidth);
  }

  double low_ = 0.0;
  double high_ = 0.0;
};

// One printed line, whether it stands for a row, a wrap or a path item. Texts left empty print as
// blank columns.
struct TableLine {
  std::string name;
  double start = 0.0;
  double end = 0.0;
  std::string kind;
  std::string drivenBy;  // what set the start (solve rows only)
  std::string slack;
  char fill = '#';
};

constexpr int kMaxDrivenByWidth = 32;

// Measures all lines before printing any, since the heading needs the final column widths too. The
// scale must already include the times of all lines, because times outside it are clamped to the
// edges.
void WriteLines(std::ostream& out, const std::string& heading, const std::vector<TableLine>& lines,
                const BarScale& scale, bool showKind, bool showDriven = false) {
  // The column holds names up to kMaxNameWidth, and widens for deep rows so
  // that their indentation does not eat their names.
  int widest = std::max(TextWidth(heading), 4);
  int deepest = 0;
  for (const TableLine& line : lines) {
    const int width = TextWidth(line.name);
    widest = std::max(widest, width);
    const size_t named = line.name.find_first_not_of(' ');
    const int indent = named == std::string::npos ? 0 : static_cast<int>(named);
    // A name of 70 characters with 30 of indentation asks for min(70, 30 + 24) = 54, so the column
    // becomes 54 wide instead of stopping at 44.
    deepest = std::max(deepest, std::min(width, indent + kMinShownNameWidth));
  }
  const int nameWidth = std::max(std::min(widest, kMaxNameWidth), deepest);
  // Cutting comes first, so the number of padding spaces cannot go negative and turn into a huge
  // size_t. Widths are counted in characters, not bytes, which keeps names with accents aligned.
  auto padded = [](const std::string& text, int width) {
    std::string cut = Ellipsize(text, width);
    return cut + std::string(static_cast<size_t>(width - TextWidth(cut)), ' ');
  };

  // Number columns as wide as their widest value.
  int numberWidth = 8;
  for (const TableLine& line : lines) {
    for (double value : {line.start, line.end, line.end - line.start}) {
      numberWidth = std::max(numberWidth, TextWidth(FormatShort(value)));
    }
  }
  // Aligns numbers to the right. The minimum width of 8 is the length of the heading DURATION.
  const auto column = [numberWidth](const std::string& text) {
    return std::string(static_cast<size_t>(std::max(0, numberWidth - TextWidth(text))), ' ') + text;
  };

  int drivenWidth = TextWidth("DRIVEN BY");
  int slackWidth = TextWidth("SLACK");
  for (const TableLine& line : lines) {
    // Capped, as `padded` shortens longer texts. The slack width below has no cap because
    // slackColumn only pads and never cuts.
    drivenWidth = std::max(drivenWidth, std::min(kMaxDrivenByWidth, TextWidth(line.drivenBy)));
    slackWidth = std::max(slackWidth, TextWidth(line.slack));
  }
  const auto slackColumn = [slackWidth](const std::string& text) {
    return std::string(static_cast<size_t>(std::max(0, slackWidth - TextWidth(text))), ' ') + text;
  };

  std::string axis = FormatShort(scale.Low());
  const std::string axisEnd = FormatShort(scale.High());
  // Puts the low time above the left bracket and the high time above the right one. For 0 and 120
  // that takes 42 - 1 - 3 = 38 spaces; at least one space always parts the two.
  axis += std::string(
      static_cast<size_t>(std::max(1, kBarWidth + 2 - TextWidth(axis) - TextWidth(axisEnd))), ' ');
  axis += axisEnd;
  out << padded(heading, nameWidth) << "  " << column("START") << "  " << column("END") << "  "
      << column("DURATION");
  if (showKind) out << "  " << padded("KIND", kKindWidth);
  if (showDriven) out << "  " << padded("DRIVEN BY", drivenWidth) << "  " << slackColumn("SLACK");
  out << "  " << axis << "\n";
  for (const TableLine& line : lines) {
    out << padded(line.name, nameWidth) << "  " << column(FormatShort(line.start)) << "  "
        << column(FormatShort(line.end)) << "  " << column(FormatShort(line.end - line.start));
    // The optional columns must follow the same order and conditions as in the heading above.
    if (showKind) out << "  " << padded(line.kind, kKindWidth);
    if (showDriven) {
      out << "  " << padded(line.drivenBy, drivenWidth) << "  " << slackColumn(line.slack);
    }
    out << "  " << scale.Bar(line.start, line.end, line.fill) << "\n";
  }
}

void WriteOutcome(std::ostream& out, HRESULT result, const std::string& message) {
  out << "message: " << (message.empty() ? "(none)" : message) << "\n";
  out << "result: " << FormatResult(result) << "\n";
}

}  // namespace

// Collects lines and widens the scale in one pass, then prints. Each row is followed directly by
// its wraps and then its path items, indented one step further than the row.
void WriteSolveTable(std::ostream& out, const SolveReport& report) {
  BarScale scale;
  std::vector<TableLine> lines;
  for (const GanttRow& row : report.rows) {
    // Two spaces per level; WriteLines reads the depth of a line back from these leading spaces.
    const std::string indent(static_cast<size_t>(2 * row.Depth()), ' ');
    TableLine line;
    line.name = indent + row.name + (row.segment ? " (segment)" : "");
    line.start = row.start;
    line.end = row.end;
    line.kind = row.segmentKind >= 0 ? SegmentKindName(row.segmentKind) : "";
    // A system row is drawn with '=' even if it is also a segment.
    line.fill = row.system ? '=' : (row.segment ? '+' : '#');
    line.drivenBy = DrivenByText(row.drivenBy);
    line.slack = SlackText(row.slack);
    // The star for a critical row is part of the slack text, so it counts in the width of that
    // column.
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
      itemLine.name = indent + "  - " + item.id;
      itemLine.start = item.start;
      itemLine.end = item.end;
      itemLine.fill = '-';
      scale.Include(item.start);
      scale.Include(item.end);
      lines.push_back(itemLine);
    }
  }
  out << "pprsolve: " << report.mode << " view, time type " << report.timeType << ", proxy type "
      << report.proxyType << ", " << report.rows.size() << " row(s)\n";
  WriteLines(out, "ROW", lines, scale, true, true);
  WriteOutcome(out, report.result, report.message);
}

// Lists the activities flat by id, without the kind, driver and slack columns of the solve table.
void WriteHappyPathTable(std::ostream& out, const HappyPathReport& report) {
  BarScale scale;
  std::vector<TableLine> lines;
  for (const ObjectTimes& activity : report.activities) {
    TableLine line;
    line.name = activity.id;
    line.start = activity.start;
    line.end = activity.end;
    scale.Include(activity.start);
    scale.Include(activity.end);
    lines.push_back(line);
  }
  out << "pprsolve: happy path, time type " << report.timeType << ", " << report.activities.size()
      << " activit" << (report.activities.size() == 1 ? "y" : "ies") << " written\n";
  WriteLines(out, "ACTIVITY", lines, scale, false);
  WriteOutcome(out, report.result, report.message);
}

// A record may hold more times than there are named configurations, or fewer. With two names and a
// record of three times, the third column is headed "#3"; a record with too few times gets blank
// cells.
void WriteConfigsTable(std::ostream& out, const ConfigsReport& report) {
  size_t columns = report.configurations.size();
  for (const ConfigRecord& record : report.records)
    columns = std::max(columns, record.times.size());
  auto columnName = [&report](size_t index) {
    return index < report.configurations.size() ? report.configurations[index]
                                                : "#" + std::to_string(index + 1);
  };
  int idWidth = 8;
  for (const ConfigRecord& record : report.records)
    idWidth = std::max(idWidth, TextWidth(record.id));
  idWidth = std::min(idWidth, kMaxNameWidth);
  std::vector<int> widths(columns, 11);
  // Cells are formatted once here, in the order of the records, because the widths must be known
  // before the first line is printed.
  std::vector<std::vector<std::string>> cells;
  for (const ConfigRecord& record : report.records) {
    std::vector<std::string> cellTexts;
    for (size_t index = 0; index < columns; ++index) {
      std::string text = index < record.times.size()
                             ? FormatShort(record.times[index].first) + " - " +
                                   FormatShort(record.times[index].second)
                             : "";
      widths[index] = std::max(widths[index], TextWidth(text));
      cellTexts.push_back(text);
    }
    cells.push_back(cellTexts);
  }
  for (size_t index = 0; index < columns; ++index) {
    // Only the heading's share of the width is capped at 44. Cells have already set the width they
    // need, so a long configuration name may be shortened but a time range is not.
    widths[index] = std::max(widths[index], std::min(TextWidth(columnName(index)), kMaxNameWidth));
  }
  auto padded = [](const std::string& text, int width) {
    std::string cut = Ellipsize(text, width);
    return cut + std::string(static_cast<size_t>(width - TextWidth(cut)), ' ');
  };

  out << "pprsolve: configurations, time type " << report.timeType << ", sequencing "
      << (report.sequence ? "on" : "off") << ", " << report.configurations.size()
      << " configuration(s)\n";
  out << padded("ACTIVITY", idWidth);
  for (size_t index = 0; index < columns; ++index) {
    out << "  " << padded(columnName(index), widths[index]);
  }
  out << "\n";
  for (size_t row = 0; row < report.records.size(); ++row) {
    out << padded(report.records[row].id, idWidth);
    for (size_t index = 0; index < columns; ++index) {
      out << "  " << padded(cells[row][index], widths[index]);
    }
    out << "\n";
  }
  WriteOutcome(out, report.result, report.message);
}

}  // namespace pprsolve
