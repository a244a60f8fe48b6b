// TEVPPRSolveView: the abstract strategy of a view solve. Its solver is made
// by CreateViewTimeSolver (model/TEVPPRSolveViewTimeSolver.h).
//
// A strategy receives exactly one BuildModel, at most one SolveModel and at
// most one post-treatment, and is then released. Each concrete strategy owns
// its `Solver` (first data member) and releases it in its destructor.
#pragma once

#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVITimedActivity.h"
#include "TEVModelCustomizedTimeSolver.h"
#include "ZORUnicodeString.h"
#include "model/TEVPPRSolveViewTimeSolver.h"

class TEVPPRSolveView : public ZORBaseUnknown {
 public:
  // Builds the engine model of the view. A step that solves on its own (the
  // systems' solve of the product-flow and system-zero views) appends its
  // message to `errorMessage`, so that a build failed by it says why.
  [[nodiscard]] virtual HRESULT BuildModel(const TEVIPPRPlanningGanttProxy_var& rootRow,
                                           const TEVITimedActivityTimeType& timeType,
                                           ZORUnicodeString& errorMessage) = 0;
  // Links (unless the build did) and solves. E_FAIL when the engine fails
  // or reports a message, which it adds to `errorMessage`; the entry point
  // then runs no post-treatment.
  [[nodiscard]] virtual HRESULT SolveModel(const TEVIPPRPlanningGanttProxy_var& rootRow,
                                           const TEVITimedActivityTimeType& timeType,
                                           ZORUnicodeString& errorMessage) = 0;
  [[nodiscard]] virtual HRESULT PostTreatment(const TEVIPPRPlanningGanttProxy_var& rootRow,
                                              const TEVITimedActivityTimeType& timeType) = 0;

 protected:
  ~TEVPPRSolveView() override = default;
};
