// Wrap-system timing of solve-view mode 3.
#pragma once

#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVITimedActivity.h"
#include "ZORUnicodeString.h"
#include "strategies/TEVWrapSystemInfo.h"

// Wrap segments one operation may be given. An operation that runs over
// more cycles than this would need more segments (one per cycle) than a
// Gantt view can show; the wrap view is then refused.
constexpr long long kMaxWrapSegmentsPerOperation = 1000;

// Wrap segments one view may hand out over all its operations; past it the
// wrap view is refused as well.
constexpr long long kMaxWrapSegmentsPerView = 20000;

// Hands wrap segments to the rows of operations that run past their leaf
// system's cycle, reading the rows in the time set of `timeType`. Its result
// is the result of the mode-3 solve: S_OK; E_INVALIDARG for a null root row
// (nothing done); E_FAIL when an operation would need more wrap segments
// than kMaxWrapSegmentsPerOperation, or the view more than
// kMaxWrapSegmentsPerView: no row is then given any segment, and the reason,
// naming the operation, is appended to `errorMessage`.
[[nodiscard]] HRESULT TimeWrapSystems(const TEVIPPRPlanningGanttProxy_var& rootRow,
                                      const TEVITimedActivityTimeType& timeType,
                                      ZORUnicodeString& errorMessage);

// Appends one TEVWrapSystemInfo (one reference, for the caller to release)
// per leaf system below `rootRow` that has a cycle time and operations
// ending after its cycle end, times read in the set of `timeType`.
// E_INVALIDARG for a null root row.
[[nodiscard]] HRESULT CollectWrapSystems(const TEVIPPRPlanningGanttProxy_var& rootRow,
                                         const TEVITimedActivityTimeType& timeType,
                                         ZORListPtrZORBaseUnknown& records);

// Hands each recorded operation's row its wrap segments and count, or, when
// the limits above are passed, none at all: E_FAIL with the reason appended
// to `errorMessage`. E_INVALIDARG for a null root row.
[[nodiscard]] HRESULT SetWrapSegments(const TEVIPPRPlanningGanttProxy_var& rootRow,
                                      const TEVITimedActivityTimeType& timeType,
                                      ZORListPtrZORBaseUnknown& records,
                                      ZORUnicodeString& errorMessage);
