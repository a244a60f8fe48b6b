// System intervals (a local solve of the systems alone, padded with their
// cycle times) and the treatment of the systems' link lists.
#include "strategies/TEVPPRSystemIntervals.h"

#include "TEVIMPObject.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVITimedPrecedence.h"
#include "TEVPPRGlobalCacheServices.h"
#include "model/TEVPPRCheckedSolve.h"
#include "model/TEVPPRChildOccurrences.h"
#include "model/TEVPPRDescentGuard.h"
#include "model/TEVPPRDomainCodes.h"
#include "model/TEVPPRIgnoreResult.h"
#include "model/TEVPPRNavigation.h"
#include "model/TEVPPROwnedLists.h"
#include "model/TEVPPRSolveViewTimeSolver.h"
#include "strategies/TEVPPRViewTimes.h"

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
  int processType = 0;
  IgnoreResult(processObject->GetProcessType(processType));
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

void TreatLinksOf(const TEVITimedPrecedence_var& precedence, ZORRawColldouble& values,
                  ZORRawCollint& kinds) {
  ZORListValZORBaseUnknown_var links = SystemLinkList(precedence, values, kinds);
  for (const ZORBaseUnknown_var& linked : links) {
    int unusedFirst = 0;
    int unusedSecond = 0;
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
  int processType = 0;
  IgnoreResult(processObject->GetProcessType(processType));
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
  for (const ZORBaseUnknown_var& system : systemActivities) {
    TEVITimedPrecedence_var precedence(system);
    if (precedence == nullptr) continue;
    TEVITimedActivity_var systemActivity(system);
    ZORListValZORBaseUnknown_var links = SystemLinkList(precedence, values, kinds);
    for (const ZORBaseUnknown_var& linked : links) {
      TEVITimedActivity_var linkedActivity(linked);
      if (linkedActivity == nullptr) continue;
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
  // A failed solve wrote nothing, so there is nothing to put back.
  if (FAILED(SolveCheckingFailure(*solver.get(), solveMessage))) return E_FAIL;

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
