// IgnoreResult: marks an HRESULT that the caller drops on purpose.
//
// Many host and engine calls are made for their effect only: a setter on a
// row the caller already holds, a step whose failure leaves the model as it
// was and is reported by the solve that follows. Wrapping such a call,
//
//   IgnoreResult(row->SetStartOffset(0.0));
//
// sets a deliberate drop apart from an oversight; every other result is
// checked with FAILED or SUCCEEDED. Every HRESULT-returning declaration of
// the platform and the library is [[nodiscard]], and the clang build
// (scripts/clang-build.sh) fails on an unwrapped drop. Where the reason a
// drop is safe is not plain from the call, a comment beside it says why.
#pragma once

#include "ZORTypes.h"

// Takes the dropped result and does nothing with it, on purpose.
inline void IgnoreResult(HRESULT) {}
