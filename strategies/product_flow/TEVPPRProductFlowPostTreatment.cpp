/*
 * Turns a solved product-flow model into the times and segments its rows show. The post-treatment
 * passes the tables and intervals kept by the build through a fixed chain: the trailing operations
 * are collected, placed, gathered into a set of drifted objects, relinked and classified, each
 * step working on what earlier ones produced. Row times are then recomputed bottom-up from the
 * children, and the start offsets that the build put on the system rows return to zero. The lists
 * held by the view's two tables are released last, whatever the outcome.
 */
#include "strategies/product_flow/TEVPPRProductFlowPostTreatment.h"

#include <algorithm>
#include <vector>

#include "TEVIMPObject.h"
#include "TEVIPPRPlanningGanttDriftingObject.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "ZORIgnoreResult.h"
#include "model/TEVPPRDescentGuard.h"
#include "model/TEVPPRDomainCodes.h"
#include "model/TEVPPROwnedLists.h"
#include "strategies/TEVPPRDriftedChildren.h"
#include "strategies/TEVPPRViewTimes.h"
#include "strategies/product_flow/TEVPPRDriftPlacement.h"
#include "strategies/product_flow/TEVPPRDriftRelinking.h"
#include "strategies/product_flow/TEVPPRProductFlowCycleTimeSolveView.h"
#include "strategies/product_flow/TEVPPRSegmentKinds.h"
#include "strategies/product_flow/TEVPPRTrailingDriftables.h"

using namespace pprsolve_detail;

namespace {

// Works depth first: a child system is updated before its times are read, so a change deep down
// reaches the root in one pass. `path` holds the rows being descended through.
void UpdateTimesOnPath(const TEVIPPRPlanningGanttProxy_var& row,
                       const TEVITimedActivityTimeType& timeType, DescentPath& path) {
  ZORListValZORBaseUnknown_var children;
  // A row without children, or whose children cannot be read, keeps its own times.
  if (FAILED(GetDriftedChildren(ZORBaseUnknown_var(row), children)) || children.Size() == 0) return;
  const DescentStep step(path, row.Identity());

  // Negative means no started child seen yet. Children of 5 to 9, -1 to 12 and 3 to 7 give start 3
  // and end 12: the unstarted child still counts for the end.
  double start = -1.0;
  double end = 0.0;
  for (const ZORBaseUnknown_var& entry : children) {
    TEVIPPRPlanningGanttProxy_var child(entry);
    if (child == nullptr) continue;
    TEVIMPObject_var object(child->GetProxiedObject());
    if (object == nullptr) continue;
    const int processType = ProcessTypeOf(*object);
    // A system already on the path is not entered again, which ends a loop of children; its
    // present times still count below.
    if (IsSystemProcessType(processType) && !path.Contains(child.Identity())) {
      UpdateTimesOnPath(child, timeType, path);
    }
    TEVITimedActivity_var activity(child);
    if (activity == nullptr) continue;
    const double childStart = ReadViewStart(activity, timeType);
    const double childEnd = ReadViewEnd(activity, timeType);
    // A child not started (negative) says nothing about the row's start.
    if (childStart >= 0.0 && (start < 0.0 || start > childStart)) start = childStart;
    if (childEnd > end) end = childEnd;
  }
  if (start < 0.0) start = 0.0;
  TEVIPPRPlanningGanttDriftingObject_var drifting(row);
  // A span that ends before it starts is not written: a lone child with start 4 and end -1 leaves
  // end at 0, so the row stays as it was.
  if (end - start >= 0.0 && drifting != nullptr) {
    // A row that refuses the write keeps its earlier value, a time it can still show.
    IgnoreResult(drifting->SetStart(start));
    IgnoreResult(drifting->SetEnd(end));
  }
}

}  // namespace

void ReleaseValueLists(ZORHashObject& table) { OccurrenceLists::ReleaseLists(table); }

HRESULT ResetStartOffsets(const ZORListValZORIPLMNavOccurrence_var& intervalSystems,
                          const int& proxyType) {
  for (const ZORIPLMNavOccurrence_var& system : intervalSystems) {
    TEVIPPRPlanningGanttProxied_var proxied(system);
    if (proxied == nullptr) continue;
    TEVITimedActivity_var row(proxied->GetGanttProxy(proxyType, nullptr));
    // A row that refuses the write keeps its earlier value, a time it can still show.
    if (row != nullptr) IgnoreResult(row->SetStartOffset(0.0));
  }
  return S_OK;
}

void UpdateTimesFromChildren(const TEVIPPRPlanningGanttProxy_var& row,
                             const TEVITimedActivityTimeType& timeType) {
  DescentPath path;
  UpdateTimesOnPath(row, timeType, path);
}

HRESULT TreatDriftingOperations(const int& proxyType, const TEVITimedActivityTimeType& timeType,
                                const TEVIPPRPlanningGanttProxy_var& root,
                                ZORHashObject& driftTargets, ZORHashObject& driftableOperations,
                                const ZORListValZORIPLMNavOccurrence_var& intervalSystems,
                                const ZORListValZORMathInterval& intervals) {
  // Systems and intervals are paired by position, so lists of 3 and 2 are refused before anything
  // is changed.
  if (root == nullptr || intervalSystems.Size() != intervals.Size()) return E_INVALIDARG;
  ZORHashObject trailing(kTableSizeHint);
  // It always succeeds.
  IgnoreResult(
      CollectTrailingDriftableOperations(proxyType, timeType, driftableOperations, trailing));
  IgnoreResult(PlaceDriftingOperations(proxyType, timeType, trailing, driftTargets, intervalSystems,
                                       intervals));
  ZORHashObject driftedSet(kTableSizeHint);
  CollectDriftedObjects(proxyType, trailing, driftedSet);
  IgnoreResult(RelinkDriftedObjects(proxyType, root, driftedSet));
  ClassifySegments(proxyType, timeType, driftedSet);
  // Only the first three steps use these lists; relinking and classifying work from the drifted
  // set.
  ReleaseValueLists(trailing);
  return S_OK;
}

HRESULT TEVPPRProductFlowCycleTimeSolveView::PostTreatment(
    const TEVIPPRPlanningGanttProxy_var& rootRow, const TEVITimedActivityTimeType& timeType) {
  HRESULT result = TreatDriftingOperations(ProxyType, timeType, rootRow, DriftTargets,
                                           DriftableOperations, IntervalSystems, Intervals);
  if (SUCCEEDED(result)) {
    // Without both driftable operations and targets nothing can have drifted, so the row times
    // stay as solved.
    if (DriftableOperations.Size() > 0 && DriftTargets.Size() > 0) {
      UpdateTimesFromChildren(rootRow, timeType);
    }
    result = ResetStartOffsets(IntervalSystems, ProxyType);
  }
  ReleaseValueLists(DriftTargets);
  ReleaseValueLists(DriftableOperations);
  return result;
}
