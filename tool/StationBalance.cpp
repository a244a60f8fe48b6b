/*
 * Measures how well the work in a plant model fills its stations. RunBalance first lets
 * StationCollector walk the activity tree, which finds the stations and files the operations under
 * them. It then runs a product-flow solve and compares where the segments are shown with where the
 * walk filed their operations, to book drifted work. The station totals are computed in place
 * inside the collector, so they must be complete before InFlowOrder copies the stations into the
 * report. MeasureToday comes last because it is handed the report with those stations.
 */
#include "StationBalance.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "Commands.h"
#include "GanttView.h"
#include "PlantModel.h"
#include "TEVIMPObject.h"
#include "TEVIPPRCacheSystem.h"
#include "TEVITimedActivity.h"
#include "TEVPPRGlobalCacheServices.h"
#include "TjpPlan.h"
#include "ZORIPLMNavOccurrence.h"

namespace pprsolve {

namespace {

// An object that is no process keeps type 0, so the walk treats it as an operation.
bool IsSystemObject(const ZORBaseUnknown_var& object) {
  TEVIMPObject_var process(object);
  int processType = 0;
  if (process) process->GetProcessType(processType);
  return processType == 2 || processType == 3;
}

// True only for a cycle time of zero or more; the preset -1 fails that test if the call succeeds
// without setting a value. Callers must check the result before using cycleTime.
bool CycleTimeOf(const ZORBaseUnknown_var& system, double& cycleTime) {
  ZORIPLMNavOccurrence_var occurrence(system);
  cycleTime = -1.0;
  return occurrence &&
         SUCCEEDED(TEVPPRGlobalCacheServices::RetrieveCycleTimeSystem(occurrence, cycleTime)) &&
         cycleTime >= 0.0;
}

std::string NameOf(const ZORBaseUnknown_var& object, const std::string& id) {
  TEVITimedActivity_var activity(object);
  const std::string name = activity ? activity->GetName().str() : "";
  return name.empty() ? id : name;
}

// Walks the model tree: every system with a cycle time becomes a station,
// and every operation is filed under its nearest system.
class StationCollector {
 public:
  StationCollector(const ppr_host::PlantModel& model, int timeType)
      : model_(model), timeType_(timeType) {}

  // Goes depth first, parent before children, so a station is registered before the operations
  // below it look it up. `system` is the id of the nearest system above, and `depth` counts the
  // operations between that system and this object.
  void Walk(const ZORBaseUnknown_var& object, const std::string& system, int depth) {
    const std::string id = model_.IdOf(object);
    // An object reached a second time is skipped with everything below it. It stays with the
    // system that reached it first, and a cycle in the tree cannot recurse forever.
    if (id.empty() || !visited_.insert(id).second) return;
    std::string owner = system;
    int below = depth;
    if (IsSystemObject(object)) {
      systemOrder_.push_back(id);
      systems_[id] = object;
      owner = id;
      below = 0;
      double cycleTime = -1.0;
      // A system without a usable cycle time still becomes the owner of what lies below it. Its
      // operations are therefore not counted for a station further up.
      if (CycleTimeOf(object, cycleTime)) {
        StationLoad station;
        station.id = id;
        station.name = NameOf(object, id);
        station.cycleTime = cycleTime;
        // The index is taken before the push, so it is the position the new station is about to
        // get.
        stationOf_[id] = stations_.size();
        stations_.push_back(station);
      }
    } else {
      // Recorded even when the system is no station, because RunBalance needs the home of each
      // operation to recognise drift.
      operationSystem_[id] = system;
      auto station = stationOf_.find(system);
      if (station != stationOf_.end()) {
        StationOperation operation;
        operation.id = id;
        operation.name = NameOf(object, id);
        operation.duration = StoredDuration(object, timeType_);
        operation.depth = depth;
        stations_[station->second].operations.push_back(operation);
      }
      // An operation right under its system has depth 0, its child operation depth 1. A nested
      // system starts again at 0.
      below = depth + 1;
    }
    TEVITimedActivity_var activity(object);
    if (!activity) return;
    const ZORListValZORBaseUnknown_var children = activity->GetChildActivities();
    // These lists count from 1.
    for (int position = 1; position <= children.Size(); ++position) {
      Walk(children[position], owner, below);
    }
  }

  // Stations after every station that flows into them (Kahn's order over
  // the material flows, the model's order among the ready ones).
  std::vector<StationLoad> InFlowOrder() const {
    std::map<size_t, std::vector<size_t>> downstream;
    std::vector<int> waiting(stations_.size(), 0);
    for (size_t index = 0; index < stations_.size(); ++index) {
      TEVIPPRCacheSystem_var cache(systems_.at(stations_[index].id));
      if (!cache) continue;
      ZORListValTEVIPPRCacheObject_var sources;
      cache->GetMaterialFlowCacheObjects(sources);
      std::set<size_t> seen;
      for (int position = 1; position <= sources.Size(); ++position) {
        auto from = stationOf_.find(model_.IdOf(ZORBaseUnknown_var(sources[position])));
        // Flows from outside the stations are ignored. A flow from a station to itself would leave
        // it waiting for itself.
        if (from == stationOf_.end() || from->second == index) continue;
        // Several flows between the same two stations count once, which keeps `waiting` equal to
        // the number of entries in `downstream` that will lower it.
        if (!seen.insert(from->second).second) continue;
        downstream[from->second].push_back(index);
        ++waiting[index];
      }
    }
    std::set<size_t> ready;
    for (size_t index = 0; index < stations_.size(); ++index) {
      if (waiting[index] == 0) ready.insert(index);
    }
    std::vector<StationLoad> ordered;
    std::vector<bool> placed(stations_.size(), false);
    while (ordered.size() < stations_.size()) {
      if (ready.empty()) {
        // A loop of flows: the first station not placed goes next.
        for (size_t index = 0; index < stations_.size(); ++index) {
          if (!placed[index]) {
            ready.insert(index);
            break;
          }
        }
      }
      // The set is sorted, so the lowest index, the earliest station in the walk, goes first.
      const size_t next = *ready.begin();
      ready.erase(ready.begin());
      if (placed[next]) continue;
      placed[next] = true;
      ordered.push_back(stations_[next]);
      for (size_t to : downstream[next]) {
        // A station placed early to break a loop can still reach zero later. With flows 0 to 1, 1
        // to 2 and 2 to 1, station 1 is forced after 0; placing 2 then brings its count to zero,
        // and the `placed` test keeps it from being queued again.
        if (--waiting[to] == 0 && !placed[to]) ready.insert(to);
      }
    }
    return ordered;
  }

  // Handed out for changing in place; InFlowOrder copies whatever the stations hold when it is
  // called.
  std::vector<StationLoad>& Stations() { return stations_; }
  const std::unordered_map<std::string, size_t>& StationIndex() const { return stationOf_; }
  const std::unordered_map<std::string, std::string>& OperationSystem() const {
    return operationSystem_;
  }
  bool IsSystem(const std::string& id) const { return systems_.count(id) > 0; }

 private:
  const ppr_host::PlantModel& model_;
  const int timeType_;
  std::set<std::string> visited_;
  std::vector<std::string> systemOrder_;
  // Holds systems with and without a cycle time, so IsSystem is true for more ids than
  // StationIndex has.
  std::unordered_map<std::string, ZORBaseUnknown_var> systems_;
  std::vector<StationLoad> stations_;
  std::unordered_map<std::string, size_t> stationOf_;
  // Operation id -> id of its nearest system ("" when none).
  std::unordered_map<std::string, std::string> operationSystem_;
};

}  // namespace

BalanceReport RunBalance(const ppr_host::PlantModel& model, int timeType, int proxyType) {
  BalanceReport report;
  report.timeType = timeType;
  report.timeUnit = model.TimeUnit();
  StationCollector collector(model, timeType);
  collector.Walk(model.Root(), "", 0);

  const SolveReport solved =
      RunSolve(model, "product-flow", timeType, proxyType, SolveReading::kRowsOnly);
  report.result = solved.result;
  report.message = solved.message;
  std::vector<StationLoad>& stations = collector.Stations();
  const auto& stationIndex = collector.StationIndex();
  const auto& operationSystem = collector.OperationSystem();
  // A segment shown right under a system row other than its operation's
  // own system is work that drifted there. (Segments of children below a
  // drifted composite operation are parts of that work already.)
  for (const GanttRow& row : solved.rows) {
    // A parent index outside the rows means there is no row above to compare with.
    if (!row.segment || row.parent >= solved.rows.size()) continue;
    const std::string& shownUnder = solved.rows[row.parent].object;
    if (!collector.IsSystem(shownUnder)) continue;
    auto own = operationSystem.find(row.object);
    if (own == operationSystem.end() || own->second == shownUnder) continue;
    const double work = std::max(0.0, row.end - row.start);
    auto from = stationIndex.find(own->second);
    // Either side may be a system without a cycle time, or no system at all. Then only the other
    // side is booked.
    if (from != stationIndex.end()) stations[from->second].driftedOut += work;
    auto to = stationIndex.find(shownUnder);
    if (to != stationIndex.end()) stations[to->second].driftedIn += work;
  }
  for (StationLoad& station : stations) {
    for (const StationOperation& operation : station.operations) {
      station.workContent += operation.duration;
    }
    // With a cycle time of 10, work of 12 gives utilisation 1.2, idle 0 and overload 2; work of 7
    // gives 0.7, 3 and 0. A cycle time of zero gives -1 instead of a division by zero.
    station.utilisation = station.cycleTime > 0.0 ? station.workContent / station.cycleTime : -1.0;
    station.idle = std::max(0.0, station.cycleTime - station.workContent);
    station.overload = std::max(0.0, station.workContent - station.cycleTime);
  }
  report.stations = collector.InFlowOrder();
  report.line = MeasureToday(report);
  return report;
}

}  // namespace pprsolve
