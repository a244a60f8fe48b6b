// Wrap-system timing of solve-view mode 3.
#pragma once

#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVITimedActivity.h"
#include "TEVWrapSystemInfo.h"

// Hands wrap segments to the rows of operations that run past their leaf
// system's cycle. Its result is the result of the mode-3 solve: S_OK, or
// E_INVALIDARG for a null root row (nothing done).
HRESULT TimeWrapSystems(const TEVIPPRPlanningGanttProxy_var& rootRow,
                        const TEVITimedActivityTimeType& timeType);

// Appends one TEVWrapSystemInfo (one reference, for the caller to release)
// per leaf system below `rootRow` that has a cycle time and operations
// ending after its cycle end. E_INVALIDARG for a null root row.
HRESULT CollectWrapSystems(const TEVIPPRPlanningGanttProxy_var& rootRow,
                           ZORListPtrZORBaseUnknown& records);

// Hands each recorded operation's row its wrap segments and count.
// E_INVALIDARG for a null root row.
HRESULT SetWrapSegments(const TEVIPPRPlanningGanttProxy_var& rootRow,
                        ZORListPtrZORBaseUnknown& records);
