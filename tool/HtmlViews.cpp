/*
 * Fills an HTML page with solved views, adding each one as soon as it is ready. The solve and
 * happy path variants load the model once to list its configurations and then afresh for each
 * view, because a solve leaves changes on the host's rows. The configurations variant works from a
 * finished report and loads nothing. Where rows are built here by hand, the root is row 0 and the
 * others hang directly below it.
 */
#include "HtmlViews.h"

#include <memory>

#include "Commands.h"
#include "ModelCheck.h"
#include "ModelOutline.h"
#include "PlantModel.h"
#include "SolveExplanation.h"

namespace pprsolve {

namespace {

// "" (every occurrence shown) and then each configuration of the model.
std::vector<std::string> ConfigurationChoices(const ppr_host::PlantModel& model) {
  std::vector<std::string> choices{""};
  for (const std::string& name : model.ConfigurationNames()) choices.push_back(name);
  return choices;
}

std::unique_ptr<ppr_host::PlantModel> LoadShowing(const std::string& modelPath,
                                                  const std::string& config) {
  std::unique_ptr<ppr_host::PlantModel> model = ppr_host::PlantModel::LoadFile(modelPath);
  if (!config.empty()) model->SelectConfiguration(config);
  return model;
}

// The warnings of `view`, read before the solve changes what the host's
// links show.
std::vector<ModelWarning> WarningsOf(const ppr_host::PlantModel& model, int timeType,
                                     const std::string& view) {
  return CheckModel(ReadModelOutline(model, timeType, ChecksReadDriftTargets(view)), view);
}

}  // namespace

void AddEverySolveView(const std::string& modelPath, int timeType, int proxyType, GanttPage& page) {
  std::vector<std::string> configs;
  {
    // Loaded just to read the names; the block releases it before the first view's model is
    // loaded, so the two are not held in memory together.
    const std::unique_ptr<ppr_host::PlantModel> model = ppr_host::PlantModel::LoadFile(modelPath);
    configs = ConfigurationChoices(*model);
  }
  for (const std::string& config : configs) {
    // Two configurations make three choices, so with four modes this loop loads and solves twelve
    // times.
    for (const std::string& mode : SolveModeNames()) {
      const std::unique_ptr<ppr_host::PlantModel> model = LoadShowing(modelPath, config);
      const int rowsType = proxyType != 0 ? proxyType : model->ProxyType();
      HtmlGanttView view{mode, config, {}};
      // Taken before RunSolve and put into the report afterwards, since assigning the solve's
      // result replaces the whole report, warnings included.
      std::vector<ModelWarning> warnings = WarningsOf(*model, timeType, mode);
      view.report = RunSolve(*model, mode, timeType, rowsType);
      view.report.warnings = std::move(warnings);
      ReadRowDependencies(*model, rowsType, view.report.rows);
      page.Add(view);
    }
  }
}

void AddHappyPathViews(const std::string& modelPath, int timeType, GanttPage& page) {
  std::vector<std::string> configs;
  {
    const std::unique_ptr<ppr_host::PlantModel> model = ppr_host::PlantModel::LoadFile(modelPath);
    configs = ConfigurationChoices(*model);
  }
  for (const std::string& config : configs) {
    const std::unique_ptr<ppr_host::PlantModel> model = LoadShowing(modelPath, config);
    std::vector<ModelWarning> warnings = WarningsOf(*model, timeType, "happy-path");
    const HappyPathReport path = RunHappyPath(*model, timeType);
    HtmlGanttView view{"happy-path", config, {}};
    view.report.model = path.model;
    view.report.mode = "happy-path";
    view.report.timeType = timeType;
    view.report.result = path.result;
    view.report.message = path.message;
    view.report.warnings = std::move(warnings);
    // The root first, the activities below it, as the SVG chart shows them.
    for (size_t index = 0; index < path.activities.size(); ++index) {
      GanttRow row;
      row.object = path.activities[index].id;
      row.name = path.activities[index].name;
      // Activity 0 is the root and has no parent; the others all name row 0, so the chart is two
      // levels deep.
      row.parent = index == 0 ? kNoRow : 0;
      row.depth = index == 0 ? 0 : 1;
      row.system = index == 0;
      row.start = path.activities[index].start;
      row.end = path.activities[index].end;
      view.report.rows.push_back(std::move(row));
    }
    page.Add(view);
  }
}

void AddConfigurationViews(const ConfigsReport& report, GanttPage& page) {
  for (size_t configuration = 0; configuration < report.configurations.size(); ++configuration) {
    HtmlGanttView view{"configurations", report.configurations[configuration], {}};
    view.report.model = report.model;
    view.report.mode = "configurations";
    view.report.timeType = report.timeType;
    view.report.result = report.result;
    view.report.message = report.message;
    view.report.warnings = report.warnings;
    for (const ConfigRecord& record : report.records) {
      // Skips an object that has no times for this configuration or is not built in it. The size
      // test also guards the two reads of `record.times` below.
      if (configuration >= record.times.size() || !record.BuiltIn(configuration)) continue;
      GanttRow row;
      row.object = record.id;
      row.name = record.name;
      // The first record kept becomes row 0 and the parent of the rest, so this must be read
      // before the push_back below.
      const bool root = view.report.rows.empty();
      row.parent = root ? kNoRow : 0;
      row.depth = root ? 0 : 1;
      row.system = root;
      row.start = record.times[configuration].first;
      row.end = record.times[configuration].second;
      view.report.rows.push_back(std::move(row));
    }
    page.Add(view);
  }
}

}  // namespace pprsolve
