// TEVPPRClassicSolveView: the strategy of solve-view mode 0: the stored
// model plus cycle-time constraints, and the track post-treatment.
#pragma once

#include "TEVPPRMetaClass.h"
#include "ZORIPLMNavOccurrence.h"
#include "strategies/TEVPPRSolveView.h"

// Holds one time solver across the three steps of a solve. BuildModel creates it, SolveModel adds
// links and cycle-time constraints before solving, and PostTreatment re-times track rows only, so
// the calls must come in that order.
class TEVPPRClassicSolveView : public TEVPPRSolveView {
  TEVPPR_DECLARE_META_CLASS()

 public:
  TEVPPRClassicSolveView();

  [[nodiscard]] HRESULT BuildModel(const TEVIPPRPlanningGanttProxy_var& rootRow,
                                   const TEVITimedActivityTimeType& timeType,
                                   ZORUnicodeString& errorMessage) override;
  [[nodiscard]] HRESULT SolveModel(const TEVIPPRPlanningGanttProxy_var& rootRow,
                                   const TEVITimedActivityTimeType& timeType,
                                   ZORUnicodeString& errorMessage) override;
  [[nodiscard]] HRESULT PostTreatment(const TEVIPPRPlanningGanttProxy_var& rootRow,
                                      const TEVITimedActivityTimeType& timeType) override;

  // Null until BuildModel meets a root row that is a timed activity. The strategy owns this
  // reference, and its destructor releases it.
  TEVModelCustomizedTimeSolver* Solver = nullptr;

 protected:
  ~TEVPPRClassicSolveView() override;
};
