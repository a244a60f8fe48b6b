// The exported time-solving services: argument checks, the choice of a
// strategy from the solve-view mode, and the fixed order of its operations.
#include "services/TEVPPRPlanningSolverViewServices.h"

#include "TEVITimedPrecedence.h"
#include "ZORIgnoreResult.h"
#include "model/TEVPPRDomainCodes.h"
#include "model/TEVPPRHappyPathSolving.h"
#include "model/TEVPPRPremiseSequencing.h"
#include "strategies/TEVPPRClassicSolveView.h"
#include "strategies/TEVPPRSystemZeroPostTreatment.h"
#include "strategies/TEVPPRSystemZeroSolveView.h"
#include "strategies/TEVPPRTrackPostTreatment.h"
#include "strategies/TEVPPRWrapSystems.h"
#include "strategies/product_flow/TEVPPRProductFlowCycleTimeSolveView.h"

using namespace pprsolve_detail;

// Runs a view's time solve in a fixed order: choose a strategy, prepare the root row, build the
// model, solve it, then treat the rows. The overload that takes an object only looks up its row
// and hands over to the row overload. The happy-path, configuration and premise operations do
// little more than check or complete their arguments before library functions do the work. The
// calculated-time flag is static, so one value serves the whole process, and no solve step here
// reads it.
TEVPPR_DEFINE_META_CLASS(TEVPPRPlanningSolverViewServices)

unsigned char TEVPPRPlanningSolverViewServices::_bIsCalculatedTime = 0;

TEVPPRPlanningSolverViewServices::TEVPPRPlanningSolverViewServices() = default;

TEVPPRPlanningSolverViewServices::~TEVPPRPlanningSolverViewServices() = default;

TEVPPRPlanningSolverViewServices::TEVPPRPlanningSolverViewServices(
    const TEVPPRPlanningSolverViewServices& other)
    : ZORBaseUnknown(other) {}

TEVPPRPlanningSolverViewServices& TEVPPRPlanningSolverViewServices::operator=(
    const TEVPPRPlanningSolverViewServices& other) {
  ZORBaseUnknown::operator=(other);
  return *this;
}

namespace {

// A fresh strategy with its one reference, or null for a mode outside 0..3.
ZORHandle<TEVPPRSolveView> CreateStrategy(int mode) {
  // Stays null for an unknown mode, so the handle made below compares equal to null and SolveView
  // can refuse the mode.
  TEVPPRSolveView* strategy = nullptr;
  switch (mode) {
    case TEVPPRPlanningSolverViewServices::SolveViewClassic:
      strategy = new TEVPPRClassicSolveView();
      break;
    // Both modes build and solve with the same strategy; they part only after the solve, where
    // SolveView tests for the wrap mode.
    case TEVPPRPlanningSolverViewServices::SolveViewSystemZero:
    case TEVPPRPlanningSolverViewServices::SolveViewSystemZeroWrap:
      strategy = new TEVPPRSystemZeroSolveView();
      break;
    case TEVPPRPlanningSolverViewServices::SolveViewProductFlowCycleTime:
      strategy = new TEVPPRProductFlowCycleTimeSolveView();
      break;
    // An enum parameter can still carry a cast integer: mode 7 lands here, and SolveView answers
    // E_INVALIDARG before it touches the row.
    default:
      break;
  }
  return ZORHandle<TEVPPRSolveView>::Adopt(strategy);
}

}  // namespace

HRESULT TEVPPRPlanningSolverViewServices::SolveView(const TEVIPPRPlanningGanttProxy_var& rootRow,
                                                    const PPRPlanningSolveView& mode,
                                                    const TEVITimedActivityTimeType& timeType,
                                                    ZORUnicodeString& errorMessage) {
  if (rootRow == nullptr) return E_INVALIDARG;
  // The handle ends the strategy on every path below; its destructor
  // releases the solver.
  ZORHandle<TEVPPRSolveView> strategy = CreateStrategy(mode);
  if (strategy == nullptr) return E_INVALIDARG;

  // The row must also offer TEVITimedPrecedence, because the preparation is called through that
  // interface. None of the argument failures up to here writes to errorMessage, so the caller has
  // to look at the result as well as the text.
  TEVITimedPrecedence_var rootPrecedence(rootRow);
  if (rootPrecedence == nullptr) return E_INVALIDARG;
  // Has to come before BuildModel, so that marks left on the row by an earlier view do not enter
  // the new model. Its result is dropped, and the build goes ahead either way.
  IgnoreResult(rootPrecedence->PrepareTimedObject());

  // BuildModel comes first because the strategy keeps its solver from this call for SolveModel;
  // the classic strategy, for one, returns S_OK from SolveModel without solving when no solver was
  // built.
  HRESULT result = strategy->BuildModel(rootRow, timeType, errorMessage);
  if (FAILED(result)) return result;
  result = strategy->SolveModel(rootRow, timeType, errorMessage);
  // Leaving here keeps both endings below from deriving times from a model that was not solved.
  if (FAILED(result)) return result;

  // The wrap mode replaces the strategy's own post-treatment with these three steps. Their order
  // matters: the shift changes the systems' times, the ends are then set from the children, and
  // the wrap works on the result. Only the wrap can fail the call.
  if (mode == SolveViewSystemZeroWrap) {
    ShiftSystemsToZero(rootRow, timeType);
    SetSystemEndsFromChildren(rootRow, timeType);
    return TimeWrapSystems(rootRow, timeType, errorMessage);
  }
  return strategy->PostTreatment(rootRow, timeType);
}

HRESULT TEVPPRPlanningSolverViewServices::SolveView(
    const TEVIPPRPlanningGanttProxied_var& rootObject,
    const TEVPPRPlanningGanttProxyType& proxyType, const PPRPlanningSolveView& mode,
    const TEVITimedActivityTimeType& timeType, ZORUnicodeString& errorMessage) {
  if (rootObject == nullptr) return E_INVALIDARG;
  // Only the object's own row of the requested type is looked up; the mode is checked later, in
  // the row overload, so a bad mode goes unreported when there is no row.
  TEVIPPRPlanningGanttProxy_var rootRow = rootObject->GetGanttProxy(proxyType, nullptr);
  // An object without a row of that type has nothing to solve; a solve that
  // ran reports its own result, failures included.
  if (rootRow == nullptr) return S_OK;
  return SolveView(rootRow, mode, timeType, errorMessage);
}

// Works on rows that already have times and runs no solve. Missing input gives E_FAIL here, where
// the solving operations give E_INVALIDARG. The classic strategy applies the same treatment itself
// when its root is a track row.
HRESULT TEVPPRPlanningSolverViewServices::PostTreatmentForTracks(
    TEVITimedActivity_var& activity, const TEVITimedActivityTimeType& timeType) {
  if (activity == nullptr) return E_FAIL;
  TEVIPPRPlanningGanttProxied_var proxied(activity);
  if (proxied == nullptr) return E_FAIL;
  TEVIPPRPlanningGanttProxy_var trackRow = proxied->GetGanttProxy(kTrackProxyType, nullptr);
  if (trackRow == nullptr) return E_FAIL;
  PostTreatTrackRow(trackRow, timeType);
  return S_OK;
}

HRESULT TEVPPRPlanningSolverViewServices::SequenceChildOpeConfigPremise(
    const ZORBaseUnknown_var& root, TEVModelCustomizedTimeSolver*& solver) {
  // The same fixed value that the classic strategy passes when it chains premise operations during
  // its build.
  const unsigned char recursion = 1;
  return SequencePremiseOperations(root, solver, recursion);
}

unsigned char TEVPPRPlanningSolverViewServices::IsCalculatedTimeType() {
  return _bIsCalculatedTime;
}

// The byte is stored as given, not reduced to 0 or 1: after a call with 2, IsCalculatedTimeType
// returns 2. Until the first call it returns 0.
void TEVPPRPlanningSolverViewServices::SetCalculatedTimeType(unsigned char& newValue) {
  _bIsCalculatedTime = newValue;
}

HRESULT TEVPPRPlanningSolverViewServices::SolveHappyPath(const ZORBaseUnknown_var& root,
                                                         const TEVITimedActivityTimeType& timeType,
                                                         ZORUnicodeString& errorMessage) {
  // Only null is refused at this point; a root of an unsuitable kind is left for RunHappyPathSolve
  // to report.
  if (root == nullptr) return E_INVALIDARG;
  return RunHappyPathSolve(root, timeType, errorMessage);
}

HRESULT TEVPPRPlanningSolverViewServices::CreateSolversFromHappyPathModel(
    TEVITimedActivity_var& rootActivity, TEVModelCustomizedTimeSolver*& solver,
    const TEVITimedActivityTimeType& timeType) {
  return BuildHappyPathModel(rootActivity, solver, timeType);
}

HRESULT TEVPPRPlanningSolverViewServices::SolveViewConfig(
    const TEVIPLMLmOccurrence_var& root, const TEVITimedActivityTimeType& timeType,
    const ZORListValZORBaseUnknown_var& configurations, ZORHashObject& results,
    const unsigned char& sequence) {
  // Takes the engine's text and is discarded on return, so callers of this overload learn of a
  // failed solve only from the result and the records.
  ZORUnicodeString unseenMessage;
  return RunConfigurationSolve(root, timeType, configurations, results, sequence, unseenMessage);
}

HRESULT TEVPPRPlanningSolverViewServices::SolveViewConfig(
    const TEVIPLMLmOccurrence_var& root, const TEVITimedActivityTimeType& timeType,
    const ZORListValZORBaseUnknown_var& configurations, ZORHashObject& results,
    const unsigned char& sequence, ZORUnicodeString& errorMessage) {
  return RunConfigurationSolve(root, timeType, configurations, results, sequence, errorMessage);
}
