/*
 * Decides which items count as happy path and gathers the timed activities below a root, the two
 * steps that a happy-path solve combines to pick the rows it writes. Each public walk creates its
 * own DescentPath and hands it to a recursive helper, which must enter an activity before it reads
 * its children. Results are appended, so one list can gather several walks. The solving helpers
 * resolve a root to its occurrence, prepare it ahead of the build and release the result table
 * once the times are read.
 */
#include "model/TEVPPRHappyPathModel.h"

#include "TEVIMPConditionalFlowCategory.h"
#include "TEVIMPObject.h"
#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVITimedPrecedence.h"
#include "TEVTimeSolverResults.h"
#include "ZORIgnoreResult.h"
#include "model/TEVPPRDescentGuard.h"
#include "model/TEVPPRDomainCodes.h"

using namespace pprsolve_detail;

namespace {

// An occurrence given directly may also pass with category 0 when it is an
// operation of process type 6; through a Gantt row only category 2 counts.
bool IsHappyPathOccurrence(const ZORIPLMNavOccurrence_var& occurrence, bool directItem) {
  TEVIMPConditionalFlowCategory_var flow(occurrence);
  if (flow == nullptr) return false;
  const int category = flow->GetConditionalFlowCategory();
  if (category == kHappyPathFlowCategory) return true;
  // For a direct item, category 0 goes on to the process type test below, while category 1 fails
  // here on either road.
  if (!directItem || category != kNoFlowCategory) return false;
  TEVIMPObject_var processObject(occurrence);
  if (processObject == nullptr) return false;
  int processType = 0;
  return SUCCEEDED(processObject->GetProcessType(processType)) &&
         processType == kCompositeOperationType;
}

bool IsHappyPathItem(const ZORBaseUnknown_var& item) {
  ZORIPLMNavOccurrence_var occurrence(item);
  // An occurrence is settled here even when the answer is false; the Gantt row is consulted just
  // for items that are not occurrences.
  if (occurrence != nullptr) return IsHappyPathOccurrence(occurrence, true);
  TEVITimedActivity_var activity(item);
  if (activity == nullptr) return false;
  TEVIPPRPlanningGanttProxy_var row(activity->GetActivityProxy());
  if (row == nullptr) return false;
  ZORIPLMNavOccurrence_var proxied(row->GetProxiedObject());
  return proxied != nullptr && IsHappyPathOccurrence(proxied, false);
}

void CollectSubActivitiesOnPath(const TEVITimedActivity_var& activity,
                                ZORListValZORBaseUnknown_var& items, DescentPath& path) {
  if (activity == nullptr) return;
  ZORBaseUnknown* identity = activity.Identity();
  DescentStep step(path, identity);
  if (!step.Entered()) return;
  const ZORListValZORBaseUnknown_var children = activity->GetAllChildren();
  // Appended before the descent, and before any child is checked for a loop: with A -> B -> A the
  // list becomes B, A, and the second call for A then ends at Entered().
  items.Append(children);
  for (int position = 1; position <= children.Size(); ++position) {
    CollectSubActivitiesOnPath(TEVITimedActivity_var(children[position]), items, path);
  }
}

void CollectLeafActivitiesOnPath(const TEVITimedActivity_var& activity,
                                 ZORListValZORBaseUnknown_var& items, DescentPath& path) {
  if (activity == nullptr) return;
  ZORBaseUnknown* identity = activity.Identity();
  DescentStep step(path, identity);
  if (!step.Entered()) return;
  const ZORListValZORBaseUnknown_var children = activity->GetAllChildren();
  // A node with children is never appended itself: A with children B and C, where C has child D,
  // gives B, D. A loop without a childless activity gives nothing.
  if (children.Size() == 0) {
    items.Append(ZORBaseUnknown_var(activity));
  } else {
    for (int position = 1; position <= children.Size(); ++position) {
      CollectLeafActivitiesOnPath(TEVITimedActivity_var(children[position]), items, path);
    }
  }
}

}  // namespace

void FilterHappyPathItems(const ZORListValZORBaseUnknown_var& items,
                          ZORListValZORBaseUnknown_var& kept) {
  for (int position = 1; position <= items.Size(); ++position) {
    if (IsHappyPathItem(items[position])) kept.Append(items[position]);
  }
}

void CollectSubActivities(const TEVITimedActivity_var& activity,
                          ZORListValZORBaseUnknown_var& items) {
  DescentPath path;
  CollectSubActivitiesOnPath(activity, items, path);
}

void CollectLeafActivities(const TEVITimedActivity_var& activity,
                           ZORListValZORBaseUnknown_var& items) {
  DescentPath path;
  CollectLeafActivitiesOnPath(activity, items, path);
}

namespace pprsolve_detail {
ZORIPLMNavOccurrence_var ResolveOccurrence(const ZORBaseUnknown_var& object) {
  ZORIPLMNavOccurrence_var occurrence(object);
  if (occurrence != nullptr) return occurrence;
  TEVIPPRPlanningGanttProxy_var row(object);
  // Here the object itself must offer the row interface, whereas IsHappyPathItem asks a timed
  // activity for its row.
  if (row == nullptr) return nullptr;
  return ZORIPLMNavOccurrence_var(row->GetProxiedObject());
}

void PrepareOccurrenceBuild(const ZORBaseUnknown_var& occurrence) {
  const TEVITimedPrecedence_var precedence(occurrence);
  if (precedence != nullptr) IgnoreResult(precedence->PrepareTimedObject());
}

void ReleaseSolverResults(ZORHashObject& results) {
  if (results.Size() == 0) return;
  void* key = nullptr;
  void* value = nullptr;
  results.Begin();
  while (results.Next(key, value)) {
    // The table holds bare pointers, so each value is released before RemoveAll drops it. The
    // emptied table makes a second call harmless, as it returns at the size test.
    if (value != nullptr) static_cast<TEVTimeSolverResults*>(value)->Release();
  }
  results.RemoveAll();
}
}  // namespace pprsolve_detail
