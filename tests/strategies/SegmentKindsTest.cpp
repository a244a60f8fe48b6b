// Segment kinds from the spans of an object and of its segments, on
// tests/models/strategies/pt-relink.json (P shown under S1, S2 and S3 by hand).
#include <gtest/gtest.h>

#include <ostream>

#include "PostTreatmentSupport.h"
#include "strategies/product_flow/TEVPPRSegmentKinds.h"

namespace {

using pt_test::MakeSegment;
using pt_test::Plant;

struct Piece {
  const char* system;
  double start;
  double end;
};

struct KindCase {
  const char* name;
  double start, end;
  std::vector<Piece> pieces;
  std::vector<int> kinds;  // -1: no kind given
  friend void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
};

class SegmentKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(SegmentKinds, FollowFromTheCuts) {
  const KindCase& c = GetParam();
  Plant plant("strategies/pt-relink.json");
  pt_test::Time(plant, "P", c.start, c.end - c.start);
  std::vector<TEVIPPRPlanningGanttDriftingObject_var> segments;
  for (const Piece& piece : c.pieces) {
    segments.emplace_back(MakeSegment(plant, "P", plant.Row(piece.system), piece.start, piece.end));
  }
  ZORHashObject drifted(200);
  ZORBaseUnknown* identity = plant.Model().Object("P").Identity();
  drifted.Insert(identity, identity);
  ClassifySegments(plant.ProxyType(), pt_test::kTimeType, drifted);
  std::vector<int> kinds;
  for (const auto& segment : segments) kinds.push_back(segment->GetSegmentKind());
  EXPECT_EQ(kinds, c.kinds);
}

INSTANTIATE_TEST_SUITE_P(
    Spans, SegmentKinds,
    ::testing::Values(
        KindCase{"HeadAndTail", 4, 7, {{"S1", 4, 5}, {"S2", 5, 7}}, {1, 3}},
        KindCase{"HeadMiddleTail", 4, 12, {{"S1", 4, 5}, {"S2", 5, 10}, {"S3", 10, 12}}, {1, 2, 3}},
        KindCase{"Whole", 2, 4, {{"S1", 2, 4}}, {0}},
        // Exact comparison: a hair inside the object's end is a cut.
        KindCase{"NoTolerance", 2, 4, {{"S1", 2, 4 - 1e-12}}, {1}},
        // Unplaced bounds and a reversed span get no kind.
        KindCase{"NotWhollyPlaced",
                 4,
                 12,
                 {{"S1", -1, 5}, {"S2", 5, -1}, {"S3", 11, 10}},
                 {-1, -1, -1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
