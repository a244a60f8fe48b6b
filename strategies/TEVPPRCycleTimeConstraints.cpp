#include "strategies/TEVPPRCycleTimeConstraints.h"

#include "TEVIPPRPlanningGanttProxied.h"
#include "ZORIInstance.h"
#include "ZORIgnoreResult.h"
#include "strategies/TEVPPRSolveViewSteps.h"

namespace {

// The cycle time held by the knowledge object, or -1.0.
double ReadCycleTime(ZORBaseUnknown* knowledgeObject) {
  ZORIInstance_var instance(knowledgeObject);
  if (instance == nullptr) return -1.0;
  // Adopt takes the reference that GetValue hands over, so the handle releases it on either
  // return.
  ZORIValue_var value = ZORIValue_var::Adopt(instance->GetValue(kCycleTimeAttribute));
  if (value == nullptr) return -1.0;
  return value->AsReal();
}

}  // namespace

HRESULT AddCycleTimeConstraints(const ZORIPLMNavOccurrence_var& rootSystem,
                                TEVModelCustomizedTimeSolver*& solver, const int& proxyType) {
  TEVIPPRPlanningGanttProxied_var proxied(rootSystem);
  if (proxied == nullptr || solver == nullptr) return E_INVALIDARG;

  double cycleTime = -1.0;
  ZORBaseUnknown_var knowledgeObject;
  const HRESULT result = rootSystem->GetKnowledgeObject(knowledgeObject.Receive());
  if (SUCCEEDED(result) && knowledgeObject != nullptr) cycleTime = ReadCycleTime(knowledgeObject);

  // A missing cycle time does not hold the constraints back: they carry -1.0.
  TEVITimedActivity_var rootActivity(proxied->GetGanttProxy(proxyType, nullptr));
  // Without a timed activity as root there is nothing to constrain, yet the caller still gets the
  // result of the knowledge lookup.
  if (rootActivity == nullptr) return result;
  ZORListValZORBaseUnknown_var descendants;
  CollectDescendantActivities(rootActivity, descendants);

  const TEVModelCustomizedTimeSolver::TEVPrecedenceCustomizedType kind =
      TEVModelCustomizedTimeSolver::StartToStart;
  for (const ZORBaseUnknown_var& entry : descendants) {
    TEVITimedPrecedence_var precedence(entry);
    if (precedence == nullptr) continue;
    const TEVITimedActivity_var second(entry);
    for (const ZORBaseUnknown_var& linked : precedence->GetCycleLinkedObjects()) {
      // S_FALSE (an activity outside this solver's model) and E_INVALIDARG (a null one, a kind it
      // does not know) leave the model as it was: the solve runs without that constraint.
      IgnoreResult(solver->AddConstraintBetweenSolver(TEVITimedActivity_var(linked), second, kind,
                                                      cycleTime));
    }
  }
  // Speaks for the knowledge lookup only: it can be a failure although constraints with -1.0 were
  // added.
  return result;
}
