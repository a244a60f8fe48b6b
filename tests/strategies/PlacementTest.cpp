// Placement of drifting operations as segments under the systems they
// cross, on tests/models/strategies/pt-place.json with hand-filled intervals, drift
// targets and solved times. S1, S2 and S3 have the intervals [0, 5),
// [5, 10) and [10, 15); P is S1's trailing operation, with children P1, P2.
#include <gtest/gtest.h>

#include <ostream>

#include "PostTreatmentSupport.h"
#include "strategies/product_flow/TEVPPRDriftPlacement.h"

namespace {

using pt_test::Intervals;
using pt_test::kTimeType;
using pt_test::ListTable;
using pt_test::Plant;
using pt_test::Segments;
using pt_test::SegmentUnder;
using pt_test::Time;

using Drifting = TEVIPPRPlanningGanttDriftingObject;

struct Span {
  double start;
  double duration;
};

struct PlacementCase {
  const char* name;
  std::vector<std::pair<std::string, std::vector<std::string>>> targets;
  Span p, p1, p2;
  const char* pSegments;
  const char* p1Segments;
  const char* p2Segments;
  friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

class PlacementRun : public ::testing::TestWithParam<PlacementCase> {
 protected:
  void Place(const Plant& plant, const PlacementCase& c) {
    Time(plant, "P", c.p.start, c.p.duration);
    Time(plant, "P1", c.p1.start, c.p1.duration);
    Time(plant, "P2", c.p2.start, c.p2.duration);
    ListTable trailing(plant);
    trailing.Put("S1", {"P"});
    ListTable targets(plant);
    for (const auto& [system, list] : c.targets) targets.Put(system, list);
    ZORListValZORMathInterval intervals = Intervals({{0, 5}, {5, 10}, {10, 15}});
    EXPECT_EQ(
        PlaceDriftingOperations(plant.ProxyType(), kTimeType, trailing.Table(), targets.Table(),
                                plant.Occurrences({"S1", "S2", "S3"}), intervals),
        S_OK);
  }
};

TEST_P(PlacementRun, CutsTheOperationAndItsChildrenPerCrossedSystem) {
  const PlacementCase& c = GetParam();
  Plant plant("strategies/pt-place.json");
  Place(plant, c);
  EXPECT_EQ(Segments(plant, "P"), c.pSegments);
  // Child segments are named by the object of the segment they stand under.
  EXPECT_EQ(Segments(plant, "P1"), c.p1Segments);
  EXPECT_EQ(Segments(plant, "P2"), c.p2Segments);
}

INSTANTIATE_TEST_SUITE_P(
    Spans, PlacementRun,
    ::testing::Values(
        PlacementCase{"StaysInItsSystem", {}, {2, 2}, {2, 1}, {3, 1}, "S1:2-4", "P:2-3", "P:3-4"},
        // Children: P1 wholly in S1 gets no segment in S2; P2 is cut at 5.
        PlacementCase{"IntoOneTarget",
                      {{"S1", {"S2"}}},
                      {4, 3},
                      {4, 0.5},
                      {4.5, 2.5},
                      "S1:4-5 S2:5-7",
                      "P:4-4.5",
                      "P:4.5-5 P:5-7"},
        // The last crossed system keeps the operation's end.
        PlacementCase{"PastTheLastInterval",
                      {{"S1", {"S2"}}},
                      {4, 8},
                      {4, 1},
                      {5, 7},
                      "S1:4-5 S2:5-12",
                      "P:4-5",
                      "P:5-12"},
        // No target: the own system is the last; the interval end becomes 8,
        // so P2, starting after 5, still gets its start.
        PlacementCase{"NoTarget", {}, {2, 5}, {2, 1}, {5.5, 1.5}, "S1:2-7", "P:2-3", "P:5.5-7"},
        PlacementCase{"OverTwoTargets",
                      {{"S1", {"S2"}}, {"S2", {"S3"}}},
                      {4, 8},
                      {4, 1},
                      {5, 7},
                      "S1:4-5 S2:5-10 S3:10-12",
                      "P:4-5",
                      "P:5-10 P:10-12"},
        // A cycle of drift targets ends: S2 is not followed again.
        PlacementCase{"TargetCycle",
                      {{"S1", {"S2"}}, {"S2", {"S1", "S3"}}, {"S3", {"S2"}}},
                      {4, 20},
                      {4, 1},
                      {5, 19},
                      "S1:4-5 S2:5-10 S3:10-24",
                      "P:4-5",
                      "P:5-10 P:10-24"},
        // In the last system a child after the interval end keeps its end
        // and gets no start.
        PlacementCase{"ChildAfterTheLastInterval",
                      {{"S1", {"S2"}}},
                      {4, 8},
                      {4, 1},
                      {11, 1},
                      "S1:4-5 S2:5-12",
                      "P:4-5",
                      "P:?-12"},
        // A child of zero length on the cut at 5 is shown once, in S1: in
        // S2 it already has a placed segment.
        PlacementCase{"ZeroLengthChildOnTheCut",
                      {{"S1", {"S2"}}},
                      {4, 3},
                      {4, 1},
                      {5, 0},
                      "S1:4-5 S2:5-7",
                      "P:4-5",
                      "P:5-5"},
        // Zero length on the interval end: a segment of length 0.
        PlacementCase{
            "ZeroLengthOnTheEnd", {}, {5, 0}, {5, 0}, {5, 0}, "S1:5-5", "P:5-5", "P:5-5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Placement, EditsTheDisplayedChildrenOfTheSystemRows) {
  Plant plant("strategies/pt-place.json");
  Time(plant, "P", 4, 3);
  Time(plant, "P1", 4, 0.5);
  Time(plant, "P2", 4.5, 2.5);
  ListTable trailing(plant);
  trailing.Put("S1", {"P"});
  ListTable targets(plant);
  targets.Put("S1", {"S2"});
  ZORListValZORMathInterval intervals = Intervals({{0, 5}, {5, 10}});
  PlaceDriftingOperations(plant.ProxyType(), kTimeType, trailing.Table(), targets.Table(),
                          plant.Occurrences({"S1", "S2"}), intervals);

  TEVIPPRPlanningGanttDriftingObject_var s1(plant.Row("S1"));
  TEVIPPRPlanningGanttDriftingObject_var s2(plant.Row("S2"));
  using pt_test::DriftList;
  // The own row leaves S1; its segment is shown after S1's children, the
  // one in S2 before S2's.
  EXPECT_EQ(DriftList(plant, s1, &Drifting::GetRemovedChildren), "P");
  EXPECT_EQ(DriftList(plant, s1, &Drifting::GetAppendedChildren), "P");
  EXPECT_EQ(DriftList(plant, s1, &Drifting::GetPrependedChildren), "");
  EXPECT_EQ(DriftList(plant, s2, &Drifting::GetPrependedChildren), "P");
  EXPECT_EQ(DriftList(plant, s2, &Drifting::GetAppendedChildren), "");
  EXPECT_EQ(SegmentUnder(plant, "P", "S2")->GetStart(), 5.0);

  // Every child leaves each segment's own children; only those of the
  // interval come back.
  auto inS1 = SegmentUnder(plant, "P", "S1");
  auto inS2 = SegmentUnder(plant, "P", "S2");
  EXPECT_EQ(DriftList(plant, inS1, &Drifting::GetRemovedChildren), "P1 P2");
  EXPECT_EQ(DriftList(plant, inS1, &Drifting::GetAppendedChildren), "P1 P2");
  EXPECT_EQ(DriftList(plant, inS2, &Drifting::GetRemovedChildren), "P1 P2");
  EXPECT_EQ(DriftList(plant, inS2, &Drifting::GetAppendedChildren), "P2");
}

TEST(Placement, TwoTrailingOperationsArePlacedInOrder) {
  Plant plant("strategies/pt-place.json");
  Time(plant, "O1", 3, 3);
  Time(plant, "P", 6, 2);
  ListTable trailing(plant);
  trailing.Put("S1", {"O1", "P"});
  ListTable targets(plant);
  targets.Put("S1", {"S2"});
  ZORListValZORMathInterval intervals = Intervals({{0, 5}, {5, 10}});
  PlaceDriftingOperations(plant.ProxyType(), kTimeType, trailing.Table(), targets.Table(),
                          plant.Occurrences({"S1", "S2"}), intervals);
  EXPECT_EQ(Segments(plant, "O1"), "S1:3-5 S2:5-6");
  // P starts after S1's interval: S1 is not crossed, and P is shown in S2
  // only.
  EXPECT_EQ(Segments(plant, "P"), "S2:6-8");
  TEVIPPRPlanningGanttDriftingObject_var s1(plant.Row("S1"));
  TEVIPPRPlanningGanttDriftingObject_var s2(plant.Row("S2"));
  EXPECT_EQ(pt_test::DriftList(plant, s1, &Drifting::GetRemovedChildren), "O1 P");
  EXPECT_EQ(pt_test::DriftList(plant, s1, &Drifting::GetAppendedChildren), "O1");
  EXPECT_EQ(pt_test::DriftList(plant, s2, &Drifting::GetPrependedChildren), "O1 P");
}

TEST(Placement, RefusesIntervalListsOfDifferentSizes) {
  Plant plant("strategies/pt-place.json");
  ListTable trailing(plant);
  trailing.Put("S1", {"P"});
  ListTable targets(plant);
  ZORListValZORMathInterval intervals = Intervals({{0, 5}});
  EXPECT_EQ(PlaceDriftingOperations(plant.ProxyType(), kTimeType, trailing.Table(), targets.Table(),
                                    plant.Occurrences({"S1", "S2"}), intervals),
            E_INVALIDARG);
  EXPECT_EQ(Segments(plant, "P"), "");
  TEVIPPRPlanningGanttDriftingObject_var s1(plant.Row("S1"));
  EXPECT_EQ(pt_test::DriftList(plant, s1, &Drifting::GetRemovedChildren), "");
}

TEST(PlacementCrossedSystems, FollowsTargetsFromEachIntervalEnd) {
  Plant plant("strategies/pt-place.json");
  ListTable targets(plant);
  // S1 reaches S3 directly and through S2: S3 is listed once.
  targets.Put("S1", {"S2", "S3"});
  targets.Put("S2", {"S3"});
  ZORListValZORMathInterval intervals = Intervals({{0, 5}, {5, 10}, {10, 15}});
  const auto systems = plant.Occurrences({"S1", "S2", "S3"});
  ZORListValZORIPLMNavOccurrence_var crossed;
  CollectCrossedSystems(plant.Occurrence("S1"), targets.Table(), systems, intervals, 4.0, 12.0,
                        crossed);
  EXPECT_EQ(plant.Ids(crossed), "S1 S2 S3");

  // S3's interval does not hold 5, S1's end: S3 is not crossed from S1.
  crossed.RemoveAll();
  CollectCrossedSystems(plant.Occurrence("S1"), targets.Table(), systems, intervals, 4.0, 7.0,
                        crossed);
  EXPECT_EQ(plant.Ids(crossed), "S1 S2");

  // A system without an interval has [0, 0].
  crossed.RemoveAll();
  CollectCrossedSystems(plant.Occurrence("S3"), targets.Table(), plant.Occurrences({"S1"}),
                        intervals, 0.0, 0.0, crossed);
  EXPECT_EQ(plant.Ids(crossed), "S3");
}

TEST(PlacementPlacedSegment, OnlySegmentsWithAStartCount) {
  Plant plant("strategies/pt-place.json");
  auto p = pt_test::Proxied(plant, "P");
  unsigned char placed = 1;
  EXPECT_EQ(HasPlacedSegment(plant.ProxyType(), p, placed), S_OK);
  EXPECT_EQ(placed, 0);
  // A segment made and not placed is no placed segment.
  TEVIPPRPlanningGanttProxy_var segment = p->GetGanttProxy(plant.ProxyType(), plant.Row("S2"));
  HasPlacedSegment(plant.ProxyType(), p, placed);
  EXPECT_EQ(placed, 0);
  TEVIPPRPlanningGanttDriftingObject_var(segment)->SetStart(0.0);
  HasPlacedSegment(plant.ProxyType(), p, placed);
  EXPECT_EQ(placed, 1);
  EXPECT_EQ(HasPlacedSegment(plant.ProxyType(), nullptr, placed), E_INVALIDARG);
  EXPECT_EQ(placed, 0);
}

}  // namespace
