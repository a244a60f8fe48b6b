/*
 * Builds the views of the HTML page, each a report with its rows and warnings, tagged with a view
 * name and a configuration. The solve-mode and happy-path views first read the configuration names
 * from one model, then load and solve another for each view, reading the warnings before the
 * solve. The configurations views start from a report already solved and split it by
 * configuration. Happy-path and configurations views get their row tree from the model outline,
 * while the solve modes keep the rows their solve built.
 */
#include "commands/HtmlViews.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "PlantModel.h"
#include "analysis/ModelCheck.h"
#include "analysis/SolveExplanation.h"
#include "commands/ViewSolves.h"
#include "read/ModelOutline.h"

namespace pprsolve {

namespace {

// "" (every occurrence shown) and then each configuration of the model.
std::vector<std::string> ConfigurationChoices(const ppr_host::PlantModel& model) {
  // The empty name comes first, so a model without configurations still gets one view.
  std::vector<std::string> choices{""};
  for (const std::string& name : model.ConfigurationNames()) choices.push_back(name);
  return choices;
}

// An empty `config` leaves the model as loaded, with no configuration selected.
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

// The timed objects as a tree: in the outline's order, each under the
// nearest object above it that has times, systems marked as such; objects
// the outline does not hold last, under the first row.
std::vector<GanttRow> OutlineRows(const ModelOutline& outline,
                                  const std::vector<ObjectTimes>& times) {
  // Holds pointers into `times`, which outlives the map. If an id occurs twice, the first entry
  // wins.
  std::unordered_map<std::string, const ObjectTimes*> timed;
  for (const ObjectTimes& entry : times) timed.emplace(entry.id, &entry);
  std::vector<GanttRow> rows;
  // Stays kNoRow for a node that gets no row, which tells the search below to go on climbing.
  std::vector<size_t> rowOfNode(outline.nodes.size(), kNoRow);
  std::unordered_set<std::string> placed;
  auto add = [&rows, &placed](const ObjectTimes& entry, size_t parent, bool system) {
    GanttRow row;
    row.object = entry.id;
    row.name = entry.name;
    row.parent = parent;
    // The parent's row must already be in `rows`, since its depth is read from there.
    row.depth = parent == kNoRow ? 0 : rows[parent].depth + 1;
    row.system = system;
    row.start = entry.start;
    row.end = entry.end;
    rows.push_back(std::move(row));
    placed.insert(entry.id);
  };
  for (size_t node = 0; node < outline.nodes.size(); ++node) {
    const OutlineNode& outlineNode = outline.nodes[node];
    size_t parent = kNoRow;
    // Climbs until an ancestor with a row is found or the fathers end. With A timed, B under A
    // untimed and C under B timed, C passes B, finds A in row 0 and gets parent 0 and depth 1.
    // This relies on fathers coming before their children in the outline.
    for (int above = outlineNode.father; above >= 0 && parent == kNoRow;
         above = outline.nodes[static_cast<size_t>(above)].father) {
      parent = rowOfNode[static_cast<size_t>(above)];
    }
    auto entry = timed.find(outlineNode.id);
    // An object that occurs at several nodes gets one row, at the first of them.
    if (entry == timed.end() || placed.count(outlineNode.id) > 0) continue;
    // A further timed node with no timed ancestor goes under row 0, so the tree keeps a single top
    // row.
    if (parent == kNoRow && !rows.empty()) parent = 0;
    rowOfNode[node] = rows.size();
    add(*entry->second, parent, outlineNode.system);
  }
  for (const ObjectTimes& entry : times) {
    // `rows` is tested anew for each entry: when the outline placed nothing, the first entry left
    // over becomes the top row and the rest go under it.
    if (placed.count(entry.id) == 0) add(entry, rows.empty() ? kNoRow : 0, false);
  }
  return rows;
}

}  // namespace

// The cost grows with the configurations: two of them make three choices, and with four modes that
// is twelve loads and twelve solves.
void AddEverySolveView(const std::string& modelPath, int timeType, int proxyType, GanttPage& page) {
  std::vector<std::string> configs;
  {
    // This model serves only to read the names; the block releases it before the solves begin.
    const std::unique_ptr<ppr_host::PlantModel> model = ppr_host::PlantModel::LoadFile(modelPath);
    configs = ConfigurationChoices(*model);
  }
  for (const std::string& config : configs) {
    // In the order of the library's mode values, as the page lists them.
    for (ViewMode mode : {ViewMode::kClassic, ViewMode::kSystemZero, ViewMode::kProductFlow,
                          ViewMode::kSystemZeroWrap}) {
      const std::unique_ptr<ppr_host::PlantModel> model = LoadShowing(modelPath, config);
      const int rowsType = proxyType != 0 ? proxyType : model->ProxyType();
      HtmlGanttView view{ModeName(mode), config, {}};
      std::vector<ModelWarning> warnings = WarningsOf(*model, timeType, ModeName(mode));
      view.report = RunSolve(*model, mode, timeType, rowsType);
      view.report.warnings = std::move(warnings);
      // Needs the rows that RunSolve has just built and the model they were solved on, so it runs
      // before the model goes out of scope.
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
    // One outline, read before the solve, serves both the checks and the row tree.
    const ModelOutline outline = ReadModelOutline(*model, timeType, false);
    std::vector<ModelWarning> warnings = CheckModel(outline, "happy-path");
    const HappyPathReport path = RunHappyPath(*model, timeType);
    HtmlGanttView view{"happy-path", config, {}};
    view.report.model = path.model;
    view.report.timeType = timeType;
    view.report.result = path.result;
    view.report.message = path.message;
    view.report.warnings = std::move(warnings);
    std::vector<ObjectTimes> times;
    for (const ObjectTimes& activity : path.activities) times.push_back(activity);
    // A failed solve leaves no activities and so no rows, but the view still carries the result
    // and message. The depths are worked out afresh from the outline.
    view.report.rows = OutlineRows(outline, times);
    page.Add(view);
  }
}

// All views share the result, message and warnings of the one solve; only their rows differ.
void AddConfigurationViews(const ppr_host::PlantModel& model, const ConfigsReport& report,
                           GanttPage& page) {
  const ModelOutline outline = ReadModelOutline(model, report.timeType, false);
  for (size_t configuration = 0; configuration < report.configurations.size(); ++configuration) {
    HtmlGanttView view{"configurations", report.configurations[configuration], {}};
    view.report.model = report.model;
    view.report.timeType = report.timeType;
    view.report.result = report.result;
    view.report.message = report.message;
    view.report.warnings = report.warnings;
    std::vector<ObjectTimes> times;
    for (const ConfigRecord& record : report.records) {
      // A record may hold fewer times than there are configurations, or none when reading them
      // failed, so the index is checked first. Times recorded for an object that is not built in
      // this configuration are dropped.
      if (configuration >= record.times.size() || !record.BuiltIn(configuration)) continue;
      times.push_back({record.id, record.name, record.times[configuration].first,
                       record.times[configuration].second});
    }
    view.report.rows = OutlineRows(outline, times);
    page.Add(view);
  }
}

}  // namespace pprsolve
