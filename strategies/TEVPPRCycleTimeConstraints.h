// Cycle constraints of the classic view: every cycle link below a root
// system's row becomes an engine constraint that carries the system's cycle
// time.
#pragma once

#include "TEVModelCustomizedTimeSolver.h"
#include "ZORIPLMNavOccurrence.h"

// The knowledge attribute that holds a system's cycle time.
inline constexpr const char* kCycleTimeAttribute = "V_CycleTime";

// For each descendant of the root's own row of `proxyType` and each of its
// cycle-linked objects, adds a kind-4 constraint (linked object first, the
// descendant second) valued with the root's cycle time, or -1.0 when that
// cannot be read. E_INVALIDARG (nothing added) when the root is not a
// planning object shown by rows or `solver` is null; otherwise the result of
// asking the root for its knowledge object.
[[nodiscard]] HRESULT AddCycleTimeConstraints(const ZORIPLMNavOccurrence_var& rootSystem,
                                              TEVModelCustomizedTimeSolver*& solver,
                                              const int& proxyType);
