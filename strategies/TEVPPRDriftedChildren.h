// Effective child lists of drifting rows, and the drifting reset of a build.
#pragma once

#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVITimedActivity.h"

// Prepended children, then the row's own children less the removed ones,
// then the appended children. E_INVALIDARG (list untouched) when the row is
// not both a drifting row and an activity.
[[nodiscard]] HRESULT GetDriftedChildren(const ZORBaseUnknown_var& row,
                                         ZORListValZORBaseUnknown_var& children);

// Appends `activity` and its effective descendants, depth-first pre-order.
// A row met again on its own descent is listed but not entered.
void CollectDriftedActivities(const TEVITimedActivity_var& activity,
                              ZORListValZORBaseUnknown_var& activities);

// Resets the drifting state of every row of `proxyType` of every object met
// in the effective tree of `rootRow`, once per object. Nothing is walked
// when the root row tells that no row of its model holds drifting state
// (TEVIPPRPlanningGanttViewState).
void PrepareDriftingObjects(const int& proxyType, const TEVIPPRPlanningGanttProxy_var& rootRow);
