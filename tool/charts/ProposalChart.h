// The SVG chart of `pprsolve balance --propose`.
#pragma once

#include <string>

#include "analysis/StationBalance.h"

namespace pprsolve {

// Today's balance and the proposal's side by side, each in the style above.
std::string RenderProposalSvg(const BalanceReport& report);

}  // namespace pprsolve
