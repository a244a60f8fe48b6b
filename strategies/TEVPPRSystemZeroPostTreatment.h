// System-zero post-treatment: system rows re-based at zero, parent systems
// given the latest end of their child systems.
#pragma once

#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVITimedActivity.h"

void ShiftSystemsToZero(const TEVIPPRPlanningGanttProxy_var& row,
                        const TEVITimedActivityTimeType& timeType);

void SetSystemEndsFromChildren(const TEVIPPRPlanningGanttProxy_var& row,
                               const TEVITimedActivityTimeType& timeType);
