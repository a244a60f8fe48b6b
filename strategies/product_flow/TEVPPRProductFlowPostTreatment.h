// Product-flow post-treatment: after the mode-2 solve, operations that ran
// past their system's interval are shown as segments under the systems they
// drift into, links are carried over to the segments, segments get their
// kind, system rows are re-timed from their effective children and the
// build's start offsets are cleared. Nothing here calls the engine again.
#pragma once

#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVITimedActivity.h"
#include "ZORHashObject.h"
#include "ZORIPLMNavOccurrence.h"
#include "ZORListValZORMathInterval.h"

// Runs the drifting stages in order: trailing driftable operations,
// placement, drifted objects, relinking, segment kinds. E_INVALIDARG (no row
// touched) for a null root or interval lists of different sizes, else S_OK;
// the stages' own results are not examined.
[[nodiscard]] HRESULT TreatDriftingOperations(
    const int& proxyType, const TEVITimedActivityTimeType& timeType,
    const TEVIPPRPlanningGanttProxy_var& root, ZORHashObject& driftTargets,
    ZORHashObject& driftableOperations, const ZORListValZORIPLMNavOccurrence_var& intervalSystems,
    const ZORListValZORMathInterval& intervals);

// Gives `row` the span of its effective children (system children first
// updated the same way). Children with a negative start do not count for the
// start; with no child starting at 0.0 or later the row starts at 0.0. A row
// without effective children, or whose span would be negative, is left as it
// is. Ends on a cycle of effective children.
void UpdateTimesFromChildren(const TEVIPPRPlanningGanttProxy_var& row,
                             const TEVITimedActivityTimeType& timeType);

// Sets the start offset of every system's own row back to 0.0. Always S_OK.
[[nodiscard]] HRESULT ResetStartOffsets(const ZORListValZORIPLMNavOccurrence_var& intervalSystems,
                                        const int& proxyType);

// Frees every value of `table`, each a heap ZORListValZORIPLMNavOccurrence_var
// made with new (its handles are released), and clears the values; the keys
// stay.
void ReleaseValueLists(ZORHashObject& table);
