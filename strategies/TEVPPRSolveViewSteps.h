// Build steps that every strategy shares.
#pragma once

#include "TEVITimedActivity.h"

// Resets every wrap object strictly below `rootRow`. E_INVALIDARG for a null
// root, S_OK otherwise. Nothing is walked when the root row tells that no
// row of its model holds wrap state (TEVIPPRPlanningGanttViewState).
[[nodiscard]] HRESULT ResetWrapObjects(const ZORBaseUnknown_var& rootRow);

// Appends every descendant of `activity` (GetChildren), level block by level
// block. Ends on a cycle in the child lists.
void CollectDescendantActivities(const TEVITimedActivity_var& activity,
                                 ZORListValZORBaseUnknown_var& descendants);
