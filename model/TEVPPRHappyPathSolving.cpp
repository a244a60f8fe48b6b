#include "model/TEVPPRHappyPathSolving.h"

#include "TEVTimeSolverResults.h"
#include "ZORIgnoreResult.h"
#include "model/TEVPPRCheckedSolve.h"
#include "model/TEVPPRDescentGuard.h"
#include "model/TEVPPRDomainCodes.h"
#include "model/TEVPPRHappyPathModel.h"
#include "model/TEVPPRSolveViewTimeSolver.h"
#include "model/TEVPPRTimeSets.h"

using namespace pprsolve_detail;

namespace {

// Writes one solved start and duration in the time set of `timeType`.
void WriteSolvedTimes(const TEVITimedActivity_var& activity,
                      const TEVITimedActivityTimeType& timeType, double start, double duration) {
  // Setter results are dropped one by one, so the duration is still written when setting the start
  // has failed.
  switch (HappyPathTimeSet(timeType)) {
    case TimeSet::Type5:
      // A row that refuses the write keeps its earlier value, a time it can still show.
      IgnoreResult(activity->SetStartTimeType5(start, 0));
      IgnoreResult(activity->SetDurationType5(duration, 0));
      break;
    case TimeSet::Type7:
      // A row that refuses the write keeps its earlier value, a time it can still show.
      IgnoreResult(activity->SetStartTimeType7(start, 0));
      IgnoreResult(activity->SetDurationType7(duration, 0));
      break;
    case TimeSet::Plain:
      // A row that refuses the write keeps its earlier value, a time it can still show.
      IgnoreResult(activity->SetStartTime(start, 0));
      IgnoreResult(activity->SetDuration(duration, 0));
      break;
  }
}

// The descent of BuildHappyPathModel, with the activities of the current
// path marked so that child lists that loop back end the descent.
HRESULT AddHappyPathChildren(const TEVITimedActivity_var& parent,
                             TEVModelCustomizedTimeSolver* solver, DescentPath& onPath) {
  ZORListValZORBaseUnknown_var kept;
  FilterHappyPathItems(parent->GetChildActivities(), kept);

  // Marks the parent until this call returns. Entered() needs no test, since the root starts on an
  // empty path and the recursion below is made only for a child not yet on it.
  const DescentStep step(onPath, parent.Identity());
  HRESULT result = S_OK;
  for (int position = 1; position <= kept.Size(); ++position) {
    TEVITimedActivity_var child(kept[position]);
    if (child == nullptr) continue;
    result = solver->AddChild(child, parent);
    // A child already on the path is still added under this parent, only not descended: for A, B,
    // A the solver gets B under A and A under B, and the descent ends.
    if (SUCCEEDED(result) && child->IsExpandable() && !onPath.Contains(child.Identity())) {
      AddHappyPathChildren(child, solver, onPath);
    }
  }
  return result;
}

}  // namespace

namespace pprsolve_detail {
HRESULT BuildHappyPathModel(TEVITimedActivity_var& rootActivity,
                            TEVModelCustomizedTimeSolver*& solver,
                            const TEVITimedActivityTimeType& timeType) {
  (void)timeType;  // The solver was made for its time type already.
  // Tested before the solver, so a null activity is an error even when the solver is null too.
  if (rootActivity == nullptr) return E_INVALIDARG;
  if (solver == nullptr) return S_OK;
  DescentPath onPath;
  return AddHappyPathChildren(rootActivity, solver, onPath);
}

HRESULT RunHappyPathSolve(const ZORBaseUnknown_var& root, const TEVITimedActivityTimeType& timeType,
                          ZORUnicodeString& errorMessage) {
  if (root == nullptr) return E_INVALIDARG;
  const ZORIPLMNavOccurrence_var occurrence = ResolveOccurrence(root);
  if (occurrence == nullptr) return E_INVALIDARG;
  TEVITimedActivity_var activity(occurrence);
  if (activity == nullptr) return E_INVALIDARG;
  PrepareOccurrenceBuild(ZORBaseUnknown_var(occurrence));

  TEVModelCustomizedTimeSolver* solver = CreateViewTimeSolver(activity, timeType);
  const HRESULT result = BuildHappyPathModel(activity, solver, timeType);
  // A link the engine cannot read is left out of the model; the solve runs on the rest.
  IgnoreResult(solver->LinkSolversFromDatabaseModel());
  ZORHashObject solved(kTableSizeHint);
  if (FAILED(SolveCheckingFailure(*solver, timeType, solved, errorMessage))) {
    // Nothing was solved: every activity keeps the times it held.
    ReleaseSolverResults(solved);
    solver->Release();
    return E_FAIL;
  }

  ZORListValZORBaseUnknown_var written;
  written.Append(ZORBaseUnknown_var(activity));
  const ZORListValZORBaseUnknown_var children = activity->GetAllChildren();
  written.Append(children);
  for (int position = 1; position <= children.Size(); ++position) {
    CollectSubActivities(TEVITimedActivity_var(children[position]), written);
  }
  ZORListValZORBaseUnknown_var happyPath;
  FilterHappyPathItems(written, happyPath);

  for (int position = 1; position <= happyPath.Size(); ++position) {
    TEVITimedActivity_var item(happyPath[position]);
    if (item == nullptr) continue;
    const auto* times = static_cast<const TEVTimeSolverResults*>(solved.Get(item.get()));
    if (times == nullptr) continue;
    const double start = times->GetStartTime();
    WriteSolvedTimes(item, timeType, start, times->GetEndTime() - start);
  }

  ReleaseSolverResults(solved);
  solver->Release();
  return result;
}
}  // namespace pprsolve_detail
