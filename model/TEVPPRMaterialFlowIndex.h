// MaterialFlowIndex: for each system, the candidate systems whose
// material-flow cache lists it, in candidate order.
//
// Built once from a candidate list by reading each candidate's cache
// (GetMaterialFlowCacheObjects) once, so that the systems flowing to one
// target are found without a scan of every candidate. It answers as
// FindMaterialFlowSystemsTo does: candidates that offer no cache are left
// out, and a candidate listed twice is reported twice.
#pragma once

#include <unordered_map>
#include <vector>

#include "TEVIPPRCacheSystem.h"
#include "ZORIPLMNavOccurrence.h"

namespace pprsolve_detail {
class MaterialFlowIndex {
 public:
  // Reads the material-flow cache of every candidate once.
  explicit MaterialFlowIndex(const ZORListValZORIPLMNavOccurrence_var& candidates);

  // Appends to `found` the candidates whose caches list `target`; nothing
  // for a null target.
  void FindSystemsTo(const ZORIPLMNavOccurrence_var& target,
                     ZORListValZORIPLMNavOccurrence_var& found) const;

 private:
  // Keeps the listed cache objects alive, so that their identities stay
  // those of the objects while the index lives.
  std::vector<TEVIPPRCacheObject_var> cacheObjects_;
  // A candidate with its position in the candidate list.
  struct Source {
    int position;
    ZORIPLMNavOccurrence_var system;
  };
  std::unordered_map<const ZORBaseUnknown*, std::vector<Source>> sources_;
};
}  // namespace pprsolve_detail
