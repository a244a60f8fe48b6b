// Charts of the happy path and of the configurations: their records laid out
// as Gantt rows in the model's tree and drawn by the Gantt chart.

#include "charts/ReportCharts.h"

#include <algorithm>
#include <utility>

#include "charts/GanttChart.h"
#include "read/ConfigsReport.h"
#include "read/GanttRows.h"
#include "read/HappyPathReport.h"
#include "read/SolveReport.h"
namespace pprsolve {

namespace {

// Rows of the model's tree from records in depth-first order, each with its
// depth: a row's parent is the nearest row above it one level up. Depths
// that jump (a level left out) are brought to one below that parent.
class TreeRows {
 public:
  explicit TreeRows(std::vector<GanttRow>& rows) : rows_(rows) {}

  GanttRow& Add(const std::string& object, const std::string& name, int depth, bool system) {
    depth = std::max(depth, 0);
    while (!open_.empty() && open_.back().second >= depth) open_.pop_back();
    GanttRow row;
    row.object = object;
    row.name = name;
    row.parent = open_.empty() ? kNoRow : open_.back().first;
    row.depth = row.parent == kNoRow ? 0 : rows_[row.parent].depth + 1;
    row.system = system;
    open_.emplace_back(rows_.size(), depth);
    rows_.push_back(std::move(row));
    return rows_.back();
  }

 private:
  std::vector<GanttRow>& rows_;
  // The rows the next one may be shown under, with their depths as given.
  std::vector<std::pair<size_t, int>> open_;
};

SolveReport ChartReport(const ModelLabel& model, int timeType, HRESULT result,
                        const std::string& message) {
  SolveReport chart;
  chart.model = model;
  chart.timeType = timeType;
  chart.result = result;
  chart.message = message;
  return chart;
}

// The configurations a record is built in, named after its name when it is
// not built in every one: "Roof rails (Estate only)", "Trim (2 of 3)".
std::string NameWithVariants(const ConfigRecord& record,
                             const std::vector<std::string>& configurations) {
  std::vector<std::string> builtIn;
  for (size_t configuration = 0; configuration < configurations.size(); ++configuration) {
    if (record.BuiltIn(configuration)) builtIn.push_back(configurations[configuration]);
  }
  if (builtIn.size() == configurations.size() || configurations.size() < 2) return record.name;
  if (builtIn.empty()) return record.name + " (in none)";
  if (builtIn.size() == 1) return record.name + " (" + builtIn[0] + " only)";
  return record.name + " (" + std::to_string(builtIn.size()) + " of " +
         std::to_string(configurations.size()) + ")";
}

}  // namespace

std::string RenderHappyPathSvg(const HappyPathReport& report) {
  SolveReport chart = ChartReport(report.model, report.timeType, report.result, report.message);
  TreeRows tree(chart.rows);
  for (const ObjectTimes& activity : report.activities) {
    GanttRow& row = tree.Add(activity.id, activity.name, activity.depth, activity.system);
    row.start = activity.start;
    row.end = activity.end;
  }
  return RenderGanttSvg(chart,
                        {"happy-path", "the happy path, the main flow of the process", false, {}});
}

std::string RenderConfigsSvg(const ConfigsReport& report) {
  SolveReport chart = ChartReport(report.model, report.timeType, report.result, report.message);
  // Its bands are the configurations: the title need not say "all".
  chart.model.configurations.clear();
  // One row per object, one band of it per configuration: the variants
  // side by side on the same rows.
  TreeRows tree(chart.rows);
  for (const ConfigRecord& record : report.records) {
    GanttRow& row = tree.Add(record.id, NameWithVariants(record, report.configurations),
                             record.depth, record.system);
    bool first = true;
    for (size_t configuration = 0; configuration < report.configurations.size(); ++configuration) {
      ConfigurationBand band;
      band.built = configuration < record.times.size() && record.BuiltIn(configuration);
      if (band.built) {
        band.start = record.times[configuration].first;
        band.end = record.times[configuration].second;
        row.start = first ? band.start : std::min(row.start, band.start);
        row.end = first ? band.end : std::max(row.end, band.end);
        first = false;
      }
      row.bands.push_back(band);
    }
  }
  const ChartView view{"configurations",
                       "the happy path of each configuration, one band per configuration", false,
                       report.configurations};
  return RenderGanttSvg(chart, view);
}

}  // namespace pprsolve
