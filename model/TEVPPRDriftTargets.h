// Drifting target systems: the bodies behind TEVPPRTimeSystemOpeServices'
// drifting-target operations, for the library's own walks.
//
// For a leaf system, the climb goes from the system through its fathers to
// the first object that other systems reach by material flow; the leaf
// systems of each such flow system are proposed to the knowledge rule
// "TEVPPRDriftingSystemSelector_ID", which selects at most one target per
// flow system.
#pragma once

#include "ZORHashObject.h"
#include "ZORIPLMNavOccurrence.h"
#include "ZORUnicodeString.h"

namespace pprsolve_detail {
class MaterialFlowIndex;

// For each leaf system of `systems` that has targets, a heap list of them
// under the system's identity (the first pass of a system listed twice
// wins). With `withFathers` set the fathers of the systems are candidates
// too. The table's owner releases the lists. Always S_OK.
[[nodiscard]] HRESULT StockDriftTargets(const ZORListValZORIPLMNavOccurrence_var& systems,
                                        ZORHashObject& table, unsigned char withFathers);

// Replaces `targets` with the drifting targets of `leafSystem` among
// `candidates` (nothing for a system that is not a leaf). The result of the
// first failed father read or rule run, else S_OK.
[[nodiscard]] HRESULT FindDriftTargets(const ZORIPLMNavOccurrence_var& leafSystem,
                                       const ZORListValZORIPLMNavOccurrence_var& candidates,
                                       ZORListValZORIPLMNavOccurrence_var& targets);

// FindDriftTargets with the material flows of the candidates read once
// into `flows`.
[[nodiscard]] HRESULT FindDriftTargets(const ZORIPLMNavOccurrence_var& leafSystem,
                                       const MaterialFlowIndex& flows,
                                       ZORListValZORIPLMNavOccurrence_var& targets);

// Runs the selector rule for `leafSystem` over `proposed`: `selected`,
// `status` and `errorMessage` receive its outputs. E_INVALIDARG when the
// system is no instance, E_FAIL without a parameter factory or for an
// unreadable output, else the rule's result.
[[nodiscard]] HRESULT SelectDriftingSystem(const ZORIPLMNavOccurrence_var& leafSystem,
                                           const ZORListValZORIPLMNavOccurrence_var& proposed,
                                           ZORIPLMNavOccurrence_var& selected, int& status,
                                           ZORUnicodeString& errorMessage);

// The driftable flag of an operation's instance (0 when it has none).
// E_INVALIDARG for a null occurrence; otherwise the instance read's result.
[[nodiscard]] HRESULT ReadDriftable(const ZORIPLMNavOccurrence_var& occurrence,
                                    unsigned char& driftable);
}  // namespace pprsolve_detail
