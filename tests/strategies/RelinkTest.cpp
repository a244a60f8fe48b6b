// Relinking of drifted objects onto their segments, on
// tests/models/strategies/pt-relink.json with segments placed by hand: P in S1 (4-5)
// and S2 (5-7), P2 in S2 (6-10) and S3 (10-12), P4 in S2 (6-8) and S3
// (10-11), P5 in S3 (8-9). P holds links from Q (type 1), P2 (type 2) and
// P4 (type 3); W, V and P5 hold links from P.
#include <gtest/gtest.h>

#include "PostTreatmentSupport.h"
#include "strategies/product_flow/TEVPPRDriftRelinking.h"

namespace {

using pt_test::MakeSegment;
using pt_test::Plant;
using pt_test::SegmentUnder;

// "target:type" per link a row holds; a segment target shows its span.
std::string Links(const Plant& plant, const ZORBaseUnknown_var& holder) {
  ZORListValZORBaseUnknown_var linked;
  ZORRawCollint types, firstFlags, secondFlags, further;
  ZORRawColldouble values;
  TEVITimedPrecedence_var(holder)->GetPrecedenceDetails(linked, types, values, firstFlags,
                                                        secondFlags, further);
  std::string text;
  for (int i = 1; i <= linked.Size(); ++i) {
    const std::string id = plant.Model().IdOf(linked[i]);
    std::string target = id;
    if (linked[i].Identity() != plant.Row(id).Identity()) {
      TEVIPPRPlanningGanttDriftingObject_var segment(linked[i]);
      target += "[" + std::to_string(static_cast<int>(segment->GetStart())) + "-" +
                std::to_string(static_cast<int>(segment->GetEnd())) + "]";
    }
    if (!text.empty()) text += ' ';
    text += target + ":" + std::to_string(types[i]);
  }
  return text;
}

class Relink : public ::testing::Test {
 protected:
  Relink() : plant_("strategies/pt-relink.json"), drifted_(200) {
    const auto s1 = plant_.Row("S1");
    const auto s2 = plant_.Row("S2");
    const auto s3 = plant_.Row("S3");
    MakeSegment(plant_, "P", s1, 4, 5);
    MakeSegment(plant_, "P", s2, 5, 7);
    MakeSegment(plant_, "P2", s2, 6, 10);
    MakeSegment(plant_, "P2", s3, 10, 12);
    MakeSegment(plant_, "P4", s2, 6, 8);
    MakeSegment(plant_, "P4", s3, 10, 11);
    MakeSegment(plant_, "P5", s3, 8, 9);
    for (const char* id : {"P", "P2", "P4", "P5"}) {
      ZORBaseUnknown* identity = plant_.Model().Object(id).Identity();
      drifted_.Insert(identity, identity);
    }
  }
  std::string SegmentLinks(const char* id, const char* parent) {
    return Links(plant_, ZORBaseUnknown_var(SegmentUnder(plant_, id, parent)));
  }
  std::string RowLinks(const char* id) { return Links(plant_, ZORBaseUnknown_var(plant_.Row(id))); }

  Plant plant_;
  ZORHashObject drifted_;
};

TEST_F(Relink, CopiesAndRedirectsLinksOntoSegments) {
  ASSERT_EQ(RowLinks("P"), "Q:1 P2:2 P4:3");
  EXPECT_EQ(RelinkDriftedObjects(plant_.ProxyType(), plant_.Row("R"), drifted_), S_OK);

  // P's links go to its earliest segment: a row that did not drift stays
  // the other end; a drifted one is met at its earliest segment for type 2
  // and at its latest for any other type.
  EXPECT_EQ(SegmentLinks("P", "S1"), "Q:1 P2[6-10]:2 P4[10-11]:3");
  EXPECT_EQ(SegmentLinks("P", "S2"), "");
  EXPECT_EQ(RowLinks("P"), "Q:1 P2:2 P4:3");
  // Rows that did not drift keep their links and get one more, from their
  // first link to P only.
  EXPECT_EQ(RowLinks("W"), "P:2 P:1 P[4-5]:2");
  EXPECT_EQ(RowLinks("V"), "P:3 P[5-7]:3");
  // A drifted row is not redirected; its own pass copies its link.
  EXPECT_EQ(RowLinks("P5"), "P:1");
  EXPECT_EQ(SegmentLinks("P5", "S3"), "P[5-7]:1");
}

TEST_F(Relink, CopiesTheLinkValuesUnchanged) {
  CopyOwnLinksToSegment(plant_.ProxyType(), plant_.Occurrence("P"), drifted_);
  ZORListValZORBaseUnknown_var linked;
  ZORRawCollint types, firstFlags, secondFlags, further;
  ZORRawColldouble values;
  TEVITimedPrecedence_var(SegmentUnder(plant_, "P", "S1"))
      ->GetPrecedenceDetails(linked, types, values, firstFlags, secondFlags, further);
  ASSERT_EQ(linked.Size(), 3);
  EXPECT_EQ(types[1], 1);
  EXPECT_EQ(values[1], 1.5);
  EXPECT_EQ(firstFlags[1], 1);
  EXPECT_EQ(secondFlags[1], 2);
  EXPECT_EQ(further[1], 3);
}

TEST_F(Relink, ObjectsWithoutTheNeededSegmentAreLeftAlone) {
  // P's earliest start is 4; a segment at 0.0 never is the earliest.
  TEVIPPRPlanningGanttDriftingObject_var(SegmentUnder(plant_, "P", "S1"))->SetStart(0.0);
  TEVIPPRPlanningGanttDriftingObject_var(SegmentUnder(plant_, "P", "S2"))->SetStart(0.0);
  TEVIPPRPlanningGanttProxy_var earliest;
  FindEarliestSegment(plant_.ProxyType(), pt_test::Proxied(plant_, "P"), earliest);
  EXPECT_EQ(earliest, nullptr);
  EXPECT_EQ(RelinkDriftedObjects(plant_.ProxyType(), plant_.Row("R"), drifted_), S_OK);
  EXPECT_EQ(SegmentLinks("P", "S1"), "");
  EXPECT_EQ(SegmentLinks("P", "S2"), "");
  // Type 2 needs the earliest segment; type 3 the latest, which is there.
  EXPECT_EQ(RowLinks("W"), "P:2 P:1");
  EXPECT_EQ(RowLinks("V"), "P:3 P[0-7]:3");
}

TEST_F(Relink, LatestSegmentMayEndAtZero) {
  TEVIPPRPlanningGanttDriftingObject_var s1(SegmentUnder(plant_, "P", "S1"));
  TEVIPPRPlanningGanttDriftingObject_var s2(SegmentUnder(plant_, "P", "S2"));
  s1->SetEnd(0.0);
  s2->SetEnd(-1.0);
  TEVIPPRPlanningGanttProxy_var latest;
  EXPECT_EQ(FindLatestSegment(plant_.ProxyType(), pt_test::Proxied(plant_, "P"), latest), S_OK);
  EXPECT_EQ(latest.Identity(), s1.Identity());
  latest = plant_.Row("P");
  EXPECT_EQ(FindLatestSegment(plant_.ProxyType(), nullptr, latest), E_INVALIDARG);
  EXPECT_EQ(latest, nullptr);
}

TEST_F(Relink, RefusesANullRootAndSkipsNonObjects) {
  EXPECT_EQ(RelinkDriftedObjects(plant_.ProxyType(), nullptr, drifted_), E_INVALIDARG);
  EXPECT_EQ(SegmentLinks("P", "S1"), "");
  EXPECT_EQ(CopyOwnLinksToSegment(plant_.ProxyType(), nullptr, drifted_), E_INVALIDARG);
  EXPECT_EQ(
      RedirectIncomingLinks(plant_.ProxyType(), nullptr, ZORListValZORBaseUnknown_var(), drifted_),
      S_OK);
}

TEST(RelinkDriftedObjects, CollectsOperationsAndDescendantsOnce) {
  Plant plant("strategies/pt-place.json");
  pt_test::ListTable trailing(plant);
  trailing.Put("S1", {"P"});
  trailing.Put("S2", {"P", "Q"});
  ZORHashObject drifted(200);
  CollectDriftedObjects(plant.ProxyType(), trailing.Table(), drifted);
  std::string ids;
  void* key = nullptr;
  void* value = nullptr;
  drifted.Begin();
  while (drifted.Next(key, value)) {
    EXPECT_EQ(key, value);
    ids += plant.Model().IdOf(ZORBaseUnknown_var(static_cast<ZORBaseUnknown*>(key))) + " ";
  }
  EXPECT_EQ(ids, "P P1 P2 Q ");
}

}  // namespace
