#include "model/TEVPPRMaterialFlowIndex.h"

#include "ZORIgnoreResult.h"

using namespace pprsolve_detail;

namespace pprsolve_detail {
MaterialFlowIndex::MaterialFlowIndex(const ZORListValZORIPLMNavOccurrence_var& candidates) {
  for (int position = 1; position <= candidates.Size(); ++position) {
    const ZORIPLMNavOccurrence_var& candidate = candidates[position];
    TEVIPPRCacheSystem_var cache(candidate);
    if (cache == nullptr) continue;
    ZORListValTEVIPPRCacheObject_var listed;
    // A failed read leaves the preset output, which the code below takes as none.
    IgnoreResult(cache->GetMaterialFlowCacheObjects(listed));
    for (const TEVIPPRCacheObject_var& cacheObject : listed) {
      if (cacheObject == nullptr) continue;
      // Looking at the last entry is enough because candidates are read in order. Positions are
      // compared, not systems, so a candidate at positions 2 and 5 gets two entries.
      std::vector<Source>& sources = sources_[cacheObject.Identity()];
      // A cache that lists the same system twice reports its candidate once.
      if (!sources.empty() && sources.back().position == position) continue;
      sources.push_back(Source{position, candidate});
      cacheObjects_.push_back(cacheObject);
    }
  }
}

void MaterialFlowIndex::FindSystemsTo(const ZORIPLMNavOccurrence_var& target,
                                      ZORListValZORIPLMNavOccurrence_var& found) const {
  if (target == nullptr) return;
  const auto listed = sources_.find(target.Identity());
  if (listed == sources_.end()) return;
  for (const Source& source : listed->second) found.Append(source.system);
}
}  // namespace pprsolve_detail
