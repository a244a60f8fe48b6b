// Drifted-object relinking: once drifting operations are shown as segments,
// the links of the time model are carried over to the segments. A link held
// by a drifted object is re-created on its earliest segment; a link that
// another row holds towards a drifted object is re-created towards the
// object's earliest segment (link type 2) or latest segment (any other type).
// Links already held stay; the new ones are added beside them.
//
// Earliest segment: among an object's rows under a parent row that are
// drifting rows, the one with the smallest start greater than 0.0. Latest:
// the one with the greatest end of at least 0.0. The first in the host's
// order wins a tie; the own row is never a segment.
#pragma once

#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVIPPRPlanningGanttProxy.h"
#include "ZORHashObject.h"
#include "ZORIPLMNavOccurrence.h"

// Fills `driftedSet` (identity -> identity) with every operation of
// `trailing` (system identity -> heap ZORListValZORIPLMNavOccurrence_var)
// and every object shown by a row below the own row of such an operation.
void CollectDriftedObjects(const int& proxyType, ZORHashObject& trailing,
                           ZORHashObject& driftedSet);

// Copies the links of every drifted object onto its segments and redirects
// the links of the rows below `root` towards them. E_INVALIDARG for a null
// root, else S_OK.
[[nodiscard]] HRESULT RelinkDriftedObjects(const int& proxyType,
                                           const TEVIPPRPlanningGanttProxy_var& root,
                                           ZORHashObject& driftedSet);

// Adds each link of the object's own row to its earliest segment, pointing
// to the linked row, or, when the linked object drifted too, to that
// object's earliest (type 2) or latest segment. E_INVALIDARG when `object`
// is not a proxied object, else S_OK.
[[nodiscard]] HRESULT CopyOwnLinksToSegment(const int& proxyType,
                                            const ZORIPLMNavOccurrence_var& object,
                                            ZORHashObject& driftedSet);

// Every row of `rowsBelowRoot` that is not a drifted object's and holds a link
// to the object's own row gets the same link (its first one, by position)
// towards the object's earliest (type 2) or latest segment. Always S_OK.
[[nodiscard]] HRESULT RedirectIncomingLinks(const int& proxyType,
                                            const ZORIPLMNavOccurrence_var& object,
                                            const ZORListValZORBaseUnknown_var& rowsBelowRoot,
                                            ZORHashObject& driftedSet);

// `segment` := null, then the earliest (latest) segment of `object`, if any.
// E_INVALIDARG for a null object, else S_OK.
[[nodiscard]] HRESULT FindEarliestSegment(const int& proxyType,
                                          const TEVIPPRPlanningGanttProxied_var& object,
                                          TEVIPPRPlanningGanttProxy_var& segment);
[[nodiscard]] HRESULT FindLatestSegment(const int& proxyType,
                                        const TEVIPPRPlanningGanttProxied_var& object,
                                        TEVIPPRPlanningGanttProxy_var& segment);
