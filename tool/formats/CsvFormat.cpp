// CSV output: a header line, then one line per row; exact numbers.

#include "formats/CsvFormat.h"

#include "read/ConfigsReport.h"
#include "read/GanttRows.h"
#include "read/HappyPathReport.h"
#include "read/SolveReport.h"
#include "support/Text.h"
namespace pprsolve {

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char character : text) {
    if (character == '"') quoted += '"';
    quoted += character;
  }
  return quoted + "\"";
}

namespace {

// The object ids of the display path of row `index`, joined with '/'.
std::string JoinPath(const std::vector<GanttRow>& rows, size_t index, std::vector<size_t>& path) {
  DisplayPath(rows, index, path);
  std::string joined;
  for (size_t at : path) {
    if (at != path.front()) joined += '/';
    joined += rows[at].object;
  }
  return joined;
}

const char* SolvedText(HRESULT result, const std::string& message) {
  return SolveFailed(result, message) ? "false" : "true";
}

// The last column of a view of one configuration (--config): its name on
// every line, so that a reader that takes columns by position or by name
// keeps working, and lines of two configurations stay apart when joined.
// Without --config there is no such column.
std::string ConfigurationHeading(const ModelLabel& model) {
  return model.configuration.empty() ? "" : ",configuration";
}
std::string ConfigurationField(const ModelLabel& model) {
  return model.configuration.empty() ? "" : "," + CsvField(model.configuration);
}

// A time of the solve; an empty cell after a failed solve, whose times are
// those the objects held before and no result of it.
std::string TimeCell(bool solved, double value) { return solved ? FormatExact(value) : ""; }

}  // namespace

// The columns up to `critical` are those of the row; `name`, `kindName`
// (the segment kind in words), `line` ("row", or "wrap N/M" for a wrap
// segment on its own line under its row, with the row's path), `solved`,
// `timeUnit`, `fromMoved` and `fromSolved` (for a driver the view moved
// after the solve: which of its times held the row, and its solved value)
// and `linkType` (the kind of what set the start: FS, SS, FF or cycle)
// follow, so that a reader that takes columns by position or by name keeps
// working; with --config, `configuration` last.
void WriteSolveCsv(std::ostream& out, const SolveReport& report) {
  out << "path,start,end,duration,kind,drivenBy,from,family,lag,slack,critical,name,kindName,line,"
         "solved,timeUnit,fromMoved,fromSolved,linkType"
      << ConfigurationHeading(report.model) << "\n";
  const std::string solved = SolvedText(report.result, report.message);
  const bool timed = !SolveFailed(report.result, report.message);
  // The unit, the moved driver's cells, the link's kind and, with --config,
  // the configuration end every line.
  const std::string unit = CsvField(report.model.timeUnit);
  const std::string configuration = ConfigurationField(report.model);
  std::vector<size_t> path;
  for (size_t index = 0; index < report.rows.size(); ++index) {
    const GanttRow& row = report.rows[index];
    const DrivenBy& driven = row.drivenBy;
    const std::string joined = CsvField(JoinPath(report.rows, index, path));
    const std::string name = CsvField(row.name);
    out << joined << "," << TimeCell(timed, row.start) << "," << TimeCell(timed, row.end) << ","
        << TimeCell(timed, row.Duration()) << ","
        << (row.segmentKind >= 0 ? std::to_string(row.segmentKind) : "") << ","
        << CsvField(driven.kind) << "," << CsvField(driven.from) << "," << CsvField(driven.family)
        << "," << (driven.hasLag ? FormatExact(driven.lag) : "") << ","
        << (row.slack < 0.0 ? "" : FormatExact(row.slack)) << ","
        << (driven.kind.empty() ? "" : (row.critical ? "true" : "false")) << "," << name << ","
        << (row.segmentKind >= 0 ? SegmentKindName(row.segmentKind) : "") << ",row," << solved
        << "," << unit << ","
        << (driven.fromMoved ? driven.fromPoint + "," + FormatExact(driven.fromSolvedTime) : ",")
        << "," << CsvField(driven.linkType) << configuration << "\n";
    for (size_t wrap = 0; wrap < row.wraps.size(); ++wrap) {
      const WrapSegment& segment = row.wraps[wrap];
      out << joined << "," << TimeCell(timed, segment.start) << "," << TimeCell(timed, segment.end)
          << "," << TimeCell(timed, segment.end - segment.start) << ",,,,,,,," << name << ","
          << WrapKindName(segment.kind) << ",wrap " << wrap + 1 << "/" << row.wrapCount << ","
          << solved << "," << unit << ",,," << configuration << "\n";
    }
  }
}

void WriteHappyPathCsv(std::ostream& out, const HappyPathReport& report) {
  out << "id,start,end,duration,name,solved,timeUnit" << ConfigurationHeading(report.model) << "\n";
  const std::string solved = SolvedText(report.result, report.message);
  const bool timed = !SolveFailed(report.result, report.message);
  const std::string lineEnd = CsvField(report.model.timeUnit) + ConfigurationField(report.model);
  for (const ObjectTimes& activity : report.activities) {
    out << CsvField(activity.id) << "," << TimeCell(timed, activity.start) << ","
        << TimeCell(timed, activity.end) << "," << TimeCell(timed, activity.end - activity.start)
        << "," << CsvField(activity.name) << "," << solved << "," << lineEnd << "\n";
  }
}

void WriteConfigsCsv(std::ostream& out, const ConfigsReport& report) {
  // An object not built in a configuration has `built` false there; its
  // times are then the engine's times of an object it left out. Every line
  // names its configuration already, also with --config.
  out << "id,configuration,start,end,name,built,solved,timeUnit\n";
  const std::string unit = CsvField(report.model.timeUnit);
  for (const ConfigRecord& record : report.records) {
    for (size_t index = 0; index < record.times.size(); ++index) {
      const std::string configuration = index < report.configurations.size()
                                            ? report.configurations[index]
                                            : std::to_string(index + 1);
      const bool built = record.BuiltIn(index);
      // Each configuration is solved on its own: one may fail, the next not.
      const bool timed = record.SolvedIn(index);
      out << CsvField(record.id) << "," << CsvField(configuration) << ","
          << TimeCell(timed, record.times[index].first) << ","
          << TimeCell(timed, record.times[index].second) << "," << CsvField(record.name) << ","
          << (built ? "true" : "false") << "," << (timed ? "true" : "false") << "," << unit << "\n";
    }
  }
}

}  // namespace pprsolve
