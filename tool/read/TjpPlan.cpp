/*
 * Flattens a tree of host rows into a SolvedPlan in two passes. Walk goes depth first, gives each
 * accepted row the next task index and records its identity in indexOf_. Finish then resolves the
 * stored links through that map, so it has to run after the whole tree is walked: a predecessor
 * may sit in a later branch than its successor. It also moves the plan out, so the title and cycle
 * time are set through Plan() before it.
 */
#include "read/TjpPlan.h"

#include <unordered_map>

#include "PlantModel.h"
#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVITimedActivity.h"
#include "TEVPPRGlobalCacheServices.h"
#include "ZORIPLMNavOccurrence.h"
#include "read/GanttView.h"

namespace pprsolve {

namespace {

class PlanReader {
 public:
  PlanReader(const ppr_host::PlantModel& model, int timeType)
      : model_(model), timeType_(timeType) {}

  void Walk(const ZORBaseUnknown_var& row, int parent) {
    TEVIPPRPlanningGanttProxy_var proxy(row);
    TEVITimedActivity_var activity(row);
    // A row lacking either interface is dropped with its whole subtree, since the recursion is
    // further down.
    if (!proxy || !activity) return;
    const int index = static_cast<int>(plan_.tasks.size());
    // Leaving before anything is appended means a repeated row keeps its first parent and is not
    // listed under the second.
    if (!indexOf_.emplace(row.Identity(), index).second) return;
    const ZORBaseUnknown_var object = proxy->GetProxiedObject();
    PlanTask task;
    task.object = model_.IdOf(object);
    if (task.object.empty()) task.object = model_.IdOf(row);
    task.name = activity->GetName().str();
    if (task.name.empty()) task.name = task.object;
    task.parent = parent;
    task.ownDuration = StoredDuration(object, timeType_);
    ReadActivityTimes(row, timeType_, task.start, task.end);
    plan_.tasks.push_back(task);
    rows_.push_back(row);
    // The parent is reached by index because push_back on tasks may reallocate and would
    // invalidate a reference held across the recursion.
    if (parent >= 0) plan_.tasks[static_cast<size_t>(parent)].children.push_back(index);
    const ZORListValZORBaseUnknown_var children = activity->GetChildren();
    // Host lists count from 1, so Size() itself is a valid position.
    for (int position = 1; position <= children.Size(); ++position) {
      Walk(children[position], index);
    }
  }

  SolvedPlan Finish() {
    for (size_t index = 0; index < rows_.size(); ++index) {
      for (const StoredLink& stored : ReadStoredLinks(rows_[index])) {
        auto found = indexOf_.find(stored.from.Identity());
        if (found == indexOf_.end()) {
          plan_.outsideLinks.push_back(plan_.tasks[index].object + " <- " +
                                       model_.IdOf(stored.from));
          continue;
        }
        PlanLink link;
        // If row 2 stores a link from row 5, this gives from = 5 and to = 2.
        link.from = found->second;
        link.to = static_cast<int>(index);
        link.family = stored.family;
        link.relation = stored.relation;
        link.lag = stored.lag;
        plan_.links.push_back(link);
      }
    }
    return std::move(plan_);
  }

  SolvedPlan& Plan() { return plan_; }

 private:
  const ppr_host::PlantModel& model_;
  const int timeType_;
  SolvedPlan plan_;
  std::vector<ZORBaseUnknown_var> rows_;  // parallel to plan_.tasks
  std::unordered_map<ZORBaseUnknown*, int> indexOf_;
};

}  // namespace

SolvedPlan ReadSolvedPlan(const ppr_host::PlantModel& model, const ZORBaseUnknown_var& rootRow,
                          int timeType) {
  PlanReader reader(model, timeType);
  reader.Walk(rootRow, -1);
  SolvedPlan& plan = reader.Plan();
  if (!plan.tasks.empty()) plan.title = plan.tasks.front().name;
  TEVIPPRPlanningGanttProxy_var rootProxy(rootRow);
  if (rootProxy) {
    ZORIPLMNavOccurrence_var occurrence(rootProxy->GetProxiedObject());
    // Read into a local, so a failed call leaves the plan's own -1 in place.
    double cycleTime = -1.0;
    if (occurrence &&
        SUCCEEDED(TEVPPRGlobalCacheServices::RetrieveCycleTimeSystem(occurrence, cycleTime))) {
      plan.cycleTime = cycleTime;
    }
  }
  return reader.Finish();
}

}  // namespace pprsolve
