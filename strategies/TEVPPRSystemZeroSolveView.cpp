// The system-zero strategy: the whole view solved at once after a first
// solve of the systems alone, then every system row re-based at zero.
#include "strategies/TEVPPRSystemZeroSolveView.h"

#include "ZORIPLMNavOccurrence.h"
#include "ZORIgnoreResult.h"
#include "model/TEVPPRCheckedSolve.h"
#include "model/TEVPPRPremiseSequencing.h"
#include "strategies/TEVPPRDriftedChildren.h"
#include "strategies/TEVPPRSolveViewSteps.h"
#include "strategies/TEVPPRSystemIntervals.h"
#include "strategies/TEVPPRSystemZeroPostTreatment.h"

using namespace pprsolve_detail;

TEVPPR_DEFINE_META_CLASS(TEVPPRSystemZeroSolveView)

TEVPPRSystemZeroSolveView::TEVPPRSystemZeroSolveView() : Solver(nullptr) {}

TEVPPRSystemZeroSolveView::~TEVPPRSystemZeroSolveView() {
  if (Solver != nullptr) {
    Solver->Release();
    Solver = nullptr;
  }
}

HRESULT TEVPPRSystemZeroSolveView::BuildModel(const TEVIPPRPlanningGanttProxy_var& rootRow,
                                              const TEVITimedActivityTimeType& timeType,
                                              ZORUnicodeString& errorMessage) {
  if (rootRow == nullptr) return S_OK;
  const int proxyType = rootRow->GetProxyType();

  PrepareDriftingObjects(proxyType, rootRow);
  IgnoreResult(ResetWrapObjects(ZORBaseUnknown_var(rootRow)));

  ZORIPLMNavOccurrence_var rootOccurrence(rootRow->GetProxiedObject());
  if (rootOccurrence == nullptr) return E_INVALIDARG;

  // Only the result of the systems' own solve matters here, and the times
  // it leaves on the rows; its lists are dropped.
  HRESULT result = S_OK;
  {
    ZORListValZORIPLMNavOccurrence_var leafSystems;
    ZORListValZORMathInterval intervals;
    result = ComputeSystemIntervals(rootOccurrence, timeType, proxyType, leafSystems, intervals,
                                    errorMessage);
  }
  if (FAILED(result)) return result;

  TEVITimedActivity_var rootActivity(rootRow);
  if (rootActivity == nullptr) return result;

  if (Solver != nullptr) Solver->Release();
  Solver = CreateViewTimeSolver(rootActivity, timeType);
  // It fails only on a model without a root, and the solve then fails with "the solver has no root
  // activity".
  IgnoreResult(Solver->CreateSolversFromDatabaseModel());

  result = TreatSystemLinks(rootOccurrence, proxyType);

  IgnoreResult(SequencePremiseOperations(ZORBaseUnknown_var(rootActivity), Solver, 1));
  return result;
}

HRESULT TEVPPRSystemZeroSolveView::SolveModel(const TEVIPPRPlanningGanttProxy_var&,
                                              const TEVITimedActivityTimeType&,
                                              ZORUnicodeString& errorMessage) {
  if (Solver == nullptr) return S_OK;
  // A link the engine cannot read is left out of the model; the solve runs on the rest.
  IgnoreResult(Solver->LinkSolversFromDatabaseModel());
  return SolveCheckingFailure(*Solver, errorMessage);
}

// Runs only after a solve that succeeded: the entry point stops at a failed
// one, whose rows keep the times the view's reset gave them.
HRESULT TEVPPRSystemZeroSolveView::PostTreatment(const TEVIPPRPlanningGanttProxy_var& rootRow,
                                                 const TEVITimedActivityTimeType& timeType) {
  ShiftSystemsToZero(rootRow, timeType);
  SetSystemEndsFromChildren(rootRow, timeType);
  return S_OK;
}
