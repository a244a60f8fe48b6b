// The product-flow cycle-time strategy: construction, build and solve on
// host models.
#include <gtest/gtest.h>

#include <limits>

#include "DriftTestSupport.h"
#include "TEVPPRPlanningSolverViewServices.h"
#include "strategies/product_flow/TEVPPRProductFlowCycleTimeSolveView.h"

namespace {

using drift_test::Plant;
typedef ZORHandle<TEVPPRProductFlowCycleTimeSolveView> Strategy;

Strategy NewStrategy() { return ZORAdopt(new TEVPPRProductFlowCycleTimeSolveView()); }

std::string Intervals(const ZORListValZORMathInterval& intervals) {
  std::string text;
  for (int position = 1; position <= intervals.Size(); ++position) {
    if (!text.empty()) text += ' ';
    text += "(" + std::to_string(static_cast<int>(intervals[position].GetLow())) + "," +
            std::to_string(static_cast<int>(intervals[position].GetHigh())) + ")";
  }
  return text;
}

// pf-offsets.json with system s2 shown without a row of its own.
Plant PlantWithRowlessSystem() {
  return Plant(drift_test::Replace(drift_test::ReadModelText("strategies/pf-offsets.json"),
                                   "\"id\": \"s2\", \"kind\": \"system\",",
                                   "\"id\": \"s2\", \"kind\": \"system\", \"row\": false,"),
               "strategies/pf-offsets.json");
}

TEST(ProductFlowBuild, ConstructedEmptyAndNullRootBuildsNothing) {
  Strategy strategy = NewStrategy();
  EXPECT_EQ(strategy->Solver, nullptr);
  EXPECT_EQ(strategy->ProxyType, 3);
  EXPECT_EQ(strategy->IntervalSystems.Size(), 0);
  EXPECT_EQ(strategy->Intervals.Size(), 0);
  EXPECT_EQ(strategy->DriftTargets.Size(), 0);
  EXPECT_EQ(strategy->DriftableOperations.Size(), 0);
  EXPECT_STREQ(strategy->IsA(), "TEVPPRProductFlowCycleTimeSolveView");

  ZORUnicodeString buildMessage;
  EXPECT_EQ(strategy->BuildModel(TEVIPPRPlanningGanttProxy_var(), 1, buildMessage), S_OK);
  EXPECT_EQ(strategy->Solver, nullptr);
  EXPECT_EQ(strategy->ProxyType, 3);
  ZORUnicodeString message;
  EXPECT_EQ(strategy->SolveModel(TEVIPPRPlanningGanttProxy_var(), 1, message), S_OK);
}

// s1 (cycle 10) feeds s2 (cycle 6), which feeds s3 (cycle 5): the systems
// alone give the intervals (0,10) (10,16) (16,21), whose starts become the
// start offsets of the system rows. op12, driftable and last in s1, must
// end before the unlinked operations of s2 and s3 start. The strategy is
// released without post-treatment: its tables are freed by the destructor.
TEST(ProductFlowBuild, BuildsAndSolvesWithIntervalStartsAndDriftingConstraints) {
  Plant plant("strategies/pf-offsets.json");
  Strategy strategy = NewStrategy();
  ZORUnicodeString buildMessage;
  ASSERT_EQ(strategy->BuildModel(plant.Row("line"), 1, buildMessage), S_OK);
  EXPECT_EQ(buildMessage, "");
  EXPECT_NE(strategy->Solver, nullptr);
  EXPECT_EQ(strategy->ProxyType, 3);
  EXPECT_EQ(plant.Ids(strategy->IntervalSystems), "s1 s2 s3");
  EXPECT_EQ(Intervals(strategy->Intervals), "(0,10) (10,16) (16,21)");
  EXPECT_EQ(plant.Table(strategy->DriftTargets), "s1: s2; s2: s3");
  EXPECT_EQ(plant.Table(strategy->DriftableOperations), "s1: op12");

  ZORUnicodeString message;
  EXPECT_EQ(strategy->SolveModel(plant.Row("line"), 1, message), S_OK);
  EXPECT_EQ(message, "");
  EXPECT_DOUBLE_EQ(plant.Start("op11"), 0.0);
  EXPECT_DOUBLE_EQ(plant.End("op12"), 12.0);
  // op21 waits for op12 beyond s2's interval start; op22 follows op21.
  EXPECT_DOUBLE_EQ(plant.Start("op21"), 12.0);
  EXPECT_DOUBLE_EQ(plant.Start("op22"), 15.0);
  // op31 keeps s3's interval start, later than op12's end.
  EXPECT_DOUBLE_EQ(plant.Start("op31"), 16.0);
}

TEST(ProductFlowBuild, SameBuildThroughTheEntryPointInModeTwo) {
  Plant plant("strategies/pf-offsets.json");
  ZORUnicodeString message;
  const HRESULT result = TEVPPRPlanningSolverViewServices::SolveView(
      plant.Row("line"), TEVPPRPlanningSolverViewServices::SolveViewProductFlowCycleTime, 1,
      message);
  EXPECT_EQ(result, S_OK);
  EXPECT_EQ(message, "");
  EXPECT_DOUBLE_EQ(plant.End("op12"), 12.0);
  EXPECT_GE(plant.Start("op21"), 12.0);
}

// A leaf system without row has no interval: the lists differ in size, the
// build stops before linking, and neither start offsets nor drifting
// constraints are made.
TEST(ProductFlowBuild, LeafSystemWithoutRowFailsTheBuildBeforeLinking) {
  Plant plant = PlantWithRowlessSystem();
  Strategy strategy = NewStrategy();
  ZORUnicodeString buildMessage;
  EXPECT_EQ(strategy->BuildModel(plant.Row("line"), 1, buildMessage), E_INVALIDARG);
  EXPECT_NE(strategy->Solver, nullptr);
  EXPECT_EQ(strategy->IntervalSystems.Size(), 3);
  EXPECT_EQ(strategy->Intervals.Size(), 2);
  EXPECT_EQ(strategy->DriftTargets.Size(), 0);
  EXPECT_EQ(strategy->DriftableOperations.Size(), 0);

  // Solving the unlinked model anyway shows what the build left out: the
  // stored link op11 -> op12 and the start offset of s3.
  ZORUnicodeString message;
  strategy->SolveModel(plant.Row("line"), 1, message);
  EXPECT_DOUBLE_EQ(plant.Start("op12"), plant.Start("op11"));
  EXPECT_LT(plant.Start("op31"), 16.0);
}

TEST(ProductFlowBuild, EntryPointStopsAtTheFailedBuild) {
  Plant plant = PlantWithRowlessSystem();
  ZORUnicodeString message;
  EXPECT_EQ(TEVPPRPlanningSolverViewServices::SolveView(
                plant.Row("line"), TEVPPRPlanningSolverViewServices::SolveViewProductFlowCycleTime,
                1, message),
            E_INVALIDARG);
  // The refusal names the system it could not give a cycle window.
  EXPECT_EQ(message.str(),
            "the product-flow view gives every leaf system a cycle window on its own row, and s2 "
            "is shown in no row");
}

// The view's drifting constraint a -> b and the model's link b -> a make a
// loop that the classic view does not have: the refusal says which step is
// the view's own, and why it is there.
TEST(ProductFlowBuild, ALoopThroughADriftingConstraintNamesIt) {
  Plant plant("strategies/pf-drift-loop.json");
  ZORUnicodeString classic;
  TEVPPRPlanningSolverViewServices::SolveView(
      plant.Row("L"), TEVPPRPlanningSolverViewServices::SolveViewClassic, 1, classic);
  EXPECT_EQ(classic, "");

  ZORUnicodeString message("earlier");
  TEVPPRPlanningSolverViewServices::SolveView(
      plant.Row("L"), TEVPPRPlanningSolverViewServices::SolveViewProductFlowCycleTime, 1, message);
  EXPECT_EQ(message.str(),
            "earlier\ncircular dependency: a -> b -> a (a -> b is a drifting constraint of the "
            "product-flow view, not a link of the model: a may drift into S2, so b starts after a "
            "ends)");
}

TEST(ProductFlowBuild, IntervalStartsBecomeStartOffsetsUnlessNegative) {
  Plant plant("shared/pf-drift.json");
  const ZORListValZORIPLMNavOccurrence_var systems = plant.Occurrences({"s1", "s2", "s3", "s4"});
  ZORListValZORMathInterval intervals;
  intervals.Append(ZORMathInterval(5.0, 15.0));
  intervals.Append(ZORMathInterval(-1.0, 10.0));
  EXPECT_EQ(TEVPPRProductFlowCycleTimeSolveView::ApplyIntervalStarts(systems, intervals, 3),
            E_INVALIDARG);
  intervals.Append(ZORMathInterval(std::numeric_limits<double>::quiet_NaN(), 10.0));
  intervals.Append(ZORMathInterval(2.0, 12.0));
  // Offsets that rows already hold stay where no start is given.
  plant.Activity("s2")->SetStartOffset(3.0);
  plant.Activity("s3")->SetStartOffset(4.0);
  EXPECT_EQ(TEVPPRProductFlowCycleTimeSolveView::ApplyIntervalStarts(systems, intervals, 3), S_OK);

  plant.SolvePlain("line");
  EXPECT_DOUBLE_EQ(plant.Start("op11"), 5.0);
  EXPECT_DOUBLE_EQ(plant.Start("op21"), 3.0);
  EXPECT_DOUBLE_EQ(plant.Start("op31"), 4.0);
  EXPECT_DOUBLE_EQ(plant.Start("op41"), 2.0);

  // Empty lists: nothing to write.
  EXPECT_EQ(TEVPPRProductFlowCycleTimeSolveView::ApplyIntervalStarts(
                ZORListValZORIPLMNavOccurrence_var(), ZORListValZORMathInterval(), 3),
            S_OK);
}

}  // namespace
