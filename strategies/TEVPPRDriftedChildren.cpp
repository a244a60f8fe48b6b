// Effective child lists of drifting rows, the walk over them, and the
// drifting reset that starts every build.
#include "strategies/TEVPPRDriftedChildren.h"

#include "TEVIPPRPlanningGanttDriftingObject.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "ZORHashObject.h"
#include "model/TEVPPRDescentGuard.h"
#include "model/TEVPPRDomainCodes.h"
#include "model/TEVPPRIgnoreResult.h"

namespace {

void CollectDriftedOnPath(const TEVITimedActivity_var& activity,
                          ZORListValZORBaseUnknown_var& activities, DescentPath& path) {
  activities.Append(ZORBaseUnknown_var(activity));
  if (activity == nullptr) return;
  DescentStep step(path, activity.Identity());
  if (!step.Entered()) return;

  ZORListValZORBaseUnknown_var children;
  IgnoreResult(GetDriftedChildren(ZORBaseUnknown_var(activity), children));
  for (const ZORBaseUnknown_var& child : children) {
    CollectDriftedOnPath(TEVITimedActivity_var(child), activities, path);
  }
}

}  // namespace

HRESULT GetDriftedChildren(const ZORBaseUnknown_var& row, ZORListValZORBaseUnknown_var& children) {
  TEVIPPRPlanningGanttDriftingObject_var driftingRow(row);
  TEVITimedActivity_var activity(row);
  if (driftingRow == nullptr || activity == nullptr) return E_INVALIDARG;

  children = activity->GetChildren();

  ZORListValZORBaseUnknown_var removed;
  IgnoreResult(driftingRow->GetRemovedChildren(removed));
  for (const ZORBaseUnknown_var& entry : removed) {
    const int position = children.Locate(entry);
    if (position > 0) children.RemovePosition(position);
  }

  ZORListValZORBaseUnknown_var prepended;
  IgnoreResult(driftingRow->GetPrependedChildren(prepended));
  for (int position = prepended.Size(); position >= 1; --position) {
    children.InsertAt(1, prepended[position]);
  }

  ZORListValZORBaseUnknown_var appended;
  IgnoreResult(driftingRow->GetAppendedChildren(appended));
  children.Append(appended);
  return S_OK;
}

void CollectDriftedActivities(const TEVITimedActivity_var& activity,
                              ZORListValZORBaseUnknown_var& activities) {
  DescentPath path;
  CollectDriftedOnPath(activity, activities, path);
}

void PrepareDriftingObjects(const int& proxyType, const TEVIPPRPlanningGanttProxy_var& rootRow) {
  const TEVITimedActivity_var rootActivity(rootRow);
  ZORListValZORBaseUnknown_var tree;
  tree.Append(ZORBaseUnknown_var(rootActivity));

  // The root stays on the path for the whole walk; a null root's identity
  // is null, which no walked activity has.
  DescentPath path;
  const DescentStep rootStep(path, rootActivity.Identity());
  ZORListValZORBaseUnknown_var rootChildren;
  IgnoreResult(GetDriftedChildren(ZORBaseUnknown_var(rootRow), rootChildren));
  for (const ZORBaseUnknown_var& child : rootChildren) {
    CollectDriftedOnPath(TEVITimedActivity_var(child), tree, path);
  }

  // Each planning object once, however many of its rows the tree holds. The
  // table decides membership by identity; the list keeps the objects, in
  // the order met, alive until their rows are reset.
  ZORHashObject seen(kTableSizeHint);
  ZORListValZORBaseUnknown_var objects;
  for (const ZORBaseUnknown_var& entry : tree) {
    TEVIPPRPlanningGanttProxy_var row(entry);
    if (row == nullptr) continue;
    const ZORBaseUnknown_var object = row->GetProxiedObject();
    if (object == nullptr) continue;
    ZORBaseUnknown* identity = object.Identity();
    if (seen.Contains(identity)) continue;
    seen.Insert(identity, identity);
    objects.Append(object);
  }

  for (const ZORBaseUnknown_var& object : objects) {
    TEVIPPRPlanningGanttProxied_var proxied(object);
    if (proxied == nullptr) continue;
    ZORListValZORBaseUnknown_var rows;
    ZORListValZORBaseUnknown_var parents;
    IgnoreResult(proxied->GetGanttProxies(proxyType, rows, parents));
    for (const ZORBaseUnknown_var& proxy : rows) {
      TEVIPPRPlanningGanttDriftingObject_var driftingRow(proxy);
      if (driftingRow != nullptr) IgnoreResult(driftingRow->ResetDrifting());
    }
  }
}
