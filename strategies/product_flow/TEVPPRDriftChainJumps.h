// DriftChainJumps: jumps along the chains of drift targets, for the
// crossing search of the drift placement.
//
// A line of stations makes each system's drift target list hold one system,
// the next station, and an operation that runs long walks many stations whose
// cycle windows all end before it starts: they get no segment, they only
// carry the search on. Built once per placement from the drift targets and
// the system intervals, the jumps pass over such a run of systems in
// logarithmic time and say which of them the search would have listed last.
//
// The systems form a graph where a system with exactly one drift target
// points to it; systems on or leading into a cycle of such targets are not
// jumped over.
#pragma once

#include <unordered_map>
#include <vector>

#include "ZORHashObject.h"
#include "ZORIPLMNavOccurrence.h"
#include "strategies/product_flow/TEVPPRSystemIntervalIndex.h"

namespace pprsolve_detail {
class DriftChainJumps {
 public:
  DriftChainJumps(ZORHashObject& driftTargets, const SystemIntervalIndex& index);

  // The system's number, or -1 for a system the drift targets do not name.
  int NumberOf(const ZORBaseUnknown* system) const;
  // Whether the system has exactly one drift target and its chain ends
  // (no cycle lies ahead of it).
  bool HasSingleTarget(int system) const { return system >= 0 && next_[Slot(system)] >= 0; }
  bool ChainEnds(int system) const { return system >= 0 && depth_[Slot(system)] >= 0; }
  // Steps from the system to the end of its chain.
  int Depth(int system) const { return depth_[Slot(system)]; }
  // Whether `later` is `system` or lies ahead of it on its chain.
  bool Ahead(int system, int later) const;

  // From `system`, whose search carries on into its one target: passes over
  // the longest run of systems ahead whose intervals end before `start` (by
  // more than `tolerance`) and that carry the search on to one more system.
  // False when not even one is passed. Else `landed` is the last system
  // passed and `lastListed` the system before the last one passed that the
  // search would have listed as crossed (its target is the listed system),
  // or -1.
  bool Jump(int system, double start, double tolerance, int& landed, int& lastListed) const;

  // The one target of `system` as the drift target list holds it.
  const ZORIPLMNavOccurrence_var& Target(int system) const { return target_[Slot(system)]; }
  double IntervalEnd(int system) const { return intervalEnd_[Slot(system)]; }

 private:
  static size_t Slot(int system) { return static_cast<size_t>(system); }
  int Number(const ZORBaseUnknown* system);

  std::unordered_map<const ZORBaseUnknown*, int> numbers_;
  std::vector<int> next_;  // the one target's number, or -1
  std::vector<ZORIPLMNavOccurrence_var> target_;
  std::vector<double> intervalEnd_;
  std::vector<int> depth_;  // -1 on or before a cycle
  std::vector<int> enter_;  // order of a walk of the chains from their ends
  std::vector<int> leave_;
  // Level t covers 2^t steps from a system: where they lead (-1 when the
  // chain is shorter), the latest interval end of the systems they reach
  // when each of those carries the search on (else +infinity), and the last
  // system among the 2^t whose target the search lists as crossed.
  std::vector<std::vector<int>> up_;
  std::vector<std::vector<double>> latestEnd_;
  std::vector<std::vector<int>> lastListed_;
};
}  // namespace pprsolve_detail
