// Charts of the happy path and of the configurations: their records laid out
// as Gantt rows and drawn by the Gantt chart.

#include "charts/ReportCharts.h"

#include "charts/GanttChart.h"
#include "read/ConfigsReport.h"
#include "read/GanttRows.h"
#include "read/HappyPathReport.h"
#include "read/SolveReport.h"
namespace pprsolve {

namespace {

GanttRow ChartRow(const std::string& object, const std::string& name, size_t parent, double start,
                  double end) {
  GanttRow row;
  row.object = object;
  row.name = name;
  row.parent = parent;
  row.depth = parent == kNoRow ? 0 : 1;
  row.start = start;
  row.end = end;
  return row;
}

SolveReport ChartReport(const ModelLabel& model, int timeType, HRESULT result,
                        const std::string& message) {
  SolveReport chart;
  chart.model = model;
  chart.timeType = timeType;
  chart.result = result;
  chart.message = message;
  return chart;
}

}  // namespace

std::string RenderHappyPathSvg(const HappyPathReport& report) {
  SolveReport chart = ChartReport(report.model, report.timeType, report.result, report.message);
  // The root first, the activities below it.
  for (size_t index = 0; index < report.activities.size(); ++index) {
    const ObjectTimes& activity = report.activities[index];
    chart.rows.push_back(ChartRow(activity.id, activity.name, index == 0 ? kNoRow : 0,
                                  activity.start, activity.end));
    chart.rows.back().system = index == 0;
  }
  return RenderGanttSvg(chart, {"happy-path", "the happy path, the main flow of the process"});
}

std::string RenderConfigsSvg(const ConfigsReport& report) {
  SolveReport chart = ChartReport(report.model, report.timeType, report.result, report.message);
  // One band per configuration: a row spanning the root's record there,
  // then the objects built in it; the root's record is the band itself.
  for (size_t configuration = 0; configuration < report.configurations.size(); ++configuration) {
    const size_t band = chart.rows.size();
    chart.rows.push_back(ChartRow(report.configurations[configuration],
                                  "configuration " + report.configurations[configuration], kNoRow,
                                  0.0, 0.0));
    chart.rows[band].system = true;
    bool first = true;
    for (const ConfigRecord& record : report.records) {
      if (configuration >= record.times.size() || !record.BuiltIn(configuration)) continue;
      const auto& times = record.times[configuration];
      if (first) {
        chart.rows[band].start = times.first;
        chart.rows[band].end = times.second;
        first = false;
        continue;
      }
      chart.rows.push_back(ChartRow(record.id, record.name, band, times.first, times.second));
    }
  }
  return RenderGanttSvg(chart, {"configurations", "the happy path of every configuration"});
}

}  // namespace pprsolve
