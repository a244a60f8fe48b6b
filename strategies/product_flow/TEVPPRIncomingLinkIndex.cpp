#include "strategies/product_flow/TEVPPRIncomingLinkIndex.h"

#include <algorithm>

#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVITimedPrecedence.h"
#include "ZORIgnoreResult.h"

using namespace pprsolve_detail;

namespace pprsolve_detail {
IncomingLinkIndex::IncomingLinkIndex(const ZORListValZORBaseUnknown_var& rows) {
  // The description lists are read again for each row, so they keep the
  // room they grew to.
  ZORListValZORBaseUnknown_var linked;
  ZORRawCollint types(0);
  ZORRawColldouble values(0);
  ZORRawCollint firstFlags(0);
  ZORRawCollint secondFlags(0);
  ZORRawCollint further(0);
  for (int position = 1; position <= rows.Size(); ++position) {
    TEVITimedPrecedence_var holder(rows[position]);
    if (holder == nullptr || TEVIPPRPlanningGanttProxy_var(rows[position]) == nullptr) continue;
    linked.RemoveAll(1);
    types.RemoveAll(1);
    values.RemoveAll(1);
    firstFlags.RemoveAll(1);
    secondFlags.RemoveAll(1);
    further.RemoveAll(1);
    // A failed read leaves the preset output, which the code below takes as none.
    IgnoreResult(
        holder->GetPrecedenceDetails(linked, types, values, firstFlags, secondFlags, further));
    for (const ZORBaseUnknown_var& entry : linked) {
      const ZORBaseUnknown* identity = entry.Identity();
      if (identity != nullptr) entries_.emplace_back(identity, position);
    }
  }
  // Positions grow with the rows, so sorting the pairs keeps each linked
  // row's holders in list order; a row naming the same row twice is kept once.
  std::sort(entries_.begin(), entries_.end());
  entries_.erase(std::unique(entries_.begin(), entries_.end()), entries_.end());
  positions_.reserve(entries_.size());
  for (const auto& entry : entries_) positions_.push_back(entry.second);
}

IncomingLinkIndex::Holders IncomingLinkIndex::RowsLinkingTo(const ZORBaseUnknown* linked) const {
  const auto byIdentity = [](const std::pair<const ZORBaseUnknown*, int>& entry,
                             const ZORBaseUnknown* identity) { return entry.first < identity; };
  const auto first = std::lower_bound(entries_.begin(), entries_.end(), linked, byIdentity);
  auto last = first;
  while (last != entries_.end() && last->first == linked) ++last;
  const int* base = positions_.data();
  return Holders(base + (first - entries_.begin()), base + (last - entries_.begin()));
}
}  // namespace pprsolve_detail
