// The classic strategy: the stored model, plus cycle constraints between
// linking and solving, plus the track post-treatment of track rows.
#include "strategies/TEVPPRClassicSolveView.h"

#include "TEVPPREnvVariableMngt.h"
#include "ZORIgnoreResult.h"
#include "model/TEVPPRCheckedSolve.h"
#include "model/TEVPPRDomainCodes.h"
#include "model/TEVPPRPremiseSequencing.h"
#include "strategies/TEVPPRCycleTimeConstraints.h"
#include "strategies/TEVPPRDriftedChildren.h"
#include "strategies/TEVPPRSolveViewSteps.h"
#include "strategies/TEVPPRTrackPostTreatment.h"

using namespace pprsolve_detail;

// Solves a view from the stored model in three calls that share the Solver member and must come in
// order. BuildModel creates and fills the engine, SolveModel links, constrains and runs it, and
// PostTreatment re-times track rows. If the root row is no timed activity, Solver stays null and
// SolveModel returns S_OK without work.
TEVPPR_DEFINE_META_CLASS(TEVPPRClassicSolveView)

TEVPPRClassicSolveView::TEVPPRClassicSolveView() = default;

TEVPPRClassicSolveView::~TEVPPRClassicSolveView() {
  if (Solver != nullptr) {
    Solver->Release();
    Solver = nullptr;
  }
}

HRESULT TEVPPRClassicSolveView::BuildModel(const TEVIPPRPlanningGanttProxy_var& rootRow,
                                           const TEVITimedActivityTimeType& timeType,
                                           ZORUnicodeString&) {
  const TEVITimedActivity_var rootActivity(rootRow);
  if (rootActivity == nullptr) return S_OK;

  const int proxyType = rootRow->GetProxyType();
  PrepareDriftingObjects(proxyType, rootRow);
  // Comes before the engine reads the stored model, so that the model is built from wrap objects
  // already reset.
  IgnoreResult(ResetWrapObjects(ZORBaseUnknown_var(rootRow)));

  Solver = CreateViewTimeSolver(rootActivity, timeType);
  // It fails only on a model without a root, and the solve then fails with "the solver has no root
  // activity".
  IgnoreResult(Solver->CreateSolversFromDatabaseModel());
  const unsigned char recursion = 1;
  // Sequencing works on the solvers created just above, so it cannot move ahead of them.
  IgnoreResult(SequencePremiseOperations(ZORBaseUnknown_var(rootActivity), Solver, recursion));
  return S_OK;
}

HRESULT TEVPPRClassicSolveView::SolveModel(const TEVIPPRPlanningGanttProxy_var& rootRow,
                                           const TEVITimedActivityTimeType&,
                                           ZORUnicodeString& errorMessage) {
  if (Solver == nullptr || rootRow == nullptr) return S_OK;
  const int proxyType = rootRow->GetProxyType();
  // A link the engine cannot read is left out of the model; the solve runs on the rest.
  IgnoreResult(Solver->LinkSolversFromDatabaseModel());
  const ZORIPLMNavOccurrence_var rootSystem(rootRow->GetProxiedObject());
  IgnoreResult(AddCycleTimeConstraints(rootSystem, Solver, proxyType));
  return SolveCheckingFailure(*Solver, errorMessage);
}

HRESULT TEVPPRClassicSolveView::PostTreatment(const TEVIPPRPlanningGanttProxy_var& rootRow,
                                              const TEVITimedActivityTimeType& timeType) {
  // A non-zero setting leaves track rows with the times they have after the solve.
  if (TEVPPREnvVariableMngt::Q1881z_FD03_TEVFIT_GANTT_OPERATION_TIME()) return S_OK;
  if (rootRow != nullptr && rootRow->GetProxyType() == kTrackProxyType) {
    PostTreatTrackRow(rootRow, timeType);
  }
  return S_OK;
}
