// Whole mode-2 solves through the entry point, post-treatment included.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "PostTreatmentSupport.h"
#include "TEVPPRPlanningSolverViewServices.h"
#include "TEVPPRSolveView.h"

namespace {

using pt_test::Plant;
using pt_test::Segments;
using pt_test::SegmentUnder;
using Drifting = TEVIPPRPlanningGanttDriftingObject;

std::string ReadSourceFile(const std::string& relative) {
  std::ifstream in(ppr_test::SourcePath(relative));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

HRESULT SolveProductFlow(const Plant& plant, const char* rootId) {
  ZORUnicodeString message;
  const HRESULT result = TEVPPRPlanningSolverViewServices::SolveView(
      plant.Row(rootId), TEVPPRPlanningSolverViewServices::SolveViewProductFlowCycleTime,
      pt_test::kTimeType, message);
  EXPECT_EQ(message, "");
  return result;
}

std::string Span(const TEVIPPRPlanningGanttDriftingObject_var& row) {
  return std::to_string(static_cast<int>(row->GetStart())) + "-" +
         std::to_string(static_cast<int>(row->GetEnd()));
}
std::string RowSpan(const Plant& plant, const char* id) {
  return Span(TEVIPPRPlanningGanttDriftingObject_var(plant.Row(id)));
}

std::string LinkTargets(const Plant& plant, const ZORBaseUnknown_var& holder) {
  ZORListValZORBaseUnknown_var linked;
  ZORRawCollint types, first, second, further;
  ZORRawColldouble values;
  TEVITimedPrecedence_var(holder)->GetPrecedenceDetails(linked, types, values, first, second,
                                                        further);
  std::string text;
  for (int i = 1; i <= linked.Size(); ++i) {
    const std::string id = plant.Model().IdOf(linked[i]);
    if (!text.empty()) text += ' ';
    text += id;
    if (linked[i].Identity() != plant.Row(id).Identity()) {
      text += "[" + Span(TEVIPPRPlanningGanttDriftingObject_var(linked[i])) + "]";
    }
  }
  return text;
}

// pt-line.json: s1, s2 and s3 get the intervals [0, 10), [10, 16) and
// [16, 21); op12 (4 to 18), driftable and last in s1, drifts over s2 into
// s3, where it keeps its end. Its children op12a (4 to 9) and op12b (9 to
// 18) are cut per segment.
class PostTreatmentLine : public ::testing::Test {
 protected:
  PostTreatmentLine() : plant_("strategies/pt-line.json") {}
  Plant plant_;
};

TEST_F(PostTreatmentLine, ShowsTheDriftingOperationUnderEveryCrossedSystem) {
  ASSERT_EQ(SolveProductFlow(plant_, "line"), S_OK);
  EXPECT_EQ(Segments(plant_, "op12"), "s1:4-10 s2:10-16 s3:16-18");
  EXPECT_EQ(Segments(plant_, "op12a"), "op12:4-9");
  EXPECT_EQ(Segments(plant_, "op12b"), "op12:9-10 op12:10-16 op12:16-18");

  std::vector<int> kinds;
  for (const char* system : {"s1", "s2", "s3"}) {
    kinds.push_back(SegmentUnder(plant_, "op12", system)->GetSegmentKind());
  }
  EXPECT_EQ(kinds, (std::vector<int>{1, 2, 3}));
  // op12a lies wholly in s1; op12b starts in s1 and ends with itself in s3.
  auto inS1 = SegmentUnder(plant_, "op12", "s1");
  auto inS2 = SegmentUnder(plant_, "op12", "s2");
  EXPECT_EQ(pt_test::SegmentUnderRow(plant_, "op12a", ZORBaseUnknown_var(inS1))->GetSegmentKind(),
            0);
  EXPECT_EQ(pt_test::SegmentUnderRow(plant_, "op12b", ZORBaseUnknown_var(inS2))->GetSegmentKind(),
            2);

  // Displayed children: op12 leaves s1 and is shown last there, first in
  // s2 and s3; its segment in s2 shows op12b only.
  using pt_test::DriftList;
  TEVIPPRPlanningGanttDriftingObject_var s1(plant_.Row("s1"));
  TEVIPPRPlanningGanttDriftingObject_var s3(plant_.Row("s3"));
  EXPECT_EQ(DriftList(plant_, s1, &Drifting::GetRemovedChildren), "op12");
  EXPECT_EQ(DriftList(plant_, s1, &Drifting::GetAppendedChildren), "op12");
  EXPECT_EQ(DriftList(plant_, s3, &Drifting::GetPrependedChildren), "op12");
  EXPECT_EQ(DriftList(plant_, inS2, &Drifting::GetAppendedChildren), "op12b");
}

TEST_F(PostTreatmentLine, RelinksAndRetimesTheSystemRows) {
  ASSERT_EQ(SolveProductFlow(plant_, "line"), S_OK);
  // op12's link from op11 is held by its first segment; op21 (type 2) gets
  // a link to op12's first segment, op31 (type 3) one to its last.
  EXPECT_EQ(LinkTargets(plant_, ZORBaseUnknown_var(SegmentUnder(plant_, "op12", "s1"))), "op11");
  EXPECT_EQ(LinkTargets(plant_, ZORBaseUnknown_var(plant_.Row("op21"))), "op12 op12[4-10]");
  EXPECT_EQ(LinkTargets(plant_, ZORBaseUnknown_var(plant_.Row("op31"))), "op12 op12[16-18]");
  // op12b's link from op12a (both drifted) is held by its first segment and
  // points to op12a's last one.
  auto op12InS1 = ZORBaseUnknown_var(SegmentUnder(plant_, "op12", "s1"));
  EXPECT_EQ(
      LinkTargets(plant_, ZORBaseUnknown_var(pt_test::SegmentUnderRow(plant_, "op12b", op12InS1))),
      "op12a[4-9]");

  // System rows span their effective children, segments included.
  EXPECT_EQ(RowSpan(plant_, "s1"), "0-10");
  EXPECT_EQ(RowSpan(plant_, "s2"), "10-23");
  EXPECT_EQ(RowSpan(plant_, "s3"), "16-20");
  EXPECT_EQ(RowSpan(plant_, "line"), "0-23");
}

TEST_F(PostTreatmentLine, SolvingAgainGivesTheSameView) {
  ASSERT_EQ(SolveProductFlow(plant_, "line"), S_OK);
  ASSERT_EQ(SolveProductFlow(plant_, "line"), S_OK);
  EXPECT_EQ(Segments(plant_, "op12"), "s1:4-10 s2:10-16 s3:16-18");
  TEVIPPRPlanningGanttDriftingObject_var s2(plant_.Row("s2"));
  EXPECT_EQ(pt_test::DriftList(plant_, s2, &Drifting::GetPrependedChildren), "op12");
  EXPECT_EQ(LinkTargets(plant_, ZORBaseUnknown_var(SegmentUnder(plant_, "op12", "s1"))), "op11");
  EXPECT_EQ(RowSpan(plant_, "s2"), "10-23");
}

TEST_F(PostTreatmentLine, AClassicSolveAfterwardsClearsTheDriftedView) {
  ASSERT_EQ(SolveProductFlow(plant_, "line"), S_OK);
  TEVIPPRPlanningGanttDriftingObject_var s2(plant_.Row("s2"));
  ASSERT_EQ(pt_test::DriftList(plant_, s2, &Drifting::GetPrependedChildren), "op12");
  ZORUnicodeString message;
  ASSERT_EQ(S_OK, TEVPPRPlanningSolverViewServices::SolveView(
                      plant_.Row("line"), TEVPPRPlanningSolverViewServices::SolveViewClassic,
                      pt_test::kTimeType, message));
  EXPECT_EQ(pt_test::DriftList(plant_, s2, &Drifting::GetPrependedChildren), "");
  EXPECT_EQ(-1.0, s2->GetStart());
  EXPECT_EQ(-1, s2->GetSegmentKind());
}

// The example plant: five stations in a line, cycle times 60, 55, 50, 45
// and 40. The driftable operations that close each station's chain are
// shown where the solve put them: weld-roof stays in st-weld, weld-check is
// cut at st-weld's interval end into st-paint, and the last operations of
// st-paint, st-trim and st-chassis start after their own interval and are
// shown whole in the next station.
class PostTreatmentExample : public ::testing::Test {
 protected:
  PostTreatmentExample()
      : plant_(ReadSourceFile("examples/assembly-line.json"), "assembly-line.json") {}
  Plant plant_;
};

TEST_F(PostTreatmentExample, SolvesTheLineWithSegmentsKindsAndLinks) {
  ASSERT_EQ(SolveProductFlow(plant_, "plant"), S_OK);
  struct Shown {
    const char* id;
    const char* segments;
    std::vector<int> kinds;
  };
  for (const Shown& shown :
       std::vector<Shown>{{"weld-roof", "st-weld:47-59", {0}},
                          {"weld-check", "st-weld:59-60 st-paint:60-66", {1, 3}},
                          {"paint-oven", "st-trim:117-127", {0}},
                          {"trim-seats", "st-chassis:172-182", {0}},
                          {"chassis-wheels", "st-final:221-229", {0}},
                          {"weld-hem", "", {}},
                          {"final-audit", "", {}}}) {
    EXPECT_EQ(Segments(plant_, shown.id), shown.segments) << shown.id;
    ZORListValZORBaseUnknown_var rows, parents;
    pt_test::Proxied(plant_, shown.id)->GetGanttProxies(plant_.ProxyType(), rows, parents);
    std::vector<int> kinds;
    for (int i = 1; i <= rows.Size(); ++i) {
      if (parents[i] != nullptr) {
        kinds.push_back(TEVIPPRPlanningGanttDriftingObject_var(rows[i])->GetSegmentKind());
      }
    }
    EXPECT_EQ(kinds, shown.kinds) << shown.id;
  }

  // Links carried to the first segments: to a predecessor that stayed, or
  // to the last segment of one that drifted too.
  EXPECT_EQ(LinkTargets(plant_, ZORBaseUnknown_var(SegmentUnder(plant_, "paint-oven", "st-trim"))),
            "paint-top");
  EXPECT_EQ(LinkTargets(plant_, ZORBaseUnknown_var(SegmentUnder(plant_, "weld-check", "st-weld"))),
            "weld-roof[47-59]");
  EXPECT_EQ(LinkTargets(plant_, ZORBaseUnknown_var(SegmentUnder(plant_, "weld-check", "st-paint"))),
            "");

  // Each station leaves its drifted operations out and shows those that
  // came in first.
  using pt_test::DriftList;
  TEVIPPRPlanningGanttDriftingObject_var paint(plant_.Row("st-paint"));
  EXPECT_EQ(DriftList(plant_, paint, &Drifting::GetRemovedChildren), "paint-oven");
  EXPECT_EQ(DriftList(plant_, paint, &Drifting::GetPrependedChildren), "weld-check");
  EXPECT_EQ(DriftList(plant_, paint, &Drifting::GetAppendedChildren), "");

  // Station, area and plant rows span their effective children.
  struct Spanned {
    const char* id;
    const char* span;
  };
  for (const Spanned& row : std::vector<Spanned>{{"st-weld", "0-60"},
                                                 {"st-paint", "60-115"},
                                                 {"st-trim", "117-172"},
                                                 {"st-chassis", "172-221"},
                                                 {"st-final", "221-270"},
                                                 {"body-shop", "0-115"},
                                                 {"assembly", "117-270"},
                                                 {"plant", "0-270"}}) {
    EXPECT_EQ(RowSpan(plant_, row.id), row.span) << row.id;
  }
}

// A second model loaded beside the example, with another selector rule,
// leaves the example's rule alone: each model drifts by its own rule.
TEST_F(PostTreatmentExample, AnotherModelLoadedBesideKeepsItsOwnRule) {
  const std::string text = ReadSourceFile("examples/assembly-line.json");
  Plant other(drift_test::Replace(text, R"("driftingSystemSelector": "first")",
                                  R"("driftingSystemSelector": "none")"),
              "other.json");
  ASSERT_EQ(SolveProductFlow(plant_, "plant"), S_OK);
  EXPECT_EQ(RowSpan(plant_, "plant"), "0-270");
  EXPECT_EQ(Segments(plant_, "weld-check"), "st-weld:59-60 st-paint:60-66");
  // Nothing drifts in the other model: its rule selects no system.
  ASSERT_EQ(SolveProductFlow(other, "plant"), S_OK);
  EXPECT_EQ(Segments(other, "weld-check"), "");
  ASSERT_EQ(SolveProductFlow(plant_, "plant"), S_OK);
  EXPECT_EQ(RowSpan(plant_, "plant"), "0-270");
}

// pt-offsets.json: s2's interval starts at 10, its start offset in the
// mode-2 build. Without driftable operations nothing drifts and no row is
// re-timed, but the offsets are cleared: a later plain solve starts s2's
// operation right after s1 (at 2), not at 10.
TEST(PostTreatmentOffsets, AreClearedAfterTheSolve) {
  Plant plant("strategies/pt-offsets.json");
  ASSERT_EQ(SolveProductFlow(plant, "line"), S_OK);
  EXPECT_DOUBLE_EQ(plant.Start("op21"), 10.0);
  EXPECT_EQ(Segments(plant, "op21"), "");
  EXPECT_LT(TEVIPPRPlanningGanttDriftingObject_var(plant.Row("line"))->GetStart(), 0.0);

  // The plain solve links every stored link again, the system link included.
  TEVITimedPrecedence_var(plant.Row("line"))->PrepareTimedObject();
  plant.SolvePlain("line");
  EXPECT_DOUBLE_EQ(plant.Start("op21"), 2.0);
}

}  // namespace
