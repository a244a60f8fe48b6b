// The shared build steps: descendant walk and wrap reset.
#include <gtest/gtest.h>

#include "FakeRow.h"
#include "TEVPPRSolveViewSteps.h"

namespace {

using fake::Entry;
using fake::FakeHost;
using fake::FakeRow;
using fake::Names;

// Each test gets a fresh tree: R holds A and B, A holds A1 and A2, B holds B1, and A1 holds A11.
// The uneven depth lets the expected lists tell one walk order from another.
class SolveViewSteps : public ::testing::Test {
 protected:
  FakeHost host;
  FakeRow* root = host.Make("R");
  FakeRow* a = host.Make("A");
  FakeRow* b = host.Make("B");
  FakeRow* a1 = host.Make("A1");
  FakeRow* a2 = host.Make("A2");
  FakeRow* b1 = host.Make("B1");
  FakeRow* a11 = host.Make("A11");

  void SetUp() override {
    Adopt(root, {a, b});
    Adopt(a, {a1, a2});
    Adopt(b, {b1});
    Adopt(a1, {a11});
  }
  static void Adopt(FakeRow* parent, std::initializer_list<FakeRow*> children) {
    for (FakeRow* child : children) parent->children.Append(Entry(child));
  }
};

// The walk lists all children of a row, then enters each child in turn. From R that gives A and B,
// then A1 and A2, then A11, and B1 last; a plain breadth-first walk would put B1 before A11.
TEST_F(SolveViewSteps, DescendantsComeLevelBlockByLevelBlock) {
  ZORListValZORBaseUnknown_var descendants;
  descendants.Append(Entry(b1));
  CollectDescendantActivities(TEVITimedActivity_var(Entry(root)), descendants);
  EXPECT_EQ(Names(descendants), "B1,A,B,A1,A2,A11,B1") << "appended, not replaced";

  ZORListValZORBaseUnknown_var untouched;
  CollectDescendantActivities(nullptr, untouched);
  EXPECT_EQ(untouched.Size(), 0);
}

TEST_F(SolveViewSteps, DescendantWalkEndsOnACycle) {
  // A11 now leads back to R and to its own parent A1, so a walk that kept no record of the rows it
  // met would not end.
  Adopt(a11, {root, a1});
  ZORListValZORBaseUnknown_var descendants;
  CollectDescendantActivities(TEVITimedActivity_var(Entry(root)), descendants);
  // The rows met again are listed once more but not entered.
  EXPECT_EQ(Names(descendants), "A,B,A1,A2,A11,R,A1,B1");
}

TEST_F(SolveViewSteps, WrapResetReachesEveryDescendantButNotTheRoot) {
  // N can be reset but is no activity, so it is reset itself while the row below it stays at 0.
  FakeRow* notActivity = host.Make("N", fake::kWrap | fake::kProxy);
  FakeRow* belowNotActivity = host.Make("hidden");
  Adopt(notActivity, {belowNotActivity});
  Adopt(b, {notActivity});
  // P is an activity without the wrap role; the reset passes over it and still returns S_OK.
  FakeRow* plain = host.Make("P", fake::kActivity);
  Adopt(a2, {plain});

  EXPECT_EQ(ResetWrapObjects(Entry(root)), S_OK);
  EXPECT_EQ(root->resetWrap, 0);
  for (FakeRow* row : {a, b, a1, a2, b1, a11, notActivity}) {
    EXPECT_EQ(row->resetWrap, 1) << row->name_;
  }
  EXPECT_EQ(belowNotActivity->resetWrap, 0);
  EXPECT_EQ(ResetWrapObjects(nullptr), E_INVALIDARG);
}

TEST_F(SolveViewSteps, WrapResetOfARootThatIsNotAnActivityDoesNothing) {
  FakeRow* proxyOnly = host.Make("Q", fake::kProxy | fake::kWrap);
  Adopt(proxyOnly, {a});
  EXPECT_EQ(ResetWrapObjects(Entry(proxyOnly)), S_OK);
  EXPECT_EQ(proxyOnly->resetWrap, 0);
  EXPECT_EQ(a->resetWrap, 0);
}

}  // namespace
