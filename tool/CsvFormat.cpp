// CSV output: a header line, then one line per row; exact numbers.
#include "Formats.h"

namespace pprsolve {

namespace {

// Quotes a field that holds a separator, a quote or a line break.
std::string Field(const std::string& text) {
  // Text with none of these four characters passes unchanged. Otherwise the field is wrapped in
  // quotes and each quote inside it is doubled: 5" pipe becomes "5"" pipe".
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char character : text) {
    if (character == '"') quoted += '"';
    quoted += character;
  }
  return quoted + "\"";
}

// The object ids of the display path of row `index`, joined with '/'.
std::string JoinPath(const std::vector<GanttRow>& rows, size_t index, std::vector<size_t>& path) {
  DisplayPath(rows, index, path);
  std::string joined;
  for (size_t at : path) {
    // `path` holds row indices, and a row occurs once in its own path, so the test is false for
    // the first element alone: rows 0, 2, 5 give two separators.
    if (at != path.front()) joined += '/';
    joined += rows[at].object;
  }
  return joined;
}

}  // namespace

void WriteSolveCsv(std::ostream& out, const SolveReport& report) {
  out << "path,start,end,duration,kind,drivenBy,from,family,lag,slack,critical\n";
  // Declared outside the loop so that its storage can be reused from row to row.
  std::vector<size_t> path;
  for (size_t index = 0; index < report.rows.size(); ++index) {
    const GanttRow& row = report.rows[index];
    const DrivenBy& driven = row.drivenBy;
    // An empty cell marks an absent value: a negative segment kind, no lag, a negative slack, or
    // no driver, in which case `critical` is left blank rather than false.
    out << Field(JoinPath(report.rows, index, path)) << "," << FormatExact(row.start) << ","
        << FormatExact(row.end) << "," << FormatExact(row.Duration()) << ","
        << (row.segmentKind >= 0 ? std::to_string(row.segmentKind) : "") << ","
        << Field(driven.kind) << "," << Field(driven.from) << "," << Field(driven.family) << ","
        << (driven.hasLag ? FormatExact(driven.lag) : "") << ","
        << (row.slack < 0.0 ? "" : FormatExact(row.slack)) << ","
        << (driven.kind.empty() ? "" : (row.critical ? "true" : "false")) << "\n";
  }
}

void WriteHappyPathCsv(std::ostream& out, const HappyPathReport& report) {
  out << "id,start,end,duration\n";
  for (const ObjectTimes& activity : report.activities) {
    // The duration is the difference of the two times, not a duration stored in the model.
    out << Field(activity.id) << "," << FormatExact(activity.start) << ","
        << FormatExact(activity.end) << "," << FormatExact(activity.end - activity.start) << "\n";
  }
}

void WriteConfigsCsv(std::ostream& out, const ConfigsReport& report) {
  out << "id,configuration,start,end\n";
  for (const ConfigRecord& record : report.records) {
    for (size_t index = 0; index < record.times.size(); ++index) {
      // A record may hold more times than there are configuration names; the surplus is numbered
      // from 1, so with two names the third time is labelled 3.
      const std::string configuration = index < report.configurations.size()
                                            ? report.configurations[index]
                                            : std::to_string(index + 1);
      out << Field(record.id) << "," << Field(configuration) << ","
          << FormatExact(record.times[index].first) << ","
          << FormatExact(record.times[index].second) << "\n";
    }
  }
}

}  // namespace pprsolve
