// Drifting operation placement: every trailing driftable operation is shown
// as a segment under each system row whose interval its time span crosses,
// following the drift targets of its own system from one interval end to the
// next. The operation's children are cut in the same way below each segment.
//
// The interval of a system is the one at its position in the interval
// systems; a system not found there, or lists of different sizes, give
// [0.0, 0.0].
#pragma once

#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVITimedActivity.h"
#include "ZORHashObject.h"
#include "ZORIPLMNavOccurrence.h"
#include "ZORListValZORMathInterval.h"

// Places the segments of every operation of `trailing` (system identity ->
// heap ZORListValZORIPLMNavOccurrence_var). E_INVALIDARG (nothing placed)
// when `intervalSystems` and `intervals` differ in size, else S_OK.
[[nodiscard]] HRESULT PlaceDriftingOperations(
    const int& proxyType, const TEVITimedActivityTimeType& timeType, ZORHashObject& trailing,
    ZORHashObject& driftTargets, const ZORListValZORIPLMNavOccurrence_var& intervalSystems,
    const ZORListValZORMathInterval& intervals);

// Appends `system` to `crossed` when its interval holds `from` (or a span of
// zero length lies on its end), then, while `end` is after the interval end,
// goes on with the system's drift targets from that interval end. A target
// already in `crossed`, or already on the path being followed, is not
// followed again, so a cycle of drift targets ends.
void CollectCrossedSystems(const ZORIPLMNavOccurrence_var& system, ZORHashObject& driftTargets,
                           const ZORListValZORIPLMNavOccurrence_var& intervalSystems,
                           const ZORListValZORMathInterval& intervals, const double& from,
                           const double& end, ZORListValZORIPLMNavOccurrence_var& crossed);

// Shows a timed segment of the operation under the row of every crossed
// system it overlaps: appended in its own system, prepended in the others;
// the last crossed system keeps the operation's end. Crossed systems without
// a row are passed over. Once a segment is placed the operation's own row is
// taken out of its own system's children; an operation that gets no segment
// (it crosses no system) keeps its own row there, at its solved times.
void PlaceOperationSegments(const int& proxyType, const TEVITimedActivityTimeType& timeType,
                            const TEVIPPRPlanningGanttProxy_var& operationRow,
                            const ZORIPLMNavOccurrence_var& ownSystem,
                            const ZORListValZORIPLMNavOccurrence_var& crossed,
                            const ZORListValZORIPLMNavOccurrence_var& intervalSystems,
                            const ZORListValZORMathInterval& intervals);

// Cuts the children of `ownRow` below `segment` to the interval
// [intervalStart, intervalEnd], recursively: every child is removed from the
// segment's children, and those that overlap (or, in the last system, end
// after the interval start) are appended back as timed segments. Ends on a
// cycle of child rows.
void PlaceChildSegments(const int& proxyType, const TEVITimedActivityTimeType& timeType,
                        const TEVIPPRPlanningGanttProxy_var& ownRow,
                        const TEVIPPRPlanningGanttProxy_var& segment, const double& intervalStart,
                        const double& intervalEnd, const unsigned char& last);

// `placed` := whether a row of `object` under a parent row has a start of
// at least 0.0. E_INVALIDARG (placed false) for a null object, else S_OK.
[[nodiscard]] HRESULT HasPlacedSegment(const int& proxyType,
                                       const TEVIPPRPlanningGanttProxied_var& object,
                                       unsigned char& placed);

namespace pprsolve_detail {
// The interval [start, end] of `system` in the parallel lists, or [0, 0].
void FindSystemInterval(const ZORIPLMNavOccurrence_var& system,
                        const ZORListValZORIPLMNavOccurrence_var& intervalSystems,
                        const ZORListValZORMathInterval& intervals, double& intervalStart,
                        double& intervalEnd);
}  // namespace pprsolve_detail
