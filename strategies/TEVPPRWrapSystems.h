// Wrap-system timing of solve-view mode 3.
#pragma once

#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVITimedActivity.h"

// Hands wrap segments to the rows of operations that run past their leaf
// system's cycle. Its result is the result of the mode-3 solve.
HRESULT TimeWrapSystems(const TEVIPPRPlanningGanttProxy_var& rootRow,
                        const TEVITimedActivityTimeType& timeType);
