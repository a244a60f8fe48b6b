// System-zero post-treatment: system rows re-based at zero, parent systems
// given the latest end of their child systems.
#pragma once

#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVITimedActivity.h"

// Moves every system row at and below `row` that starts after 1e-06 to 0.0,
// and the operations inside it (nested ones too) back by the same amount.
// Each system is moved by its own start, after its parent.
void ShiftSystemsToZero(const TEVIPPRPlanningGanttProxy_var& row,
                        const TEVITimedActivityTimeType& timeType);

// Gives every row at and below `row` that has child systems, as its
// duration, the latest end of those (at least 0.0), inner systems first.
// Rows without child systems are not written.
void SetSystemEndsFromChildren(const TEVIPPRPlanningGanttProxy_var& row,
                               const TEVITimedActivityTimeType& timeType);
