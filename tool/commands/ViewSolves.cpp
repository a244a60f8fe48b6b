#include "commands/ViewSolves.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "PlantModel.h"
#include "TEVIMPConditionalFlowCategory.h"
#include "TEVIMPObject.h"
#include "TEVIMPProcessCodes.h"
#include "TEVIPLMLmOccurrence.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVPPRPlanningSolverViewInfo.h"
#include "TEVPPRPlanningSolverViewServices.h"
#include "ZORHashObject.h"
#include "ZORIPLMNavOccurrence.h"
#include "analysis/SolveExplanation.h"
#include "read/ConfigsReport.h"
#include "read/GanttView.h"
#include "read/HappyPathReport.h"
#include "read/ModelOutline.h"
#include "read/SolveReport.h"
#include "support/PhaseTimes.h"

namespace pprsolve {

namespace {

// The engine appends its message at each solve of one call; a message that
// every configuration's solve repeats is kept once, in the order first met.
std::string DistinctLines(const std::string& message) {
  std::vector<std::string> lines;
  size_t begin = 0;
  while (begin <= message.size()) {
    size_t end = message.find('\n', begin);
    if (end == std::string::npos) end = message.size();
    std::string line = message.substr(begin, end - begin);
    if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
    begin = end + 1;
  }
  std::string joined;
  for (const std::string& line : lines) joined += (joined.empty() ? "" : "\n") + line;
  return joined;
}

void RefuseUnavailable(HRESULT result, const std::string& what) {
  if (result == E_NOTIMPL) {
    throw CommandError(what + " is not available yet (the library answered 0x80004001)");
  }
}

// The happy-path membership test of the library: an occurrence of category
// 2, or of category 0 and process type 6; another timed activity when the
// occurrence behind its Gantt proxy has category 2.
bool OnHappyPath(const ZORBaseUnknown_var& item) {
  ZORIPLMNavOccurrence_var occurrence(item);
  if (occurrence) {
    TEVIMPConditionalFlowCategory_var flow(occurrence);
    if (!flow) return false;
    const int category = flow->GetConditionalFlowCategory();
    if (category == kHappyPathFlowCategory) return true;
    if (category != kNoFlowCategory) return false;
    TEVIMPObject_var process(occurrence);
    int processType = 0;
    return process && SUCCEEDED(process->GetProcessType(processType)) &&
           processType == kCompositeOperationType;
  }
  TEVITimedActivity_var activity(item);
  if (!activity) return false;
  TEVIPPRPlanningGanttProxy_var proxy(activity->GetActivityProxy());
  if (!proxy) return false;
  TEVIMPConditionalFlowCategory_var flow(proxy->GetProxiedObject());
  return flow && flow->GetConditionalFlowCategory() == kHappyPathFlowCategory;
}

// The activities the happy-path model holds, in the order they enter it:
// below the root, each happy-path child of a modelled activity, descending
// while the activity is expandable. An activity enters once, which also ends
// cycles.
void CollectModelled(const TEVITimedActivity_var& activity, std::vector<ZORBaseUnknown_var>& order,
                     std::vector<int>& depths, int depth,
                     std::unordered_set<ZORBaseUnknown*>& modelled) {
  ZORListValZORBaseUnknown_var children = activity->GetChildActivities();
  for (int position = 1; position <= children.Size(); ++position) {
    if (!OnHappyPath(children[position])) continue;
    TEVITimedActivity_var child(children[position]);
    if (!child || !modelled.insert(child.Identity()).second) continue;
    order.push_back(children[position]);
    depths.push_back(depth + 1);
    if (child->IsExpandable()) CollectModelled(child, order, depths, depth + 1, modelled);
  }
}

ModelLabel LabelOf(const ppr_host::PlantModel& model) {
  ModelLabel label;
  label.name = model.Name();
  label.timeUnit = model.TimeUnit();
  label.configuration = model.SelectedConfiguration();
  label.configurations = model.ConfigurationNames();
  return label;
}

}  // namespace

namespace {

// ViewMode has the library's values.
TEVPPRPlanningSolverViewServices::PPRPlanningSolveView ModeValue(ViewMode mode) {
  return static_cast<TEVPPRPlanningSolverViewServices::PPRPlanningSolveView>(mode);
}

// Slack is how far a start could slip without moving the end of the whole
// view. The root spans the view, so it has none in any view. The paced
// views (system-zero, its wrap, product-flow) then give each station its
// own clock, against which the solve's slack says nothing a planner could
// use: a station's first operations would show the whole run of the
// stations after it. There only the root keeps its slack (0); the others
// show none (docs/explain.md, "Slack").
void KeepSlackWhereItMeansSomething(ViewMode mode, std::vector<GanttRow>& rows) {
  for (size_t index = 0; index < rows.size(); ++index) {
    GanttRow& row = rows[index];
    if (row.parent == kNoRow && !row.segment) {
      row.slack = 0.0;
      row.critical = true;
    } else if (mode != ViewMode::kClassic) {
      row.slack = -1.0;
      row.critical = false;
    }
  }
}

TEVIPPRPlanningGanttProxy_var RootRow(const ppr_host::PlantModel& model, int proxyType) {
  TEVIPPRPlanningGanttProxied_var root(model.Root());
  TEVIPPRPlanningGanttProxy_var rootRow;
  if (root) rootRow = root->GetGanttProxy(proxyType, TEVIPPRPlanningGanttProxy_var());
  if (!rootRow) {
    throw CommandError("the root object has no row of proxy type " + std::to_string(proxyType));
  }
  return rootRow;
}

}  // namespace

SolveOutcome SolveViewAlone(const ppr_host::PlantModel& model, ViewMode mode, int timeType,
                            int proxyType) {
  const auto modeValue = ModeValue(mode);
  TEVIPPRPlanningGanttProxy_var rootRow = RootRow(model, proxyType);
  SolveOutcome outcome;
  ZORUnicodeString message;
  const TEVITimedActivityTimeType solvedTimeType = timeType;
  outcome.result =
      TEVPPRPlanningSolverViewServices::SolveView(rootRow, modeValue, solvedTimeType, message);
  RefuseUnavailable(outcome.result, std::string("the ") + ModeName(mode) + " mode");
  outcome.message = message.str();
  return outcome;
}

SolveReport RunSolve(const ppr_host::PlantModel& model, ViewMode mode, int timeType, int proxyType,
                     SolveReading reading) {
  const auto modeValue = ModeValue(mode);
  TEVIPPRPlanningGanttProxy_var rootRow = RootRow(model, proxyType);

  SolveReport report;
  report.model = LabelOf(model);
  report.mode = mode;
  report.timeType = timeType;
  report.proxyType = proxyType;
  report.modelProxyType = model.ProxyType();
  ZORUnicodeString message;
  const TEVITimedActivityTimeType solvedTimeType = timeType;
  // The engine tells the recorder why each activity starts when it does.
  std::unique_ptr<ExplanationRecorder> recorder;
  if (reading == SolveReading::kEverything) recorder.reset(new ExplanationRecorder(model));
  report.result =
      TEVPPRPlanningSolverViewServices::SolveView(rootRow, modeValue, solvedTimeType, message);
  MarkPhase("solve");
  RefuseUnavailable(report.result, std::string("the ") + ModeName(mode) + " mode");
  report.message = message.str();
  std::vector<ShownRow> shownRows;
  report.rows = BuildGanttRows(model, rootRow, timeType,
                               reading == SolveReading::kEverything ? &shownRows : nullptr);
  MarkPhase("rows");
  if (reading == SolveReading::kRowsOnly) return report;
  if (!SolveFailed(report.result, report.message)) {
    recorder->ExplainRows(proxyType, report.rows, shownRows, report.solved);
    KeepSlackWhereItMeansSomething(mode, report.rows);
  }
  MarkPhase("explain");
  report.objects = CollectObjectTimes(model, proxyType, timeType, &report.rows, &shownRows);
  shownRows.clear();
  MarkPhase("objects");
  // A selected variant's view leaves out what is not built in it; with none
  // selected, every object is shown.
  if (!model.SelectedConfiguration().empty()) {
    report.objects.erase(
        std::remove_if(report.objects.begin(), report.objects.end(),
                       [&model](const ObjectTimes& object) { return !model.IsShown(object.id); }),
        report.objects.end());
  }
  return report;
}

HappyPathReport RunHappyPath(const ppr_host::PlantModel& model, int timeType) {
  ZORBaseUnknown_var root = model.Root();
  HappyPathReport report;
  report.model = LabelOf(model);
  report.timeType = timeType;
  ZORUnicodeString message;
  const TEVITimedActivityTimeType solvedTimeType = timeType;
  report.result = TEVPPRPlanningSolverViewServices::SolveHappyPath(root, solvedTimeType, message);
  RefuseUnavailable(report.result, "happy-path solving");
  report.message = message.str();

  // The engine writes the solved times onto every activity of the model,
  // the root included; a solve that fails (E_FAIL, and the engine's reason
  // in the message) writes nothing.
  TEVITimedActivity_var rootActivity(root);
  if (!rootActivity || SolveFailed(report.result, report.message)) return report;
  std::vector<ZORBaseUnknown_var> modelled = {root};
  std::vector<int> depths = {0};
  std::unordered_set<ZORBaseUnknown*> entered = {rootActivity.Identity()};
  CollectModelled(rootActivity, modelled, depths, 0, entered);
  for (size_t at = 0; at < modelled.size(); ++at) {
    const ZORBaseUnknown_var& activity = modelled[at];
    ObjectTimes times;
    times.id = model.IdOf(activity);
    if (times.id.empty()) continue;
    times.name = ObjectName(model, times.id);
    times.depth = depths[at];
    times.system = IsSystemObject(activity);
    ReadActivityTimes(activity, timeType, times.start, times.end);
    report.activities.push_back(times);
  }
  return report;
}

ConfigsReport RunConfigs(const ppr_host::PlantModel& model, int timeType, bool sequence) {
  ConfigsReport report;
  report.model = LabelOf(model);
  report.timeType = timeType;
  report.sequence = sequence;

  // A selected variant is solved alone.
  TEVIPLMLmOccurrence_var root(model.Root());
  ZORListValZORBaseUnknown_var configurations;
  ZORListValZORBaseUnknown_var every = model.Configurations();
  const std::vector<std::string>& names = model.ConfigurationNames();
  std::vector<int> solvedPositions;  // 1-based positions among the model's configurations
  for (int position = 1; position <= every.Size(); ++position) {
    const std::string& name = names[static_cast<size_t>(position - 1)];
    if (!model.SelectedConfiguration().empty() && name != model.SelectedConfiguration()) continue;
    configurations.Append(every[position]);
    report.configurations.push_back(name);
    solvedPositions.push_back(position);
  }
  // The engine records every activity in every configuration, also where
  // the activity is not built: those times are marked as absent.
  const ModelOutline outline = ReadModelOutline(model, timeType);
  std::unordered_map<std::string, const OutlineNode*> nodeOf;
  for (const OutlineNode& node : outline.nodes) nodeOf.emplace(node.id, &node);
  // Fathers come before their children: one pass gives every depth.
  std::vector<int> depthOf(outline.nodes.size(), 0);
  for (size_t node = 0; node < outline.nodes.size(); ++node) {
    const int father = outline.nodes[node].father;
    if (father >= 0 && static_cast<size_t>(father) < node) {
      depthOf[node] = depthOf[static_cast<size_t>(father)] + 1;
    }
  }
  ZORHashObject records(200);
  ZORUnicodeString message;
  const TEVITimedActivityTimeType solvedTimeType = timeType;
  const unsigned char sequenceFlag = sequence ? 1 : 0;
  report.result = TEVPPRPlanningSolverViewServices::SolveViewConfig(
      root, solvedTimeType, configurations, records, sequenceFlag, message);
  report.message = DistinctLines(message.str());

  // Read the records in the model's object order, then any others in the
  // table's order; the table's owner frees them.
  std::vector<std::pair<std::string, TEVPPRPlanningSolverViewInfo*>> found;
  void* key = nullptr;
  void* value = nullptr;
  records.Begin();
  while (records.Next(key, value)) {
    auto* record = static_cast<TEVPPRPlanningSolverViewInfo*>(value);
    if (record == nullptr) continue;
    ZORBaseUnknown_var keyed(static_cast<ZORBaseUnknown*>(key));
    found.emplace_back(model.IdOf(keyed), record);
  }
  std::unordered_map<std::string, size_t> order;
  for (const std::string& id : model.ObjectIds()) order.emplace(id, order.size());
  // Each record's rank is looked up once, and the sort moves indexes only.
  std::vector<size_t> rankOf;
  rankOf.reserve(found.size());
  for (const auto& entry : found) {
    auto placed = order.find(entry.first);
    rankOf.push_back(placed == order.end() ? order.size() : placed->second);
  }
  std::vector<size_t> byRank(found.size());
  std::iota(byRank.begin(), byRank.end(), size_t{0});
  std::stable_sort(byRank.begin(), byRank.end(),
                   [&rankOf](size_t a, size_t b) { return rankOf[a] < rankOf[b]; });
  for (size_t at : byRank) {
    const auto& entry = found[at];
    ConfigRecord record;
    record.id = entry.first;
    record.name = ObjectName(model, record.id);
    auto node = nodeOf.find(record.id);
    if (node != nodeOf.end()) {
      record.depth = depthOf[static_cast<size_t>(node->second - outline.nodes.data())];
      record.system = node->second->system;
      const std::vector<int>& builtIn = node->second->builtIn;
      for (int position : solvedPositions) {
        record.built.push_back(std::binary_search(builtIn.begin(), builtIn.end(), position));
      }
    }
    ZORRawColldouble starts;
    ZORRawColldouble ends;
    // The record's own lists; a failed read leaves them empty: no times.
    IgnoreResult(entry.second->GetStartEndTime(starts, ends));
    const int count = std::min(starts.Size(), ends.Size());
    for (int position = 1; position <= count; ++position) {
      record.times.emplace_back(starts[position], ends[position]);
    }
    report.records.push_back(std::move(record));
    entry.second->Release();
  }
  records.RemoveAll();
  RefuseUnavailable(report.result, "configuration solving");
  return report;
}

}  // namespace pprsolve
