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

constexpr int kBarWidth = 40;     // the bar when the table has room for it
// Also the space that WriteLines sets aside before it shares out the rest between names and DRIVEN
// BY texts.
constexpr int kMinBarWidth = 16;  // narrower, a bar says nothing
// Caps the names and column titles of the configurations table; WriteLines works out its name
// width from the room instead.
constexpr int kMaxNameWidth = 44;
constexpr int kKindWidth = 7;  // "closing", the longest kind name

// Maps times onto the columns of the text bars.
class BarScale {
 public:
  void Include(double time) {
    // One infinite or NaN time would otherwise spoil the scale for all bars.
    if (!std::isfinite(time)) return;
    low_ = std::min(low_, time);
    high_ = std::max(high_, time);
  }
  double Low() const { return low_; }
  double High() const { return high_; }

  // A bar of `fill` from start to end, `width` columns between its
  // brackets; a zero-length span shows as '|'.
  std::string Bar(double start, double end, char fill, int width) const {
    std::string bar(static_cast<size_t>(width), ' ');
    // A row without usable times keeps an empty bar of full width, so the brackets still line up.
    if (!std::isfinite(start) || !std::isfinite(end)) return "[" + bar + "]";
    // Columns run from `first` up to but not including `last`. On a scale of 0 to 58 with 40
    // columns, a row from 29 to 58 gives 20 and 40 and fills columns 20 to 39.
    const int first = Column(start, width);
    int last = Column(end, width);
    // Rounding can put both ends of a short span on one column. On a scale of 0 to 100 with 40
    // columns, 10 to 10.5 gives 4 and 4; moving the end to 5 draws one fill character instead of
    // the mark for a zero-length span.
    if (end > start && last <= first) last = first + 1;
    if (last <= first) {
      // A point at the scale's upper end lands on column `width`, one past the text, and is pulled
      // back to the last one.
      bar[static_cast<size_t>(std::min(first, width - 1))] = '|';
    } else {
      for (int column = first; column < last && column < width; ++column) {
        bar[static_cast<size_t>(column)] = fill;
      }
    }
    return "[" + bar + "]";
  }

 private:
  int Column(double time, int width) const {
    const double span = high_ - low_;
    // Happens when nothing but zero was included; avoids dividing by zero.
    if (span <= 0.0) return 0;
    const double position = (time - low_) / span * width;
    // The result may equal `width`, because it is also used as an exclusive end.
    return std::clamp(static_cast<int>(std::lround(position)), 0, width);
  }

  // Both limits start at 0, so the scale contains time 0 even when all rows begin later.
  double low_ = 0.0;
  double high_ = 0.0;
};

// The common form into which solve rows, wraps, path items and happy path activities are brought,
// so that WriteLines can lay them all out alike.
struct TableLine {
  std::string name;
  double start = 0.0;
  double end = 0.0;
  std::string kind;
  std::string drivenBy;  // what set the start (solve rows only)
  std::string slack;
  char fill = '#';
};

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
    // The cut text may be narrower than asked, so it is padded again to keep the next column in
    // place.
    return cut + std::string(static_cast<size_t>(std::max(0, width - TextWidth(cut))), ' ');
  }
  return text + std::string(static_cast<size_t>(width - columns), ' ');
}

std::string Padded(const std::string& text, int width) {
  return Padded(text, TextWidth(text), width);
}

// `text` right-aligned in `width` columns.
std::string RightAligned(const std::string& text, int width) {
  // Does not cut: a text wider than the column pushes the rest of its line to the right.
  // WriteLines prevents this by measuring all texts first.
  return std::string(static_cast<size_t>(std::max(0, width - TextWidth(text))), ' ') + text;
}

// Which columns a table has: KIND only where some line has a kind, DRIVEN
// BY and SLACK on the solve's table.
struct TableColumns {
  bool kind = false;
  bool driven = false;
};

// After a failed solve the times are not the solve's: they show as "-" and
// no bars are drawn. The table fits the layout's width: the bar gives way
// first (down to kMinBarWidth), then the names and the DRIVEN BY texts
// share what is left, each cut with "..." past its share.
void WriteLines(std::ostream& out, const std::string& heading, const std::vector<TableLine>& lines,
                const BarScale& scale, bool solved, TableColumns columns,
                const TableLayout& layout) {
  // A first pass formats and measures everything, since the column widths must be known before the
  // heading goes out; the second pass prints the stored texts.
  std::vector<LineTexts> texts(lines.size());
  int widest = std::max(TextWidth(heading), 4);
  int startWidth = TextWidth("START");
  int endWidth = TextWidth("END");
  int durationWidth = TextWidth("DURATION");
  int drivenNeeds = TextWidth("DRIVEN BY");
  int slackWidth = TextWidth("SLACK");
  for (size_t index = 0; index < lines.size(); ++index) {
    const TableLine& line = lines[index];
    LineTexts& text = texts[index];
    text.nameColumns = TextWidth(line.name);
    widest = std::max(widest, text.nameColumns);
    text.start = solved ? FormatShort(line.start) : "-";
    text.end = solved ? FormatShort(line.end) : "-";
    text.duration = solved ? FormatShort(line.end - line.start) : "-";
    startWidth = std::max(startWidth, TextWidth(text.start));
    endWidth = std::max(endWidth, TextWidth(text.end));
    durationWidth = std::max(durationWidth, TextWidth(text.duration));
    drivenNeeds = std::max(drivenNeeds, TextWidth(line.drivenBy));
    slackWidth = std::max(slackWidth, TextWidth(line.slack));
  }
  // Takes the hidden column out of the width calculation, where its heading would still count.
  if (!columns.driven) drivenNeeds = 0;
  int nameWidth = widest;
  int drivenWidth = drivenNeeds;
  int barWidth = kBarWidth;
  if (!layout.wide) {
    // Adds up what cannot shrink: 6 for the two-space gaps before START, END and DURATION, the
    // gaps of the optional columns, and 4 for the bar's gap and two brackets. With number columns
    // of 5, 3 and 8, a SLACK of 5, no KIND and a solved table, this is 16 + 6 + 9 + 4 = 35. It
    // must follow any change to the separators printed below.
    const int fixed = startWidth + endWidth + durationWidth + 6 +
                      (columns.kind ? kKindWidth + 2 : 0) +
                      (columns.driven ? 2 + slackWidth + 2 : 0) + (solved ? 4 : 0);
    const int room = layout.width - fixed;
    // Continuing with a layout width of 100, the room is 65 and 49 columns remain for texts once
    // the smallest bar is set aside.
    const int textRoom = std::max(0, room - (solved ? kMinBarWidth : 0));
    if (nameWidth + drivenWidth > textRoom) {
      // The names keep at least 55% of the room (a row is found by its
      // name), DRIVEN BY the rest, or each what it needs when that is
      // less; the other takes what is left.
      const int drivenShare = textRoom * 45 / 100;
      // With 49 columns the DRIVEN BY share is 22. Needs of 40 for names and 15 for DRIVEN BY give
      // 34 and 15; needs of 20 and 40 give 20 and 29; needs of 40 and 40 give 27 and 22.
      if (drivenWidth <= drivenShare) {
        nameWidth = textRoom - drivenWidth;
      } else if (nameWidth <= textRoom - drivenShare) {
        drivenWidth = textRoom - nameWidth;
      } else {
        nameWidth = textRoom - drivenShare;
        drivenWidth = drivenShare;
      }
    }
    // The headings stay whole even if that exceeds the share, so a very narrow layout can still
    // produce lines wider than asked.
    nameWidth = std::max({nameWidth, TextWidth(heading), 4});
    if (columns.driven) drivenWidth = std::max(drivenWidth, TextWidth("DRIVEN BY"));
    // The bar takes what the texts leave, within its limits: a room of 65 with 20 for names and 15
    // for DRIVEN BY gives 30 columns.
    barWidth = std::clamp(room - nameWidth - drivenWidth, kMinBarWidth, kBarWidth);
  }

  // The scale's limits stand above the bar's two ends, hence the 2 for the brackets. With "0" and
  // "58" over 40 columns, 39 spaces go between them; at least one is kept if the numbers are too
  // long.
  std::string axis = FormatShort(scale.Low());
  const std::string axisEnd = FormatShort(scale.High());
  axis += std::string(
      static_cast<size_t>(std::max(1, barWidth + 2 - TextWidth(axis) - TextWidth(axisEnd))), ' ');
  axis += axisEnd;
  std::string heads = Padded(heading, nameWidth) + "  " + RightAligned("START", startWidth) + "  " +
                      RightAligned("END", endWidth) + "  " +
                      RightAligned("DURATION", durationWidth);
  if (columns.kind) heads += "  " + Padded("KIND", kKindWidth);
  if (columns.driven) {
    heads += "  " + Padded("DRIVEN BY", drivenWidth) + "  " + RightAligned("SLACK", slackWidth);
  }
  if (solved) heads += "  " + axis;
  out << heads << "\n";
  for (size_t index = 0; index < lines.size(); ++index) {
    const TableLine& line = lines[index];
    const LineTexts& text = texts[index];
    out << Padded(line.name, text.nameColumns, nameWidth) << "  "
        << RightAligned(text.start, startWidth) << "  " << RightAligned(text.end, endWidth) << "  "
        << RightAligned(text.duration, durationWidth);
    if (columns.kind) out << "  " << Padded(line.kind, kKindWidth);
    if (columns.driven) {
      out << "  " << Padded(line.drivenBy, drivenWidth) << "  "
          << RightAligned(line.slack, slackWidth);
    }
    if (solved) out << "  " << scale.Bar(line.start, line.end, line.fill, barWidth);
    out << "\n";
  }
}

// The engine's message keeps the line breaks that separate its reports.
// A failed solve says so, with the engine's reason.
void WriteOutcome(std::ostream& out, HRESULT result, const std::string& message) {
  // Uses the same test as the callers pass to WriteLines as `solved`, so dashes in the table and
  // "not solved" below it appear together.
  if (SolveFailed(result, message)) {
    out << "not solved: " << (message.empty() ? "the solve failed" : PrintableLines(message))
        << "\n";
  } else {
    out << "message: (none)\n";
  }
  out << "result: " << FormatResult(result) << "\n";
}

}  // namespace

// A chosen configuration is named; without one, "all configurations" appears just when the model
// has some. `extra` is appended as it stands and must bring its own leading comma.
std::string HeaderLine(const ModelLabel& model, const std::string& what, const std::string& extra) {
  std::string text = "pprsolve: ";
  if (!model.name.empty()) text += "\"" + PrintableText(model.name) + "\", ";
  text += what;
  if (!model.configuration.empty()) {
    text += ", configuration \"" + PrintableText(model.configuration) + "\"";
  } else if (!model.configurations.empty()) {
    text += ", all configurations";
  }
  text += model.timeUnit.empty() ? ", times without a unit (no timeUnit)"
                                 : ", times in " + PrintableText(model.timeUnit);
  return text + extra;
}

std::string TimeTypeText(int timeType) {
  // Type 1 goes unmentioned, so the header stays short unless another type was used.
  return timeType == 1 ? "" : ", time type " + std::to_string(timeType);
}

// Flattens each report row into its own line, followed by its wraps and then its path items, and
// widens the scale by all their times. Drawing has to wait until all lines are collected, because
// the bars share one scale.
void WriteSolveTable(std::ostream& out, const SolveReport& report, const TableLayout& layout) {
  BarScale scale;
  std::vector<TableLine> lines;
  for (const GanttRow& row : report.rows) {
    const std::string indent(static_cast<size_t>(2 * row.Depth()), ' ');
    TableLine line;
    line.name = indent + PrintableText(row.name) + (row.segment ? " (segment)" : "");
    line.start = row.start;
    line.end = row.end;
    // A negative kind stands for a row that has none; its empty text also counts when deciding on
    // the KIND column below.
    line.kind = row.segmentKind >= 0 ? SegmentKindName(row.segmentKind) : "";
    // The system test comes first, so a row with both flags is drawn as a system.
    line.fill = row.system ? '=' : (row.segment ? '+' : '#');
    line.drivenBy = PrintableText(DrivenByText(row.drivenBy));
    // A negative slack means that there is no value, not a delay. The critical mark is added after
    // it, so such a row can read "- *".
    line.slack = row.slack < 0.0 ? "-" : SlackText(row.slack);
    if (row.critical) line.slack += " *";
    scale.Include(row.start);
    scale.Include(row.end);
    lines.push_back(line);
    for (size_t index = 0; index < row.wraps.size(); ++index) {
      const WrapSegment& wrap = row.wraps[index];
      TableLine wrapLine;
      // The number counts the wraps listed here, while the total comes from the row's own
      // wrapCount, not from the size of the list.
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
      // Items leave kind, driver and slack empty, so those cells are blank.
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
  std::string extra = TimeTypeText(report.timeType);
  // Mentioned only when the solve ran with another proxy type than the model's own.
  if (report.proxyType != report.modelProxyType) {
    extra += ", proxy type " + std::to_string(report.proxyType);
  }
  out << HeaderLine(report.model, std::string(ModeName(report.mode)) + " view", extra) << "\n";
  TableColumns columns;
  columns.driven = true;
  columns.kind = std::any_of(lines.begin(), lines.end(),
                             [](const TableLine& line) { return !line.kind.empty(); });
  WriteLines(out, "ROW", lines, scale, !SolveFailed(report.result, report.message), columns,
             layout);
  WriteOutcome(out, report.result, report.message);
}

void WriteHappyPathTable(std::ostream& out, const HappyPathReport& report,
                         const TableLayout& layout) {
  BarScale scale;
  std::vector<TableLine> lines;
  for (const ObjectTimes& activity : report.activities) {
    TableLine line;
    line.name = PrintableText(activity.name.empty() ? activity.id : activity.name);
    line.start = activity.start;
    line.end = activity.end;
    scale.Include(activity.start);
    scale.Include(activity.end);
    lines.push_back(line);
  }
  out << HeaderLine(report.model, "happy path", TimeTypeText(report.timeType)) << "\n";
  // The empty braces switch off KIND, DRIVEN BY and SLACK, since activities carry no such texts.
  WriteLines(out, "ACTIVITY", lines, scale, !SolveFailed(report.result, report.message), {},
             layout);
  WriteOutcome(out, report.result, report.message);
}

// Lays out a grid of activities by configurations in two passes, first building the cells and
// widths, then printing. It draws no bars and does not use the layout's width: a layout that is
// not wide merely caps the names and titles.
void WriteConfigsTable(std::ostream& out, const ConfigsReport& report, const TableLayout& layout) {
  size_t columns = report.configurations.size();
  // A record may hold more times than there are configuration names; the extra columns are then
  // titled by position, such as "#3" for the third.
  for (const ConfigRecord& record : report.records)
    columns = std::max(columns, record.times.size());
  auto columnName = [&report](size_t index) {
    return index < report.configurations.size() ? PrintableText(report.configurations[index])
                                                : "#" + std::to_string(index + 1);
  };
  // Rows by name, as the solve table shows them; `why` and the JSON take ids.
  std::vector<std::string> ids;
  ids.reserve(report.records.size());
  // The width of the heading "ACTIVITY".
  int idWidth = 8;
  for (const ConfigRecord& record : report.records) {
    ids.push_back(PrintableText(record.name.empty() ? record.id : record.name));
    idWidth = std::max(idWidth, TextWidth(ids.back()));
  }
  if (!layout.wide) idWidth = std::min(idWidth, kMaxNameWidth);
  std::vector<int> widths(columns, 11);
  std::vector<std::vector<std::string>> cells;
  for (const ConfigRecord& record : report.records) {
    std::vector<std::string> cellTexts;
    for (size_t index = 0; index < columns; ++index) {
      std::string text;
      // Three cases stay apart: a blank cell for a record with no entry for this column, "not
      // built" where the configuration lacks the activity, and "-" where it is built but has no
      // solved times.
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
    const int nameColumns = TextWidth(columnName(index));
    widths[index] =
        std::max(widths[index], layout.wide ? nameColumns : std::min(nameColumns, kMaxNameWidth));
  }
  const auto padded = [](const std::string& text, int width) { return Padded(text, width); };

  // Its columns are the configurations: "all configurations" would only
  // repeat them. With --config the one chosen is named.
  ModelLabel label = report.model;
  if (label.configuration.empty()) label.configurations.clear();
  out << HeaderLine(label, "happy path of each configuration",
                    TimeTypeText(report.timeType) +
                        (report.sequence ? ", child operations sequenced by premise" : ""))
      << "\n";
  out << padded("ACTIVITY", idWidth);
  for (size_t index = 0; index < columns; ++index) {
    out << "  " << padded(columnName(index), widths[index]);
  }
  out << "\n";
  for (size_t row = 0; row < report.records.size(); ++row) {
    // `ids` and `cells` were filled in the order of the records, so one row index serves both.
    out << padded(ids[row], idWidth);
    for (size_t index = 0; index < columns; ++index) {
      out << "  " << padded(cells[row][index], widths[index]);
    }
    out << "\n";
  }
  WriteOutcome(out, report.result, report.message);
}

// The short forms use a default TableLayout for callers that do not choose a width.
void WriteSolveTable(std::ostream& out, const SolveReport& report) {
  WriteSolveTable(out, report, TableLayout());
}

void WriteHappyPathTable(std::ostream& out, const HappyPathReport& report) {
  WriteHappyPathTable(out, report, TableLayout());
}

void WriteConfigsTable(std::ostream& out, const ConfigsReport& report) {
  WriteConfigsTable(out, report, TableLayout());
}

}  // namespace pprsolve
