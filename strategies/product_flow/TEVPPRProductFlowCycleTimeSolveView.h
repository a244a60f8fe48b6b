// TEVPPRProductFlowCycleTimeSolveView: the strategy of solve-view mode 2.
//
// Systems get time intervals from their cycle times; operations that run
// past their system's interval are cut into segments shown under the systems
// they drift into. The members are read by the post-treatment stages.
#pragma once

#include <memory>

#include "TEVPPRMetaClass.h"
#include "ZORHashObject.h"
#include "ZORIPLMNavOccurrence.h"
#include "ZORListValZORMathInterval.h"
#include "strategies/TEVPPRSolveView.h"
#include "strategies/product_flow/TEVPPRDriftingConstraints.h"

class TEVPPRProductFlowCycleTimeSolveView : public TEVPPRSolveView {
  TEVPPR_DECLARE_META_CLASS()

 public:
  TEVPPRProductFlowCycleTimeSolveView();

  [[nodiscard]] HRESULT BuildModel(const TEVIPPRPlanningGanttProxy_var& rootRow,
                                   const TEVITimedActivityTimeType& timeType,
                                   ZORUnicodeString& errorMessage) override;
  [[nodiscard]] HRESULT SolveModel(const TEVIPPRPlanningGanttProxy_var& rootRow,
                                   const TEVITimedActivityTimeType& timeType,
                                   ZORUnicodeString& errorMessage) override;
  [[nodiscard]] HRESULT PostTreatment(const TEVIPPRPlanningGanttProxy_var& rootRow,
                                      const TEVITimedActivityTimeType& timeType) override;

  // Gives each system's own row its interval start as start offset.
  // E_INVALIDARG (nothing written) when the lists differ in size.
  [[nodiscard]] static HRESULT ApplyIntervalStarts(
      const ZORListValZORIPLMNavOccurrence_var& systems, const ZORListValZORMathInterval& intervals,
      const int& proxyType);

  TEVModelCustomizedTimeSolver* Solver = nullptr;
  // Every leaf system below the root occurrence, in GetSystemLeaf order.
  ZORListValZORIPLMNavOccurrence_var IntervalSystems;
  // One interval per leaf system that has a row activity.
  ZORListValZORMathInterval Intervals;
  // Leaf system identity -> owned heap ZORListValZORIPLMNavOccurrence_var.
  ZORHashObject DriftTargets;
  // Leaf system identity -> owned heap list of its driftable operations.
  ZORHashObject DriftableOperations;
  int ProxyType = 3;

  // The drifting constraints of the build, kept so that a solve refused
  // with hubs in the model can be run again without them; and what that
  // second build needs.
  std::unique_ptr<pprsolve_detail::DriftingConstraintRecord> DriftingRecord;
  TEVITimedActivity_var RootActivity;
  int TimeType = 0;

 protected:
  ~TEVPPRProductFlowCycleTimeSolveView() override;

 private:
  // Replaces the solver by one built again with the drifting constraints
  // added one by one.
  void RebuildWithDirectConstraints();
  // Says in the message which leaf systems have no own row, and so no
  // interval, when the build stops for them.
  void NameSystemsWithoutRow(ZORUnicodeString& errorMessage) const;
  // Adds to the message of a solve refused for a loop the loop's steps that
  // are the view's drifting constraints.
  void NameDriftingSteps(ZORUnicodeString& errorMessage);
};
