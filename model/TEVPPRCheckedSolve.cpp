/*
 * Runs either form of the engine's FullSolve with a fresh local message string, then lets
 * TakeOutcome reduce the result and that string to S_OK or E_FAIL and add any text to the caller's
 * message.
 */
#include "model/TEVPPRCheckedSolve.h"

using namespace pprsolve_detail;

namespace {

// The engine's own rule for a message string that holds text already.
HRESULT TakeOutcome(HRESULT solveResult, const ZORUnicodeString& solveMessage,
                    ZORUnicodeString& message) {
  // With no text the result alone decides; with text the answer is E_FAIL even when `solveResult`
  // succeeded.
  if (solveMessage.IsEmpty()) return FAILED(solveResult) ? E_FAIL : S_OK;
  if (!message.IsEmpty()) message.Append("\n");
  message.Append(solveMessage);
  return E_FAIL;
}

}  // namespace

namespace pprsolve_detail {
HRESULT SolveCheckingFailure(TEVModelCustomizedTimeSolver& solver, ZORUnicodeString& message) {
  ZORUnicodeString solveMessage;
  const HRESULT solveResult = solver.FullSolve(solveMessage);
  return TakeOutcome(solveResult, solveMessage, message);
}

HRESULT SolveCheckingFailure(TEVModelCustomizedTimeSolver& solver,
                             const TEVITimedActivityTimeType& timeType, ZORHashObject& results,
                             ZORUnicodeString& message) {
  ZORUnicodeString solveMessage;
  const HRESULT solveResult = solver.FullSolve(timeType, results, solveMessage);
  return TakeOutcome(solveResult, solveMessage, message);
}
}  // namespace pprsolve_detail
