// The happy-path model: which items belong to the main flow of a process,
// and the walks over timed activities that happy-path and configuration
// solving share.
#pragma once

#include "TEVITimedActivity.h"
#include "ZORHashObject.h"
#include "ZORIPLMNavOccurrence.h"

// Appends to `kept`, in input order, the items that are on the happy path:
//  - an occurrence of conditional-flow category 2, or of category 0 whose
//    process type is 6;
//  - a timed activity whose Gantt row stands for an occurrence of category 2
//    (category 0 does not count on this road).
// Every other item is left out.
void FilterHappyPathItems(const ZORListValZORBaseUnknown_var& items,
                          ZORListValZORBaseUnknown_var& kept);

// Appends every descendant of `activity` (GetAllChildren): all children of a
// node together, then the subtree of the first child, then of the second,
// and so on. Nothing for a null activity. Ends on a cycle in the child lists.
void CollectSubActivities(const TEVITimedActivity_var& activity,
                          ZORListValZORBaseUnknown_var& items);

// Appends the leaves below `activity` (GetAllChildren) in depth-first order,
// or the activity itself when it has no child. Nothing for a null activity.
// Ends on a cycle in the child lists.
void CollectLeafActivities(const TEVITimedActivity_var& activity,
                           ZORListValZORBaseUnknown_var& items);

namespace pprsolve_detail {
// The occurrence that `object` is, or the occurrence its Gantt row stands
// for; null when neither.
ZORIPLMNavOccurrence_var ResolveOccurrence(const ZORBaseUnknown_var& object);

// Calls PrepareTimedObject on `occurrence`, the root of a happy-path or
// configuration build, as every view build does on its root row: the host
// drops there what earlier calls left on the objects below it (links that
// a view marked as represented, for one), so that the build reads the
// stored model. Nothing for an occurrence without TEVITimedPrecedence; the
// host's result is not examined.
void PrepareOccurrenceBuild(const ZORBaseUnknown_var& occurrence);

// Releases every TEVTimeSolverResults value of a result table of FullSolve
// and empties the table.
void ReleaseSolverResults(ZORHashObject& results);
}  // namespace pprsolve_detail
