// DriftChainWalk: appends drift chains to a list, depth first along the
// drift targets, without entering a system that the list already holds.
//
// The systems of the list are kept in a set by identity, so each step costs
// the same however long the chain grows, and the walk keeps its own stack,
// so a long line of stations does not deepen the call stack.
#pragma once

#include <unordered_set>

#include "ZORHashObject.h"
#include "ZORIPLMNavOccurrence.h"

namespace pprsolve_detail {
class DriftChainWalk {
 public:
  // The walk appends to `chain`; the systems it already holds are never
  // appended again. `driftTargets`: leaf system identity -> heap
  // ZORListValZORIPLMNavOccurrence_var of its drift targets.
  DriftChainWalk(ZORHashObject& driftTargets, ZORListValZORIPLMNavOccurrence_var& chain);

  // Appends `system`, then depth first its drift targets and theirs, in
  // target order; a null system, or one the chain holds, adds nothing.
  void Visit(const ZORIPLMNavOccurrence_var& system);

  // Appends `system` alone (when it is not null and not held yet).
  void Append(const ZORIPLMNavOccurrence_var& system);

 private:
  bool Enter(const ZORIPLMNavOccurrence_var& system);

  ZORHashObject& driftTargets_;
  ZORListValZORIPLMNavOccurrence_var& chain_;
  std::unordered_set<const ZORBaseUnknown*> held_;
};

// The drift chain of `target` for the driftable operations of `origin`:
// the target, then depth first the systems reached from it. The origin is
// never part of it: a loop of drift targets that leads back would otherwise
// constrain its driftable operation to finish before itself. Empty for a
// null target or one that is the origin.
ZORListValZORIPLMNavOccurrence_var BuildDriftChain(const ZORIPLMNavOccurrence_var& origin,
                                                   const ZORIPLMNavOccurrence_var& target,
                                                   ZORHashObject& driftTargets);
}  // namespace pprsolve_detail
