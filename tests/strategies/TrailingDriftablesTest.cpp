// Trailing driftable operations of a system's chain of children, on
// tests/models/strategies/pt-chain.json with hand-written solved times.
#include <gtest/gtest.h>

#include <ostream>

#include "PostTreatmentSupport.h"
#include "strategies/product_flow/TEVPPRTrailingDriftables.h"

namespace {

using pt_test::kTimeType;
using pt_test::ListTable;
using pt_test::Plant;
using pt_test::Time;

// Every child of pt-chain.json timed so that each chain runs in link order.
Plant ChainPlant() {
  Plant plant("strategies/pt-chain.json");
  Time(plant, "A", 0, 2);
  Time(plant, "B", 2, 3);
  Time(plant, "C", 5, 4);
  Time(plant, "X", 0, 2);
  Time(plant, "Y", 1, 3);
  Time(plant, "K1", 0, 1);
  Time(plant, "K2", 1, 1);
  Time(plant, "K3", 2, 1);
  Time(plant, "M", 0, 1);
  Time(plant, "N", 1, 1);
  Time(plant, "F1", 0, 2);
  Time(plant, "F2", 0, 2);
  Time(plant, "D1", 0, 1);
  Time(plant, "D2", 1, 1);
  return plant;
}

std::string Trailing(const Plant& plant, const char* system, const std::vector<std::string>& ops) {
  ListTable driftable(plant);
  driftable.Put(system, ops);
  ZORHashObject trailing(200);
  EXPECT_EQ(
      CollectTrailingDriftableOperations(plant.ProxyType(), kTimeType, driftable.Table(), trailing),
      S_OK);
  const std::string text = plant.Table(trailing);
  ReleaseValueLists(trailing);
  return text;
}

struct TrailingCase {
  const char* name;
  const char* system;
  std::vector<std::string> driftable;
  const char* expected;
  friend void PrintTo(const TrailingCase& c, std::ostream* os) { *os << c.name; }
};

class TrailingRun : public ::testing::TestWithParam<TrailingCase> {};

TEST_P(TrailingRun, KeepsTheDriftableRunAtTheChainEnd) {
  const TrailingCase& c = GetParam();
  Plant plant = ChainPlant();
  EXPECT_EQ(Trailing(plant, c.system, c.driftable), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, TrailingRun,
    ::testing::Values(
        // A <- B <- C, C ends last: the run of driftables closing the chain.
        TrailingCase{"LastTwo", "S", {"B", "C"}, "S: B C"},
        TrailingCase{"Whole", "S", {"C", "A", "B"}, "S: A B C"},
        TrailingCase{"LastNotDriftable", "S", {"A", "B"}, ""},
        TrailingCase{"GapStopsTheRun", "S", {"A", "C"}, "S: C"},
        // Two unlinked children are no chain.
        TrailingCase{"Unlinked", "T", {"X", "Y"}, ""}, TrailingCase{"NoChildren", "E", {}, ""},
        // K3 links K1 and K2; only K2 reaches K1, so the walk goes to K2.
        TrailingCase{"PredecessorReachingTheOthers", "K", {"K2", "K3"}, "K: K2 K3"},
        // D2 links D1 through two families: one link, so D1 is its predecessor.
        TrailingCase{"OneLinkInTwoFamilies", "D", {"D2"}, "D: D2"},
        // M and N link each other: the walk ends at the visit limit, empty.
        TrailingCase{"CycleEndsAtTheVisitLimit", "Z", {"M", "N"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrailingChain, OrdersChildrenFromFirstToLast) {
  Plant plant = ChainPlant();
  ZORListValZORBaseUnknown_var chain;
  OrderChildrenAsChain(kTimeType, plant.Activity("S")->GetChildren(), chain);
  EXPECT_EQ(plant.Ids(chain), "A B C");

  // Not a chain: the list is emptied.
  chain.Append(ZORBaseUnknown_var(plant.Row("A")));
  OrderChildrenAsChain(kTimeType, plant.Activity("T")->GetChildren(), chain);
  EXPECT_EQ(chain.Size(), 0);

  // No children: the list is left alone.
  chain.Append(ZORBaseUnknown_var(plant.Row("A")));
  OrderChildrenAsChain(kTimeType, ZORListValZORBaseUnknown_var(), chain);
  EXPECT_EQ(plant.Ids(chain), "A");
}

TEST(TrailingChain, NullChildrenArePassedOver) {
  Plant plant = ChainPlant();
  ZORListValZORBaseUnknown_var children = plant.Activity("S")->GetChildren();
  children.InsertAt(2, ZORBaseUnknown_var());
  ZORListValZORBaseUnknown_var chain;
  OrderChildrenAsChain(kTimeType, children, chain);
  EXPECT_EQ(plant.Ids(chain), "A B C");
}

TEST(TrailingChain, LatestChildrenWithinTheToleranceShareTheEnd) {
  Plant plant = ChainPlant();
  // C ends a hair before B: both are latest; B lists neither, C lists B in
  // its links, so B is rejected and C is the end.
  Time(plant, "C", 1, 4.0 - 1e-10);
  Time(plant, "B", 2, 3);
  ZORListValZORBaseUnknown_var chain;
  OrderChildrenAsChain(kTimeType, plant.Activity("S")->GetChildren(), chain);
  EXPECT_EQ(plant.Ids(chain), "A B C");
}

TEST(TrailingChainEnd, FirstCandidateNotListedByAnother) {
  Plant plant = ChainPlant();
  auto rows = [&](std::vector<std::string> ids) {
    ZORListValZORBaseUnknown_var list;
    for (const std::string& id : ids) list.Append(ZORBaseUnknown_var(plant.Row(id)));
    return list;
  };
  ZORBaseUnknown_var end;
  FindChainEnd(rows({"X", "Y"}), end);
  EXPECT_EQ(plant.Model().IdOf(end), "X");
  // F2 lists F1 in its extra-B links, which only the end search reads.
  end = nullptr;
  FindChainEnd(rows({"F1", "F2"}), end);
  EXPECT_EQ(plant.Model().IdOf(end), "F2");
  // Candidates that list each other: no end, the handle is left alone.
  end = ZORBaseUnknown_var(plant.Row("A"));
  FindChainEnd(rows({"M", "N"}), end);
  EXPECT_EQ(plant.Model().IdOf(end), "A");
}

TEST(TrailingLinkClosure, CountsEveryPathAndEmptiesPastTheLimit) {
  Plant plant = ChainPlant();
  ZORListValZORBaseUnknown_var closure;
  int counter = 0;
  CollectLinkClosure(TEVITimedPrecedence_var(plant.Row("K3")), closure, counter);
  // K1 directly and through K2.
  EXPECT_EQ(plant.Ids(closure), "K1 K2 K1");
  EXPECT_EQ(counter, 4);

  closure.RemoveAll();
  counter = 0;
  CollectLinkClosure(TEVITimedPrecedence_var(plant.Row("M")), closure, counter);
  EXPECT_EQ(closure.Size(), 0);
  EXPECT_GT(counter, kDriftChainVisitLimit);
}

}  // namespace
