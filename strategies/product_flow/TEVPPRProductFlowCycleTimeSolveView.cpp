// TEVPPRProductFlowCycleTimeSolveView: construction, destruction and the
// build of the product-flow cycle-time view. The post-treatment lives in
// TEVPPRProductFlowPostTreatment.cpp.
#include "strategies/product_flow/TEVPPRProductFlowCycleTimeSolveView.h"

#include <string>
#include <vector>

#include "TEVIPPRPlanningGanttProxied.h"
#include "ZORIgnoreResult.h"
#include "model/TEVPPRCheckedSolve.h"
#include "model/TEVPPRLoopNames.h"
#include "model/TEVPPROwnedLists.h"
#include "model/TEVPPRPremiseSequencing.h"
#include "strategies/TEVPPRDriftedChildren.h"
#include "strategies/TEVPPRSolveViewSteps.h"
#include "strategies/TEVPPRSystemIntervals.h"
#include "strategies/product_flow/TEVPPRDriftingConstraints.h"
#include "strategies/product_flow/TEVPPRProductFlowPostTreatment.h"

using namespace pprsolve_detail;

TEVPPR_DEFINE_META_CLASS(TEVPPRProductFlowCycleTimeSolveView)

TEVPPRProductFlowCycleTimeSolveView::TEVPPRProductFlowCycleTimeSolveView()
    : DriftTargets(kTableSizeHint), DriftableOperations(kTableSizeHint) {}

TEVPPRProductFlowCycleTimeSolveView::~TEVPPRProductFlowCycleTimeSolveView() {
  if (Solver != nullptr) {
    Solver->Release();
    Solver = nullptr;
  }
  IntervalSystems.RemoveAll(1);
  // A post-treatment that ran has released the lists already (their keys
  // stay, with null values, which Clear passes over); a build that stopped
  // before it leaves them to this destructor.
  OccurrenceLists::Clear(DriftTargets);
  OccurrenceLists::Clear(DriftableOperations);
}

HRESULT TEVPPRProductFlowCycleTimeSolveView::BuildModel(
    const TEVIPPRPlanningGanttProxy_var& rootRow, const TEVITimedActivityTimeType& timeType,
    ZORUnicodeString& errorMessage) {
  if (rootRow == nullptr) return S_OK;
  ProxyType = rootRow->GetProxyType();
  PrepareDriftingObjects(ProxyType, rootRow);
  IgnoreResult(ResetWrapObjects(ZORBaseUnknown_var(rootRow)));

  const ZORIPLMNavOccurrence_var rootOccurrence(rootRow->GetProxiedObject());
  if (rootOccurrence == nullptr) return E_INVALIDARG;

  HRESULT result = ComputeSystemIntervals(rootOccurrence, timeType, ProxyType, IntervalSystems,
                                          Intervals, errorMessage);
  if (FAILED(result)) return result;

  const TEVITimedActivity_var rootActivity(rootRow);
  if (rootActivity == nullptr) return result;

  Solver = CreateViewTimeSolver(rootActivity, timeType);
  // It fails only on a model without a root, and the solve then fails with "the solver has no root
  // activity".
  IgnoreResult(Solver->CreateSolversFromDatabaseModel());

  result = TreatSystemLinks(rootOccurrence, ProxyType);
  if (FAILED(result)) return result;

  result = ApplyIntervalStarts(IntervalSystems, Intervals, ProxyType);
  if (FAILED(result)) {
    NameSystemsWithoutRow(errorMessage);
    return result;
  }

  // The model is linked here, before the drifting constraints are added;
  // SolveModel only solves.
  IgnoreResult(Solver->LinkSolversFromDatabaseModel());

  RootActivity = rootActivity;
  TimeType = timeType;
  DriftingRecord.reset(new DriftingConstraintRecord);
  // The intervals' systems are the root's leaf systems.
  result = DriftingRecord->Build(rootOccurrence, IntervalSystems, Solver, rootActivity, ProxyType,
                                 DriftTargets, DriftableOperations);
  IgnoreResult(SequencePremiseOperations(ZORBaseUnknown_var(rootActivity), Solver, 1));
  return result;
}

void TEVPPRProductFlowCycleTimeSolveView::RebuildWithDirectConstraints() {
  // The same steps as the build on a new solver: the host's rows still hold
  // the marks and offsets the build gave them, and a refused solve wrote
  // nothing.
  Solver->Release();
  Solver = CreateViewTimeSolver(RootActivity, TimeType);
  // It fails only on a model without a root, and the solve then fails with "the solver has no root
  // activity".
  IgnoreResult(Solver->CreateSolversFromDatabaseModel());
  // A link the engine cannot read is left out of the model; the solve runs on the rest.
  IgnoreResult(Solver->LinkSolversFromDatabaseModel());
  DriftingRecord->AddDirectConstraints(Solver, DriftTargets);
  IgnoreResult(SequencePremiseOperations(ZORBaseUnknown_var(RootActivity), Solver, 1));
}

void TEVPPRProductFlowCycleTimeSolveView::NameSystemsWithoutRow(
    ZORUnicodeString& errorMessage) const {
  // Only the leaf systems without an own row have no interval.
  std::string names;
  int count = 0;
  for (const ZORIPLMNavOccurrence_var& system : IntervalSystems) {
    TEVIPPRPlanningGanttProxied_var proxied(system);
    if (proxied != nullptr &&
        TEVITimedActivity_var(proxied->GetGanttProxy(ProxyType, nullptr)) != nullptr) {
      continue;
    }
    TEVITimedActivity_var named(system);
    names += (count++ > 0 ? ", " : "") +
             (named == nullptr ? std::string("a leaf system") : named->GetName().str());
  }
  if (count == 0) return;
  if (!errorMessage.IsEmpty()) errorMessage.Append("\n");
  errorMessage.Append(
      "the product-flow view gives every leaf system a cycle window on its own row, "
      "and " +
      names + (count == 1 ? " is" : " are") + " shown in no row");
}

void TEVPPRProductFlowCycleTimeSolveView::NameDriftingSteps(ZORUnicodeString& errorMessage) {
  const std::vector<std::string> names = LoopNamesOf(errorMessage.str());
  if (DriftingRecord == nullptr || names.empty()) return;
  // A step of the view's own could pass for a link of the model: each is
  // said as what it is.
  const std::vector<DriftingLoopStep> found =
      DriftingRecord->DescribeLoopSteps(names, DriftTargets);
  if (found.empty()) return;
  std::vector<std::string> steps;
  for (const DriftingLoopStep& step : found) steps.push_back(step.step);
  std::string added =
      " (" + LoopStepsSubject(steps) +
      (found.size() == 1 ? "a drifting constraint of the product-flow view, not a link of the "
                           "model: "
                         : "drifting constraints of the product-flow view, not links of the "
                           "model: ");
  for (size_t position = 0; position < found.size(); ++position) {
    added += (position > 0 ? "; " : "") + found[position].reason;
  }
  added += ")";
  errorMessage.Append(added);
}

HRESULT TEVPPRProductFlowCycleTimeSolveView::SolveModel(const TEVIPPRPlanningGanttProxy_var&,
                                                        const TEVITimedActivityTimeType&,
                                                        ZORUnicodeString& errorMessage) {
  if (Solver == nullptr) return S_OK;
  HRESULT result = S_OK;
  if (DriftingRecord == nullptr || !DriftingRecord->Grouped()) {
    result = SolveCheckingFailure(*Solver, errorMessage);
  } else {
    // A refused solve reports the activities of a cycle, which could be
    // hubs: the message must name the operations one by one, so that model
    // is built and solved instead.
    ZORUnicodeString attempt;
    if (SUCCEEDED(SolveCheckingFailure(*Solver, attempt))) return S_OK;
    RebuildWithDirectConstraints();
    result = Solver != nullptr ? SolveCheckingFailure(*Solver, errorMessage) : E_FAIL;
  }
  if (FAILED(result)) {
    NameDriftingSteps(errorMessage);
    // No post-treatment follows a failed solve: the start offsets that the
    // build gave the system rows go as the post-treatment's would.
    IgnoreResult(ResetStartOffsets(IntervalSystems, ProxyType));
  }
  return result;
}

HRESULT TEVPPRProductFlowCycleTimeSolveView::ApplyIntervalStarts(
    const ZORListValZORIPLMNavOccurrence_var& systems, const ZORListValZORMathInterval& intervals,
    const int& proxyType) {
  if (systems.Size() != intervals.Size()) return E_INVALIDARG;
  for (int position = 1; position <= systems.Size(); ++position) {
    TEVIPPRPlanningGanttProxied_var proxied(systems[position]);
    if (proxied == nullptr) continue;
    TEVITimedActivity_var row(proxied->GetGanttProxy(proxyType, nullptr));
    if (row == nullptr) continue;
    const double intervalStart = intervals[position].GetLow();
    // A negative or not-a-number start leaves the row without offset.
    if (intervalStart >= 0.0) IgnoreResult(row->SetStartOffset(intervalStart));
  }
  return S_OK;
}
