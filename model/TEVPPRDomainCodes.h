// The domain codes the library reads and the size hint of its tables, each
// named here once. The host's process types and categories are named in
// its contract (TEVIMPProcessCodes.h).
#pragma once

#include "TEVIMPProcessCodes.h"

// The Gantt proxy type of the track view's rows (TEVPPRPlanningGanttProxyType).
constexpr int kTrackProxyType = 2;

// The size hint of the library's hash tables (ZORHashObject): the number of
// entries a table is first made for; it grows past it.
constexpr int kTableSizeHint = 200;
