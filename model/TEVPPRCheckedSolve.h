// The engine's solve with its failure told apart, for every solve whose
// times the library goes on to read, post-treat or record.
//
// The engine reports a failure in two ways: a failing result, or a message
// (a loop of links, a negative duration, times out of range). Either one
// means that nothing was solved: the engine wrote no times, and a caller
// that read the activities now would see the times they held before.
#pragma once

#include "TEVITimedActivity.h"
#include "TEVModelCustomizedTimeSolver.h"
#include "ZORHashObject.h"
#include "ZORUnicodeString.h"

namespace pprsolve_detail {
// Runs FullSolve on `solver`. The engine's message is added to `message`
// as the engine adds it (after a line break when `message` held text
// already), so text that the caller's string held before never counts as
// this solve's failure. E_FAIL when the engine failed or reported a
// message, S_OK otherwise.
[[nodiscard]] HRESULT SolveCheckingFailure(TEVModelCustomizedTimeSolver& solver,
                                           ZORUnicodeString& message);

// The same with FullSolve's result table: `results` receives the solved
// times (and the references that come with them) only when the solve
// succeeded.
[[nodiscard]] HRESULT SolveCheckingFailure(TEVModelCustomizedTimeSolver& solver,
                                           const TEVITimedActivityTimeType& timeType,
                                           ZORHashObject& results, ZORUnicodeString& message);
}  // namespace pprsolve_detail
