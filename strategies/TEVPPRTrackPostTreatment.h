// The classic track post-treatment: path items re-timed below track rows.
#pragma once

#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVITimedActivity.h"

void PostTreatTrackRow(const TEVIPPRPlanningGanttProxy_var& row,
                       const TEVITimedActivityTimeType& timeType);

// Appends the child rows of process type 3 to `systemRows` (not visited)
// and of type 4 to `operationRows`, visiting the operations' own children.
void ClassifyChildProxies(const TEVIPPRPlanningGanttProxy_var& row,
                          ZORListValZORBaseUnknown_var& systemRows,
                          ZORListValZORBaseUnknown_var& operationRows);

HRESULT SortByStartTime(ZORListValZORBaseUnknown_var items, ZORListValZORBaseUnknown_var& sorted,
                        unsigned char& changed);

void RetimePathItems(ZORListValZORBaseUnknown_var sortedItems, const double& baseStart);
