// Child-operation sequencing by configuration premise.
#pragma once

#include "TEVModelCustomizedTimeSolver.h"

// Chains the child operations of the composite operations (structure mode
// 1) of premise-using systems below `root` (a Gantt row or an occurrence).
// E_INVALIDARG for a null root or solver, S_OK otherwise.
HRESULT SequencePremiseOperations(const ZORBaseUnknown_var& root,
                                  TEVModelCustomizedTimeSolver*& solver,
                                  const unsigned char& recursion);
