// System intervals and system links, shared by the product-flow and the
// system-zero views.
#pragma once

#include "TEVITimedActivity.h"
#include "TEVModelCustomizedTimeSolver.h"
#include "ZORIPLMNavOccurrence.h"
#include "ZORListValZORMathInterval.h"

// Solves the systems below the root's row on their own (each leaf system at
// least as long as its cycle time, each system after the objects of its link
// lists) and gives every leaf system an interval from its start to the later
// of its end and the starts of the systems whose link lists hold its row.
// `systems` gets every leaf system, `intervals` one interval per leaf system
// with a row, so the two may differ in size; both are emptied first and stay
// empty on a failure: E_INVALIDARG when the root is not proxied or has no
// own row, E_FAIL when the local solve fails (a failing result or a
// message), or the failure of the last AddChild or AddFakeChild made. The
// message of the local solve (a loop of system links, named by the systems)
// is appended to `solveMessage`. Start and end are read in the time set of
// `timeType`; the rows of the local solve then get back the times they
// held before it, so that only the view's own solve times them.
[[nodiscard]] HRESULT ComputeSystemIntervals(const ZORIPLMNavOccurrence_var& rootOccurrence,
                                             const TEVITimedActivityTimeType& timeType,
                                             const int& proxyType,
                                             ZORListValZORIPLMNavOccurrence_var& systems,
                                             ZORListValZORMathInterval& intervals,
                                             ZORUnicodeString& solveMessage);

// Adds the system rows below `parentActivity` to `solver`, each below its
// parent, and appends them to `systemActivities`, descendants before their
// own system. E_INVALIDARG for a null solver or parent; otherwise the result
// of the last AddChild made directly below the parent, S_OK when none.
[[nodiscard]] HRESULT AddChildSystems(TEVModelCustomizedTimeSolver* solver,
                                      const TEVITimedActivity_var& parentActivity,
                                      const int& proxyType,
                                      ZORListValZORBaseUnknown_var& systemActivities);

// Hands every object of the first three link lists of every system at and
// below the root (of its own row, then of the occurrence itself) to
// TreatLinkedObject. E_INVALIDARG for a null root, S_OK otherwise.
[[nodiscard]] HRESULT TreatSystemLinks(const ZORIPLMNavOccurrence_var& rootOccurrence,
                                       const int& proxyType);

// Appends the systems (process types 2 and 3) at and below `occurrence` in
// depth-first pre-order, not descending below anything else.
void CollectSystemOccurrences(const ZORIPLMNavOccurrence_var& occurrence,
                              ZORListValZORIPLMNavOccurrence_var& systems);
