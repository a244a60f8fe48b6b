#include "strategies/product_flow/TEVPPRDriftChainWalk.h"

#include <utility>
#include <vector>

using namespace pprsolve_detail;

namespace {

typedef ZORListValZORIPLMNavOccurrence_var OccurrenceList;

const OccurrenceList* TargetsOf(ZORHashObject& driftTargets,
                                const ZORIPLMNavOccurrence_var& system) {
  return static_cast<const OccurrenceList*>(driftTargets.Get(system.Identity()));
}

}  // namespace

namespace pprsolve_detail {
DriftChainWalk::DriftChainWalk(ZORHashObject& driftTargets, OccurrenceList& chain)
    : driftTargets_(driftTargets), chain_(chain) {
  for (const ZORIPLMNavOccurrence_var& held : chain_) {
    if (held != nullptr) held_.insert(held.Identity());
  }
}

bool DriftChainWalk::Enter(const ZORIPLMNavOccurrence_var& system) {
  if (system == nullptr || !held_.insert(system.Identity()).second) return false;
  chain_.Append(system);
  return true;
}

void DriftChainWalk::Append(const ZORIPLMNavOccurrence_var& system) { Enter(system); }

void DriftChainWalk::Visit(const ZORIPLMNavOccurrence_var& system) {
  if (!Enter(system)) return;
  // Each frame: a target list and the 1-based position of its next entry.
  std::vector<std::pair<const OccurrenceList*, int>> frames;
  if (const OccurrenceList* targets = TargetsOf(driftTargets_, system)) {
    frames.emplace_back(targets, 1);
  }
  while (!frames.empty()) {
    const OccurrenceList* targets = frames.back().first;
    const int position = frames.back().second;
    if (position > targets->Size()) {
      frames.pop_back();
      continue;
    }
    ++frames.back().second;
    const ZORIPLMNavOccurrence_var& next = (*targets)[position];
    if (!Enter(next)) continue;
    if (const OccurrenceList* further = TargetsOf(driftTargets_, next)) {
      frames.emplace_back(further, 1);
    }
  }
}

OccurrenceList BuildDriftChain(const ZORIPLMNavOccurrence_var& origin,
                               const ZORIPLMNavOccurrence_var& target,
                               ZORHashObject& driftTargets) {
  OccurrenceList chain;
  if (target == nullptr || ZORComCmp(origin, target) == 1) return chain;
  // The origin heads the list while it is built so that the walk does not
  // enter it; it is taken off at the end.
  chain.Append(origin);
  {
    DriftChainWalk walk(driftTargets, chain);
    walk.Append(target);
    if (const OccurrenceList* further = TargetsOf(driftTargets, target)) {
      for (const ZORIPLMNavOccurrence_var& next : *further) walk.Visit(next);
    }
  }
  chain.RemovePosition(1);
  return chain;
}
}  // namespace pprsolve_detail
