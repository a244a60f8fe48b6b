// The product-flow post-treatment: system rows re-timed from their
// effective children, start offsets cleared, the strategy's tables released,
// and the stages run in order on hand-filled strategy members.
#include <gtest/gtest.h>

#include "PostTreatmentSupport.h"
#include "strategies/product_flow/TEVPPRProductFlowCycleTimeSolveView.h"

namespace {

using pt_test::Intervals;
using pt_test::kTimeType;
using pt_test::ListTable;
using pt_test::Plant;
using pt_test::Segments;
using pt_test::SegmentUnder;
using pt_test::Time;

TEVIPPRPlanningGanttDriftingObject_var Drifting(const Plant& plant, const char* id) {
  return TEVIPPRPlanningGanttDriftingObject_var(plant.Row(id));
}

// S1's children start at 3, -1 and 5: a child that has no start (negative)
// does not count, so S1 starts with its first child at 3. S2's children all
// start before 0.0: S2 starts at 0.0 and ends at 0.0, no child ending later.
TEST(PostTreatmentUpdateTimes, IgnoresChildrenWithoutAStart) {
  Plant plant("shared/pt-update.json");
  Time(plant, "O1", 3, 2);
  Time(plant, "O2", -1, 2);
  Time(plant, "O3", 5, 2);
  Time(plant, "A", -3, 1);
  Time(plant, "B", -2, 1);
  Time(plant, "C", 1, 1);
  UpdateTimesFromChildren(plant.Row("R"), kTimeType);

  EXPECT_EQ(Drifting(plant, "S1")->GetStart(), 3.0);
  EXPECT_EQ(Drifting(plant, "S1")->GetEnd(), 7.0);
  EXPECT_EQ(Drifting(plant, "S2")->GetStart(), 0.0);
  EXPECT_EQ(Drifting(plant, "S2")->GetEnd(), 0.0);
  // A system without children is left as it is.
  EXPECT_LT(Drifting(plant, "E")->GetStart(), 0.0);
  // The root reads its systems after they were updated.
  EXPECT_EQ(Drifting(plant, "R")->GetStart(), 0.0);
  EXPECT_EQ(Drifting(plant, "R")->GetEnd(), 7.0);
}

TEST(PostTreatmentUpdateTimes, ReadsTheEffectiveChildren) {
  Plant plant("shared/pt-update.json");
  Time(plant, "O1", 3, 2);
  Time(plant, "O2", 4, 2);
  Time(plant, "O3", 9, 2);
  // O3 is shown elsewhere; a segment of C from 1 to 2 is shown first.
  auto s1 = Drifting(plant, "S1");
  s1->AddRemovedChild(plant.Row("O3"));
  s1->AddPrependedChild(pt_test::MakeSegment(plant, "C", plant.Row("S1"), 1, 2));
  UpdateTimesFromChildren(plant.Row("S1"), kTimeType);
  EXPECT_EQ(s1->GetStart(), 1.0);
  EXPECT_EQ(s1->GetEnd(), 6.0);
}

TEST(PostTreatmentTables, ReleaseValueListsFreesAndClearsEveryValue) {
  Plant plant("shared/pt-update.json");
  ZORHashObject table(200);
  ZORBaseUnknown* s1 = plant.Model().Object("S1").Identity();
  ZORBaseUnknown* s2 = plant.Model().Object("S2").Identity();
  table.Insert(s1, new ZORListValZORIPLMNavOccurrence_var(plant.Occurrences({"O1", "O2"})));
  table.Insert(s2, nullptr);
  ReleaseValueLists(table);
  EXPECT_EQ(table.Size(), 2);
  EXPECT_EQ(table.Get(s1), nullptr);
}

TEST(PostTreatmentDrifting, RefusesANullRootOrUnevenIntervals) {
  Plant plant("strategies/pt-place.json");
  Time(plant, "O1", 0, 2);
  Time(plant, "P", 2, 5);
  ListTable driftable(plant);
  driftable.Put("S1", {"P"});
  ListTable targets(plant);
  targets.Put("S1", {"S2"});
  ZORListValZORMathInterval intervals = Intervals({{0, 5}, {5, 10}});
  EXPECT_EQ(TreatDriftingOperations(plant.ProxyType(), kTimeType, nullptr, targets.Table(),
                                    driftable.Table(), plant.Occurrences({"S1", "S2"}), intervals),
            E_INVALIDARG);
  EXPECT_EQ(
      TreatDriftingOperations(plant.ProxyType(), kTimeType, plant.Row("R"), targets.Table(),
                              driftable.Table(), plant.Occurrences({"S1", "S2", "S3"}), intervals),
      E_INVALIDARG);
  EXPECT_EQ(Segments(plant, "P"), "");
}

// The strategy's members filled as its build leaves them for pt-place.json:
// O1 then P in S1 ([0, 5)), P drifting into S2 ([5, 10)).
class PostTreatmentStrategy : public ::testing::Test {
 protected:
  PostTreatmentStrategy()
      : plant_("strategies/pt-place.json"), view_(new TEVPPRProductFlowCycleTimeSolveView) {
    Time(plant_, "O1", 0, 2);
    Time(plant_, "P", 2, 5);
    Time(plant_, "P1", 2, 1);
    Time(plant_, "P2", 3, 4);
    Time(plant_, "Q", 5, 2);
    Time(plant_, "U", 10, 2);
    view_->ProxyType = plant_.ProxyType();
    view_->IntervalSystems = plant_.Occurrences({"S1", "S2", "S3"});
    view_->Intervals = Intervals({{0, 5}, {5, 10}, {10, 15}});
  }
  ~PostTreatmentStrategy() override { view_->Release(); }

  void Put(ZORHashObject& table, const char* key, const std::vector<std::string>& ids) {
    table.Insert(plant_.Model().Object(key).Identity(),
                 new ZORListValZORIPLMNavOccurrence_var(plant_.Occurrences(ids)));
  }
  bool ValuesReleased(ZORHashObject& table) {
    void* key = nullptr;
    void* value = nullptr;
    table.Begin();
    while (table.Next(key, value)) {
      if (value != nullptr) return false;
    }
    return true;
  }

  Plant plant_;
  TEVPPRProductFlowCycleTimeSolveView* view_;
};

TEST_F(PostTreatmentStrategy, RunsTheStagesThenRetimesTheRows) {
  Put(view_->DriftableOperations, "S1", {"P"});
  Put(view_->DriftTargets, "S1", {"S2"});
  EXPECT_EQ(view_->PostTreatment(plant_.Row("R"), kTimeType), S_OK);

  EXPECT_EQ(Segments(plant_, "P"), "S1:2-5 S2:5-7");
  EXPECT_EQ(SegmentUnder(plant_, "P", "S1")->GetSegmentKind(), 1);
  EXPECT_EQ(SegmentUnder(plant_, "P", "S2")->GetSegmentKind(), 3);
  // P's link from O1 is carried to its first segment.
  ZORListValZORBaseUnknown_var linked;
  ZORRawCollint types, first, second, further;
  ZORRawColldouble values;
  TEVITimedPrecedence_var(SegmentUnder(plant_, "P", "S1"))
      ->GetPrecedenceDetails(linked, types, values, first, second, further);
  EXPECT_EQ(plant_.Ids(linked), "O1");
  // S1 shows O1 and P's first segment, S2 P's second segment and Q.
  EXPECT_EQ(Drifting(plant_, "S1")->GetStart(), 0.0);
  EXPECT_EQ(Drifting(plant_, "S1")->GetEnd(), 5.0);
  EXPECT_EQ(Drifting(plant_, "S2")->GetStart(), 5.0);
  EXPECT_EQ(Drifting(plant_, "S2")->GetEnd(), 7.0);
  EXPECT_EQ(Drifting(plant_, "R")->GetEnd(), 12.0);
  EXPECT_TRUE(ValuesReleased(view_->DriftableOperations));
  EXPECT_TRUE(ValuesReleased(view_->DriftTargets));
}

TEST_F(PostTreatmentStrategy, WithoutDriftTargetsNoRowIsRetimed) {
  Put(view_->DriftableOperations, "S1", {"P"});
  EXPECT_EQ(view_->PostTreatment(plant_.Row("R"), kTimeType), S_OK);
  // The stages still run: P stays in S1, which keeps its end.
  EXPECT_EQ(Segments(plant_, "P"), "S1:2-7");
  EXPECT_LT(Drifting(plant_, "S1")->GetStart(), 0.0);
  EXPECT_LT(Drifting(plant_, "R")->GetStart(), 0.0);
  EXPECT_TRUE(ValuesReleased(view_->DriftableOperations));
}

TEST_F(PostTreatmentStrategy, UnevenIntervalsFailAndStillReleaseTheTables) {
  Put(view_->DriftableOperations, "S1", {"P"});
  Put(view_->DriftTargets, "S1", {"S2"});
  view_->Intervals.RemovePosition(3);
  EXPECT_EQ(view_->PostTreatment(plant_.Row("R"), kTimeType), E_INVALIDARG);
  EXPECT_EQ(Segments(plant_, "P"), "");
  EXPECT_LT(Drifting(plant_, "R")->GetStart(), 0.0);
  EXPECT_TRUE(ValuesReleased(view_->DriftableOperations));
  EXPECT_TRUE(ValuesReleased(view_->DriftTargets));
}

}  // namespace
