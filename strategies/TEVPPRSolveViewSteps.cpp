// Build steps that every strategy shares: the wrap reset below the root row
// and the walk over descendant activities.
#include "strategies/TEVPPRSolveViewSteps.h"

#include "TEVIPPRPlanningGanttViewState.h"
#include "TEVIPPRPlanningGanttWrapObject.h"
#include "ZORIgnoreResult.h"
#include "model/TEVPPRDescentGuard.h"

using namespace pprsolve_detail;

namespace {

void CollectDescendantsOnPath(const TEVITimedActivity_var& activity,
                              ZORListValZORBaseUnknown_var& descendants, DescentPath& path) {
  if (activity == nullptr) return;
  DescentStep step(path, activity.Identity());
  if (!step.Entered()) return;

  const ZORListValZORBaseUnknown_var children = activity->GetChildren();
  descendants.Append(children);
  for (const ZORBaseUnknown_var& child : children) {
    TEVITimedActivity_var childActivity(child);
    if (childActivity != nullptr) CollectDescendantsOnPath(childActivity, descendants, path);
  }
}

}  // namespace

HRESULT ResetWrapObjects(const ZORBaseUnknown_var& rootRow) {
  if (rootRow == nullptr) return E_INVALIDARG;
  // A host that knows no row of the model holds wrap state spares the walk.
  const TEVIPPRPlanningGanttViewState_var viewState(rootRow);
  if (viewState != nullptr && viewState->MayHoldWrapState() == 0) return S_OK;

  // The root's children and everything below them; the root itself is not
  // in the list and so is never reset.
  ZORListValZORBaseUnknown_var descendants;
  CollectDescendantActivities(TEVITimedActivity_var(rootRow), descendants);
  for (const ZORBaseUnknown_var& entry : descendants) {
    TEVIPPRPlanningGanttWrapObject_var wrapObject(entry);
    // A row that refuses the write keeps its earlier value, a time it can still show.
    if (wrapObject != nullptr) IgnoreResult(wrapObject->ResetWrap());
  }
  return S_OK;
}

void CollectDescendantActivities(const TEVITimedActivity_var& activity,
                                 ZORListValZORBaseUnknown_var& descendants) {
  DescentPath path;
  CollectDescendantsOnPath(activity, descendants, path);
}
