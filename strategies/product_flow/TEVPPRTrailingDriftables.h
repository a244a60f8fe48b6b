// Trailing driftable operations: for every system that has driftable
// operations, the run of driftable operations that closes the system's
// chain of linked child rows.
//
// The chain is found from the links of the timed objects alone. It ends with
// the child that finishes last and is walked backwards, at each step to the
// linked object that itself reaches every other object linked to the current
// one. Children that do not form one such chain give the system no entry.
#pragma once

#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVITimedActivity.h"
#include "TEVITimedPrecedence.h"
#include "ZORHashObject.h"

// Searches of the link closure and backward walks stop (and end empty) once
// they have taken more steps than this.
constexpr int kDriftChainVisitLimit = 5000;

// For each entry of `driftableOperations` (system identity -> heap
// ZORListValZORIPLMNavOccurrence_var of its driftable operations), orders the
// children of the system's own row as a chain and inserts into `trailing`,
// under the system's identity, a new heap ZORListValZORIPLMNavOccurrence_var
// of the driftable operations that end the chain, in chain order. Systems
// with no such operation get no entry. The holder of `trailing` frees its
// values (ReleaseValueLists). Always S_OK.
[[nodiscard]] HRESULT CollectTrailingDriftableOperations(const int& proxyType,
                                                         const TEVITimedActivityTimeType& timeType,
                                                         ZORHashObject& driftableOperations,
                                                         ZORHashObject& trailing);

// Appends `children` to `chain` ordered from the first to the one that ends
// last, when they form one chain of links; otherwise empties `chain`. No
// children: `chain` is not touched. Null entries are passed over (and not
// counted). Always S_OK.
[[nodiscard]] HRESULT OrderChildrenAsChain(const TEVITimedActivityTimeType& timeType,
                                           const ZORListValZORBaseUnknown_var& children,
                                           ZORListValZORBaseUnknown_var& chain);

// The first candidate that no other candidate lists in its extended link set
// becomes `end`; when every candidate is listed, `end` is left as it was.
// Always S_OK.
[[nodiscard]] HRESULT FindChainEnd(const ZORListValZORBaseUnknown_var& candidates,
                                   ZORBaseUnknown_var& end);

// Appends `current`, then walks backwards through the links as long as the
// chosen predecessor is one of `childSet` (identity -> identity). `counter`
// counts the steps; past the visit limit the walk is emptied.
void WalkChainBackwards(ZORHashObject& childSet, const TEVIPPRPlanningGanttProxy_var& current,
                        ZORListValZORBaseUnknown_var& walk, int& counter);

// Appends every object reachable through the links of `object` (not
// `object` itself), once per path. `counter` bounds the search; once it
// passes the visit limit the closure is emptied.
void CollectLinkClosure(const TEVITimedPrecedence_var& object,
                        ZORListValZORBaseUnknown_var& closure, int& counter);

namespace pprsolve_detail {
// The link set of a timed object: its other, other-with-values, linked,
// linked-with-values and extra links, first of equal entries kept. With
// `extended` the extra-B links come before the extra links and duplicates
// stay. Appends to `links`.
void CollectLinkSet(const TEVITimedPrecedence_var& object, bool extended,
                    ZORListValZORBaseUnknown_var& links);
}  // namespace pprsolve_detail
