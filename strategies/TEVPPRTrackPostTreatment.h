// The classic track post-treatment: path items re-timed below track rows.
#pragma once

#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVITimedActivity.h"

// Re-times the path items of every operation row below `row`, each from
// its operation row's start, then does the same for each system row below
// it. Rows that are not activities are passed over; ends on a cycle in the
// child rows.
void PostTreatTrackRow(const TEVIPPRPlanningGanttProxy_var& row,
                       const TEVITimedActivityTimeType& timeType);

// Appends the child rows of process type 3 to `systemRows` (not visited)
// and of type 4 to `operationRows`, visiting the operations' own children.
void ClassifyChildProxies(const TEVIPPRPlanningGanttProxy_var& row,
                          ZORListValZORBaseUnknown_var& systemRows,
                          ZORListValZORBaseUnknown_var& operationRows);

// Stable insertion sort by start into `sorted` (emptied first). The first
// item is kept whatever it is; later items that are not activities are
// dropped. `changed` is 1 when an item was placed before an earlier one.
// E_FAIL when `sorted` ends empty or shorter than `items`, S_OK otherwise.
[[nodiscard]] HRESULT SortByStartTime(ZORListValZORBaseUnknown_var items,
                                      ZORListValZORBaseUnknown_var& sorted, unsigned char& changed);

// Lays the sorted items out from `baseStart` following their links: after
// another item (plus a lag), with the start of the previous items, or
// ending together with a group. An item whose link to follow is not an
// activity is left as it is; the first item of an end group that nothing
// gives an end is laid out from `baseStart`.
void RetimePathItems(ZORListValZORBaseUnknown_var sortedItems, const double& baseStart);
