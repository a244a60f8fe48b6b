// System intervals (a local solve of the systems alone, padded with their
// cycle times) and the treatment of the systems' link lists.
#include "strategies/TEVPPRSystemIntervals.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "TEVIMPObject.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVITimedPrecedence.h"
#include "TEVPPRGlobalCacheServices.h"
#include "ZORIgnoreResult.h"
#include "model/TEVPPRCheckedSolve.h"
#include "model/TEVPPRChildOccurrences.h"
#include "model/TEVPPRDescentGuard.h"
#include "model/TEVPPRDomainCodes.h"
#include "model/TEVPPRLoopNames.h"
#include "model/TEVPPRNavigation.h"
#include "model/TEVPPROwnedLists.h"
#include "model/TEVPPRSolveViewTimeSolver.h"
#include "strategies/TEVPPRViewTimes.h"

using namespace pprsolve_detail;

namespace {

// The own row of `object` for `proxyType` as an activity; null when the
// object is not proxied or has no such row.
TEVITimedActivity_var OwnRowActivity(const ZORBaseUnknown_var& object, const int& proxyType) {
  TEVIPPRPlanningGanttProxied_var proxied(object);
  if (proxied == nullptr) return nullptr;
  return TEVITimedActivity_var(proxied->GetGanttProxy(proxyType, nullptr));
}

// The own row activity of the system a child entry stands for: the entry
// must be a Gantt row whose object is a process object of type 3.
TEVITimedActivity_var SystemRowActivity(const ZORBaseUnknown_var& entry, const int& proxyType) {
  TEVIPPRPlanningGanttProxy_var row(entry);
  if (row == nullptr) return nullptr;
  TEVIMPObject_var processObject(row->GetProxiedObject());
  if (processObject == nullptr) return nullptr;
  const int processType = ProcessTypeOf(*processObject);
  if (processType != kProductionSystemType) return nullptr;
  return OwnRowActivity(processObject, proxyType);
}

// The three link lists that place systems: plain, then with values A and B.
ZORListValZORBaseUnknown_var SystemLinkList(const TEVITimedPrecedence_var& precedence,
                                            ZORRawColldouble& values, ZORRawCollint& kinds) {
  ZORListValZORBaseUnknown_var links = precedence->GetLinkedObjects();
  links.Append(precedence->GetLinkedObjectsWithValuesA(values, kinds));
  links.Append(precedence->GetLinkedObjectsWithValuesB(values, kinds));
  return links;
}

// Whether the object that `linkedRow` stands for contains the one that
// `systemRow` stands for: a father, or a father's father, of it. The climb
// ends at an object met before, should a host's father chain loop.
bool ContainsSystemOfRow(const ZORBaseUnknown_var& linkedRow, const ZORBaseUnknown_var& systemRow) {
  TEVIPPRPlanningGanttProxy_var linked(linkedRow);
  TEVIPPRPlanningGanttProxy_var system(systemRow);
  if (linked == nullptr || system == nullptr) return false;
  const ZORBaseUnknown_var container = linked->GetProxiedObject();
  ZORIPLMNavOccurrence_var current(system->GetProxiedObject());
  if (container == nullptr) return false;
  std::vector<ZORIPLMNavOccurrence_var> met;
  while (current != nullptr) {
    met.push_back(current);
    ZORIPLMNavOccurrence_var father;
    if (FAILED(current->GetFather(father.Receive())) || father == nullptr) return false;
    if (ZORComCmp(father, container) == 1) return true;
    for (const ZORIPLMNavOccurrence_var& seen : met) {
      if (ZORComCmp(seen, father) == 1) return false;
    }
    current = father;
  }
  return false;
}

void TreatLinksOf(const TEVITimedPrecedence_var& precedence, ZORRawColldouble& values,
                  ZORRawCollint& kinds) {
  ZORListValZORBaseUnknown_var links = SystemLinkList(precedence, values, kinds);
  for (const ZORBaseUnknown_var& linked : links) {
    int unusedFirst = 0;
    int unusedSecond = 0;
    // Its effect is the host's own; nothing here reads it back.
    IgnoreResult(precedence->TreatLinkedObject(linked, unusedFirst, unusedSecond));
  }
}

// The rows of one system's child systems are added below it, descendants
// before their own system. Systems already on the current descent are
// passed over so that a cycle in the child lists ends.
HRESULT AddChildSystemsOnPath(TEVModelCustomizedTimeSolver* solver,
                              const TEVITimedActivity_var& parentActivity, const int& proxyType,
                              ZORListValZORBaseUnknown_var& systemActivities, DescentPath& path) {
  if (solver == nullptr || parentActivity == nullptr) return E_INVALIDARG;
  const DescentStep step(path, parentActivity.Identity());
  HRESULT result = S_OK;
  ZORListValZORBaseUnknown_var children = parentActivity->GetChildActivities();
  for (const ZORBaseUnknown_var& child : children) {
    TEVITimedActivity_var systemActivity = SystemRowActivity(child, proxyType);
    if (systemActivity == nullptr) continue;
    if (path.Contains(systemActivity.Identity())) continue;
    result = solver->AddChild(systemActivity, parentActivity);
    if (SUCCEEDED(result)) {
      AddChildSystemsOnPath(solver, systemActivity, proxyType, systemActivities, path);
      systemActivities.Append(ZORBaseUnknown_var(systemActivity));
    }
  }
  return result;
}

void CollectSystemOccurrencesOnPath(const ZORIPLMNavOccurrence_var& occurrence,
                                    ZORListValZORIPLMNavOccurrence_var& systems,
                                    DescentPath& path) {
  if (occurrence == nullptr) return;
  TEVIMPObject_var processObject(occurrence);
  if (processObject == nullptr) return;
  const int processType = ProcessTypeOf(*processObject);
  if (!IsSystemProcessType(processType)) return;
  DescentStep step(path, occurrence.Identity());
  if (!step.Entered()) return;

  systems.Append(occurrence);
  const ChildOccurrences children(occurrence);
  if (children.Listed()) {
    for (ZORIPLMNavOccurrence* child : children.Children()) {
      CollectSystemOccurrencesOnPath(ZORIPLMNavOccurrence_var(child), systems, path);
    }
  }
}

// The times of the rows of the local solve as they were before it, put back
// once the intervals are read: the local solve serves the intervals only,
// and the view's own solve times every one of these rows again. Should that
// solve fail, the rows thus keep the times that the view's reset gave them.
class SavedRowTimes {
 public:
  explicit SavedRowTimes(const TEVITimedActivityTimeType& timeType) : timeType_(timeType) {}

  void Save(const ZORBaseUnknown_var& row) {
    const TEVITimedActivity_var activity(row);
    if (activity == nullptr) return;
    const double start = ReadViewStart(activity, timeType_);
    rows_.Append(row);
    starts_.Append(start);
    durations_.Append(ReadViewEnd(activity, timeType_) - start);
  }

  void PutBack() const {
    for (int position = 1; position <= rows_.Size(); ++position) {
      const TEVITimedActivity_var activity(rows_[position]);
      WriteViewStart(activity, timeType_, starts_[position]);
      WriteViewDuration(activity, timeType_, durations_[position]);
    }
  }

 private:
  TEVITimedActivityTimeType timeType_;
  ZORListValZORBaseUnknown_var rows_;
  ZORRawColldouble starts_{0};
  ZORRawColldouble durations_{0};
};

// Link table of the local solve: identity of a linked object -> list of
// the identities of the systems whose link lists hold its row.
using LinkTable = OwnedListTable<ZORListValZORBaseUnknown_var>;

// Adds to the message of a refused local solve the steps of its loop that
// are start-based system links, which this solve reads as finish-to-start.
void NameStartBasedSteps(const std::string& localMessage,
                         const std::vector<std::pair<std::string, std::string>>& startBasedSteps,
                         ZORUnicodeString& solveMessage) {
  const std::vector<std::string> names = LoopNamesOf(localMessage);
  std::vector<std::string> steps;
  std::string reasons;
  for (size_t step = 0; step + 1 < names.size(); ++step) {
    const std::pair<std::string, std::string> pair(names[step], names[step + 1]);
    if (std::find(startBasedSteps.begin(), startBasedSteps.end(), pair) == startBasedSteps.end()) {
      continue;
    }
    steps.push_back(pair.first + " -> " + pair.second);
    reasons += (reasons.empty() ? "" : "; ") + pair.second + " may start once " + pair.first +
               " starts, but waits here for " + pair.first + " to end";
  }
  if (steps.empty()) return;
  solveMessage.Append(" (" + LoopStepsSubject(steps) +
                      (steps.size() == 1 ? "a start-to-start link" : "start-to-start links") +
                      " that the system-zero and product-flow views read as finish-to-start "
                      "when they time the systems one after the other: " +
                      reasons + ")");
}

// The local solver ends with the call, whichever way it returns.
class LocalSolver {
 public:
  explicit LocalSolver(TEVModelCustomizedTimeSolver* solver) : solver_(solver) {}
  ~LocalSolver() {
    if (solver_) solver_->Release();
  }
  LocalSolver(const LocalSolver&) = delete;
  LocalSolver& operator=(const LocalSolver&) = delete;
  TEVModelCustomizedTimeSolver* operator->() const { return solver_; }
  TEVModelCustomizedTimeSolver* get() const { return solver_; }

 private:
  TEVModelCustomizedTimeSolver* solver_;
};

}  // namespace

HRESULT ComputeSystemIntervals(const ZORIPLMNavOccurrence_var& rootOccurrence,
                               const TEVITimedActivityTimeType& timeType, const int& proxyType,
                               ZORListValZORIPLMNavOccurrence_var& systems,
                               ZORListValZORMathInterval& intervals,
                               ZORUnicodeString& solveMessage) {
  systems.RemoveAll(1);
  intervals.RemoveAll(1);

  TEVIPPRPlanningGanttProxied_var rootProxied(rootOccurrence);
  if (rootProxied == nullptr) return E_INVALIDARG;
  TEVITimedActivity_var rootActivity(rootProxied->GetGanttProxy(proxyType, nullptr));
  if (rootActivity == nullptr) return E_INVALIDARG;

  LocalSolver solver(CreateViewTimeSolver(rootActivity, timeType));

  // Systems below the root, each after its own child systems: the same walk
  // as below any system.
  ZORListValZORBaseUnknown_var systemActivities;
  HRESULT result = AddChildSystems(solver.get(), rootActivity, proxyType, systemActivities);
  if (FAILED(result)) return result;

  // Each leaf system lasts at least its cycle time.
  ZORListValZORIPLMNavOccurrence_var leaves;
  CollectLeafSystems(rootOccurrence, leaves);
  result = S_OK;
  for (const ZORIPLMNavOccurrence_var& leaf : leaves) {
    if (TEVIPPRPlanningGanttProxied_var(leaf) == nullptr) continue;
    double cycleTime = 0.0;
    IgnoreResult(TEVPPRGlobalCacheServices::RetrieveCycleTimeSystem(leaf, cycleTime));
    TEVITimedActivity_var leafActivity = OwnRowActivity(leaf, proxyType);
    if (leafActivity == nullptr) continue;
    TEVITimedActivity_var fakeChild;
    result = solver->AddFakeChild(leafActivity, cycleTime, fakeChild);
  }
  if (FAILED(result)) return result;

  // Every system starts after the objects of its link lists end.
  LinkTable linkTable;
  ZORRawColldouble values(0);
  ZORRawCollint kinds(0);
  // The start-based links read as finish-to-start, by the names the engine
  // gives their ends: a loop they close is the view's own.
  std::vector<std::pair<std::string, std::string>> startBasedSteps;
  for (const ZORBaseUnknown_var& system : systemActivities) {
    TEVITimedPrecedence_var precedence(system);
    if (precedence == nullptr) continue;
    TEVITimedActivity_var systemActivity(system);
    // The three lists of SystemLinkList, the start-based one (values B)
    // last. A start-based link from a system that contains this one asks
    // for no more than containment gives, whereas a finish-to-start
    // constraint from it could never be met (the container ends after its
    // own sub-systems): it is left out.
    ZORListValZORBaseUnknown_var links = precedence->GetLinkedObjects();
    links.Append(precedence->GetLinkedObjectsWithValuesA(values, kinds));
    const int firstStartBased = links.Size() + 1;
    links.Append(precedence->GetLinkedObjectsWithValuesB(values, kinds));
    for (int position = 1; position <= links.Size(); ++position) {
      const ZORBaseUnknown_var& linked = links[position];
      TEVITimedActivity_var linkedActivity(linked);
      if (linkedActivity == nullptr) continue;
      if (position >= firstStartBased) {
        if (ContainsSystemOfRow(linked, system)) continue;
        startBasedSteps.emplace_back(linkedActivity->GetName().str(),
                                     systemActivity->GetName().str());
      }
      // S_FALSE (an activity outside this solver's model) and E_INVALIDARG (a null one, a kind it
      // does not know) leave the model as it was: the solve runs without that constraint.
      IgnoreResult(solver->AddConstraintBetweenSolver(
          linkedActivity, systemActivity, TEVModelCustomizedTimeSolver::FinishToStart, 0.0));

      TEVIPPRPlanningGanttProxy_var systemRow(system);
      TEVIPPRPlanningGanttProxy_var linkedRow(linked);
      if (systemRow == nullptr || linkedRow == nullptr) continue;
      ZORBaseUnknown_var linkedObject = linkedRow->GetProxiedObject();
      ZORBaseUnknown_var systemObject = systemRow->GetProxiedObject();
      if (linkedObject == nullptr || systemObject == nullptr) continue;
      linkTable.FindOrCreate(linkedObject.Identity())
          .Append(ZORBaseUnknown_var(systemObject.Identity()));
    }
  }

  SavedRowTimes savedTimes(timeType);
  savedTimes.Save(ZORBaseUnknown_var(rootActivity));
  for (const ZORBaseUnknown_var& system : systemActivities) savedTimes.Save(system);
  // A message of its own names the loop's steps; the caller's may hold
  // text already. A failed solve wrote nothing, so there is nothing to put
  // back.
  ZORUnicodeString message;
  if (FAILED(SolveCheckingFailure(*solver.get(), message))) {
    if (!message.str().empty()) {
      if (!solveMessage.IsEmpty()) solveMessage.Append("\n");
      solveMessage.Append(message);
      NameStartBasedSteps(message.str(), startBasedSteps, solveMessage);
    }
    return E_FAIL;
  }

  // A leaf's interval runs from its start to the later of its end and the
  // starts of the systems that it leads into.
  systems.Append(leaves);
  for (const ZORIPLMNavOccurrence_var& leaf : leaves) {
    TEVITimedActivity_var leafActivity = OwnRowActivity(leaf, proxyType);
    if (leafActivity == nullptr) continue;
    const double start = ReadViewStart(leafActivity, timeType);
    double end = ReadViewEnd(leafActivity, timeType);
    if (const ZORListValZORBaseUnknown_var* followers = linkTable.Find(leaf.Identity())) {
      for (const ZORBaseUnknown_var& follower : *followers) {
        TEVITimedActivity_var followerActivity = OwnRowActivity(follower, proxyType);
        if (followerActivity == nullptr) continue;
        const double followerStart = ReadViewStart(followerActivity, timeType);
        if (followerStart > end) end = followerStart;
      }
    }
    intervals.Append(ZORMathInterval(start, end));
  }
  savedTimes.PutBack();
  return S_OK;
}

HRESULT AddChildSystems(TEVModelCustomizedTimeSolver* solver,
                        const TEVITimedActivity_var& parentActivity, const int& proxyType,
                        ZORListValZORBaseUnknown_var& systemActivities) {
  DescentPath path;
  return AddChildSystemsOnPath(solver, parentActivity, proxyType, systemActivities, path);
}

HRESULT TreatSystemLinks(const ZORIPLMNavOccurrence_var& rootOccurrence, const int& proxyType) {
  if (rootOccurrence == nullptr) return E_INVALIDARG;
  ZORListValZORIPLMNavOccurrence_var systemOccurrences;
  CollectSystemOccurrences(rootOccurrence, systemOccurrences);

  ZORRawColldouble values(0);
  ZORRawCollint kinds(0);
  for (const ZORIPLMNavOccurrence_var& system : systemOccurrences) {
    TEVIPPRPlanningGanttProxied_var proxied(system);
    if (proxied == nullptr) continue;
    TEVITimedPrecedence_var rowPrecedence(proxied->GetGanttProxy(proxyType, nullptr));
    if (rowPrecedence != nullptr) TreatLinksOf(rowPrecedence, values, kinds);
    TEVITimedPrecedence_var occurrencePrecedence(system);
    if (occurrencePrecedence != nullptr) TreatLinksOf(occurrencePrecedence, values, kinds);
  }
  return S_OK;
}

void CollectSystemOccurrences(const ZORIPLMNavOccurrence_var& occurrence,
                              ZORListValZORIPLMNavOccurrence_var& systems) {
  DescentPath path;
  CollectSystemOccurrencesOnPath(occurrence, systems, path);
}
