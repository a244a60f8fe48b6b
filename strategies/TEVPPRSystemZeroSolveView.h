// TEVPPRSystemZeroSolveView: the strategy of solve-view modes 1 and 3:
// every system row re-based to start at zero.
#pragma once

#include "TEVPPRMetaClass.h"
#include "strategies/TEVPPRSolveView.h"

// BuildModel creates the solver that SolveModel then runs, and PostTreatment reads and rewrites
// only the times on the rows, so the three depend on being called in that order.
class TEVPPRSystemZeroSolveView : public TEVPPRSolveView {
  TEVPPR_DECLARE_META_CLASS()

 public:
  TEVPPRSystemZeroSolveView();

  [[nodiscard]] HRESULT BuildModel(const TEVIPPRPlanningGanttProxy_var& rootRow,
                                   const TEVITimedActivityTimeType& timeType,
                                   ZORUnicodeString& errorMessage) override;
  [[nodiscard]] HRESULT SolveModel(const TEVIPPRPlanningGanttProxy_var& rootRow,
                                   const TEVITimedActivityTimeType& timeType,
                                   ZORUnicodeString& errorMessage) override;
  [[nodiscard]] HRESULT PostTreatment(const TEVIPPRPlanningGanttProxy_var& rootRow,
                                      const TEVITimedActivityTimeType& timeType) override;

  // Holds one reference, released by the destructor and by BuildModel before it stores a new
  // solver. While it is null, SolveModel does nothing and returns S_OK.
  TEVModelCustomizedTimeSolver* Solver = nullptr;

 protected:
  ~TEVPPRSystemZeroSolveView() override;
};
