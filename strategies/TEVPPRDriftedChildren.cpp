// Effective child lists of drifting rows, the walk over them, and the
// drifting reset that starts every build.
#include "strategies/TEVPPRDriftedChildren.h"

#include "TEVIPPRPlanningGanttDriftingObject.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVIPPRPlanningGanttViewState.h"
#include "ZORIgnoreResult.h"
#include "model/TEVPPRDescentGuard.h"
#include "model/TEVPPRIdentitySet.h"

using namespace pprsolve_detail;

namespace {

// Calls `visit` on `activity` and its effective descendants, depth-first
// pre-order; a row met again on its own descent is visited but not entered.
template <class Visit>
void VisitDriftedOnPath(const TEVITimedActivity_var& activity, DescentPath& path, Visit& visit) {
  visit(activity);
  if (activity == nullptr) return;
  DescentStep step(path, activity.Identity());
  if (!step.Entered()) return;

  ZORListValZORBaseUnknown_var children;
  // A failed read leaves the preset output, which the code below takes as none.
  IgnoreResult(GetDriftedChildren(ZORBaseUnknown_var(activity), children));
  for (const ZORBaseUnknown_var& child : children) {
    VisitDriftedOnPath(TEVITimedActivity_var(child), path, visit);
  }
}

}  // namespace

HRESULT GetDriftedChildren(const ZORBaseUnknown_var& row, ZORListValZORBaseUnknown_var& children) {
  TEVIPPRPlanningGanttDriftingObject_var driftingRow(row);
  TEVITimedActivity_var activity(row);
  if (driftingRow == nullptr || activity == nullptr) return E_INVALIDARG;

  children = activity->GetChildren();

  ZORListValZORBaseUnknown_var removed;
  // A failed read leaves the preset output, which the code below takes as none.
  IgnoreResult(driftingRow->GetRemovedChildren(removed));
  for (const ZORBaseUnknown_var& entry : removed) {
    const int position = children.Locate(entry);
    if (position > 0) children.RemovePosition(position);
  }

  ZORListValZORBaseUnknown_var prepended;
  // A failed read leaves the preset output, which the code below takes as none.
  IgnoreResult(driftingRow->GetPrependedChildren(prepended));
  for (int position = prepended.Size(); position >= 1; --position) {
    children.InsertAt(1, prepended[position]);
  }

  ZORListValZORBaseUnknown_var appended;
  // A failed read leaves the preset output, which the code below takes as none.
  IgnoreResult(driftingRow->GetAppendedChildren(appended));
  children.Append(appended);
  return S_OK;
}

void CollectDriftedActivities(const TEVITimedActivity_var& activity,
                              ZORListValZORBaseUnknown_var& activities) {
  DescentPath path;
  auto list = [&activities](const TEVITimedActivity_var& met) {
    activities.Append(ZORBaseUnknown_var(met));
  };
  VisitDriftedOnPath(activity, path, list);
}

void PrepareDriftingObjects(const int& proxyType, const TEVIPPRPlanningGanttProxy_var& rootRow) {
  // A host that knows no row of the model holds drifting state spares the
  // walk: every reset would leave its row as it is.
  const TEVIPPRPlanningGanttViewState_var viewState(rootRow);
  if (viewState != nullptr && viewState->MayHoldDriftingState() == 0) return;

  const TEVITimedActivity_var rootActivity(rootRow);

  // Each planning object once, however many of its rows the tree holds, in
  // the order met; the list keeps them alive until their rows are reset.
  // The objects are taken while the walk meets their rows, which are then
  // at hand, rather than by a second pass over a list of the whole tree.
  IdentitySet seen;
  ZORListValZORBaseUnknown_var objects;
  auto noteObject = [&seen, &objects](const TEVITimedActivity_var& met) {
    TEVIPPRPlanningGanttProxy_var row(met);
    if (row == nullptr) return;
    ZORBaseUnknown_var object = row->GetProxiedObject();
    if (object == nullptr || !seen.Insert(object.Identity())) return;
    objects.Append(object);
  };
  noteObject(rootActivity);

  // The root stays on the path for the whole walk; a null root's identity
  // is null, which no walked activity has.
  DescentPath path;
  const DescentStep rootStep(path, rootActivity.Identity());
  ZORListValZORBaseUnknown_var rootChildren;
  // A failed read leaves the preset output, which the code below takes as none.
  IgnoreResult(GetDriftedChildren(ZORBaseUnknown_var(rootRow), rootChildren));
  for (const ZORBaseUnknown_var& child : rootChildren) {
    VisitDriftedOnPath(TEVITimedActivity_var(child), path, noteObject);
  }

  // Only now that the whole tree is known: a reset changes the children the
  // walk would meet below a row.
  // The two lists serve every object in turn, emptied before each: one
  // pair of allocations for the walk instead of one per object.
  ZORListValZORBaseUnknown_var rows;
  ZORListValZORBaseUnknown_var parents;
  for (const ZORBaseUnknown_var& object : objects) {
    TEVIPPRPlanningGanttProxied_var proxied(object);
    if (proxied == nullptr) continue;
    rows.RemoveAll();
    parents.RemoveAll();
    // A failed read leaves the preset output, which the code below takes as none.
    IgnoreResult(proxied->GetGanttProxies(proxyType, rows, parents));
    for (const ZORBaseUnknown_var& proxy : rows) {
      TEVIPPRPlanningGanttDriftingObject_var driftingRow(proxy);
      // A row that refuses the write keeps its earlier value, a time it can still show.
      if (driftingRow != nullptr) IgnoreResult(driftingRow->ResetDrifting());
    }
  }
}
