// IgnoreResult: marks an HRESULT that the caller drops on purpose.
//
// Many host and engine calls are made for their effect only: a setter on a
// row the caller already holds, a step whose failure leaves the model as it
// was and is reported by the solve that follows. Wrapping such a call,
//
//   IgnoreResult(row->SetStartOffset(0.0));
//
// sets a deliberate drop apart from an oversight; every other result is
// checked with FAILED or SUCCEEDED.
#pragma once

#include "ZORBaseUnknown.h"

inline void IgnoreResult(HRESULT) {}
