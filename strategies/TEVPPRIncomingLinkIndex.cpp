/*
 * Inverts the links of a row list in one pass, filing each row's position under the identity of
 * every object it names, so that RowsLinkingTo is a single map lookup.
 */
#include "strategies/TEVPPRIncomingLinkIndex.h"

#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVITimedPrecedence.h"
#include "model/TEVPPRIgnoreResult.h"

IncomingLinkIndex::IncomingLinkIndex(const ZORListValZORBaseUnknown_var& rows) {
  for (int position = 1; position <= rows.Size(); ++position) {
    TEVITimedPrecedence_var holder(rows[position]);
    if (holder == nullptr || TEVIPPRPlanningGanttProxy_var(rows[position]) == nullptr) continue;
    ZORListValZORBaseUnknown_var linked;
    ZORRawCollint types(0);
    ZORRawColldouble values(0);
    ZORRawCollint firstFlags(0);
    ZORRawCollint secondFlags(0);
    ZORRawCollint further(0);
    IgnoreResult(
        holder->GetPrecedenceDetails(linked, types, values, firstFlags, secondFlags, further));
    for (const ZORBaseUnknown_var& entry : linked) {
      const ZORBaseUnknown* identity = entry.Identity();
      if (identity == nullptr) continue;
      std::vector<int>& holders = holders_[identity];
      // Positions only grow, so comparing with the last one is enough to drop repeats: row 3
      // naming X twice adds 3 once.
      if (holders.empty() || holders.back() != position) holders.push_back(position);
    }
  }
}

const std::vector<int>* IncomingLinkIndex::RowsLinkingTo(const ZORBaseUnknown* linked) const {
  const auto found = holders_.find(linked);
  // The pointer leads into the map and is valid only while the index lives.
  return found == holders_.end() ? nullptr : &found->second;
}
