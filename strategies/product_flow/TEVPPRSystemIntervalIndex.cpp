/*
 * Copies the two parallel lists into one hash map at construction, which Find then reads without
 * changing it. The key is the bare identity pointer and no handle is kept, so the systems must
 * outlive the index for the keys to keep their meaning.
 */
#include "strategies/product_flow/TEVPPRSystemIntervalIndex.h"

using namespace pprsolve_detail;

namespace pprsolve_detail {
SystemIntervalIndex::SystemIntervalIndex(const ZORListValZORIPLMNavOccurrence_var& intervalSystems,
                                         const ZORListValZORMathInterval& intervals) {
  if (intervalSystems.Size() != intervals.Size()) return;
  bounds_.reserve(static_cast<size_t>(intervalSystems.Size()));
  for (int position = 1; position <= intervalSystems.Size(); ++position) {
    const ZORBaseUnknown* identity = intervalSystems[position].Identity();
    if (identity == nullptr) continue;
    // emplace keeps the first position of a system listed twice.
    bounds_.emplace(identity, Bounds{intervals[position].GetLow(), intervals[position].GetHigh()});
  }
}

void SystemIntervalIndex::Find(const ZORIPLMNavOccurrence_var& system, double& intervalStart,
                               double& intervalEnd) const {
  // Set first, so that both early returns below give [0.0, 0.0]. A caller cannot tell this from a
  // listed interval of 0.0 to 0.0.
  intervalStart = 0.0;
  intervalEnd = 0.0;
  const ZORBaseUnknown* identity = system.Identity();
  if (identity == nullptr) return;
  const auto found = bounds_.find(identity);
  if (found == bounds_.end()) return;
  intervalStart = found->second.start;
  intervalEnd = found->second.end;
}
}  // namespace pprsolve_detail
