// The real engine solving the host's rows and occurrences: what the engine
// reads from the host (children, stored durations, link families, marks)
// and writes back onto it.
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "TEVModelCustomizedTimeSolver.h"

using host_test::LoadModel;
using host_test::ObjectAs;
using host_test::RowAs;

namespace {

struct Span {
  double start, end;
};

class EngineOnHostTest : public ::testing::Test {
 protected:
  void SetUp() override { model_ = LoadModel("host/host-line.json"); }
  void TearDown() override { model_.reset(); }

  // Builds, links and solves a model over `root`; returns the result.
  HRESULT Solve(const TEVITimedActivity_var& root, int timeType = 1) {
    TEVModelCustomizedTimeSolver* solver = new TEVModelCustomizedTimeSolver(root, 1, timeType);
    HRESULT hr = solver->CreateSolversFromDatabaseModel();
    if (SUCCEEDED(hr)) hr = solver->LinkSolversFromDatabaseModel();
    ZORUnicodeString message;
    if (SUCCEEDED(hr)) hr = solver->FullSolve(message);
    EXPECT_EQ("", message.str());
    solver->Release();
    return hr;
  }
  Span RowSpan(const std::string& id) {
    TEVITimedActivity_var row = RowAs<TEVITimedActivity>(*model_, id);
    return {row->GetStartTime(0), row->GetEndTime(0)};
  }
  void ExpectRows(const std::vector<std::pair<std::string, Span>>& expected) {
    for (const auto& [id, span] : expected) {
      EXPECT_DOUBLE_EQ(span.start, RowSpan(id).start) << id;
      EXPECT_DOUBLE_EQ(span.end, RowSpan(id).end) << id;
    }
  }

  std::unique_ptr<ppr_host::PlantModel> model_;
};

TEST_F(EngineOnHostTest, SolvesTheRowsWithEveryStoredLink) {
  TEVITimedPrecedence_var rootRow = RowAs<TEVITimedPrecedence>(*model_, "line");
  rootRow->PrepareTimedObject();
  ASSERT_EQ(S_OK, Solve(RowAs<TEVITimedActivity>(*model_, "line")));
  // st2 follows st1; op3 waits 1.5 after op2 (linkedA) and starts with op1.
  ExpectRows({{"line", {0, 13.5}},
              {"st1", {0, 7}},
              {"op1", {0, 4}},
              {"op2", {4, 7}},
              {"st2", {7, 13.5}},
              {"op3", {8.5, 13.5}},
              {"op4", {7, 9}}});
  // The occurrences keep their own times.
  EXPECT_DOUBLE_EQ(0.0, ObjectAs<TEVITimedActivity>(*model_, "op2")->GetStartTime(0));
}

TEST_F(EngineOnHostTest, TreatedSystemLinksAreLeftOutUntilTheNextPreparation) {
  TEVITimedPrecedence_var st2Row = RowAs<TEVITimedPrecedence>(*model_, "st2");
  int first = 0, second = 0;
  st2Row->TreatLinkedObject(model_->Row("st1", 3), first, second);
  ASSERT_EQ(S_OK, Solve(RowAs<TEVITimedActivity>(*model_, "line")));
  ExpectRows({{"st2", {0, 13.5}}, {"op3", {8.5, 13.5}}, {"op4", {0, 2}}});

  RowAs<TEVITimedPrecedence>(*model_, "line")->PrepareTimedObject();
  ASSERT_EQ(S_OK, Solve(RowAs<TEVITimedActivity>(*model_, "line")));
  ExpectRows({{"st2", {7, 13.5}}, {"op4", {7, 9}}});
}

// A classic view rooted at a parent system after a product-flow view of the
// whole plant marked the links between its stations: preparing the sub-root
// brings those links back into the model.
TEST_F(EngineOnHostTest, ASubRootViewLinksTheStationLinksMarkedBefore) {
  auto plant = ppr_host::PlantModel::LoadText(R"({"root": {"id": "plant", "kind": "system",
      "children": [{"id": "area", "kind": "system", "children": [
        {"id": "s1", "kind": "system", "children": [{"id": "a", "duration": 2}]},
        {"id": "s2", "kind": "system", "links": [{"from": "s1"}],
         "children": [{"id": "b", "duration": 3}]}]}]}})");
  int first = 0, second = 0;
  RowAs<TEVITimedPrecedence>(*plant, "s2")->TreatLinkedObject(plant->Row("s1", 3), first, second);

  RowAs<TEVITimedPrecedence>(*plant, "area")->PrepareTimedObject();
  ASSERT_EQ(S_OK, Solve(RowAs<TEVITimedActivity>(*plant, "area")));
  EXPECT_DOUBLE_EQ(2.0, RowAs<TEVITimedActivity>(*plant, "s2")->GetStartTime(0));
}

TEST_F(EngineOnHostTest, SolvesOccurrencesInTheirOwnTimeSet) {
  // Type 5: durations 5 for op1, 0 for the others.
  ASSERT_EQ(S_OK, Solve(ObjectAs<TEVITimedActivity>(*model_, "line"), 5));
  TEVITimedActivity_var op1 = ObjectAs<TEVITimedActivity>(*model_, "op1");
  TEVITimedActivity_var op2 = ObjectAs<TEVITimedActivity>(*model_, "op2");
  EXPECT_DOUBLE_EQ(5.0, op1->GetEndTimeType5(0));
  EXPECT_DOUBLE_EQ(5.0, op2->GetStartTimeType5(0));
  EXPECT_DOUBLE_EQ(0.0, op2->GetStartTime(0));
  EXPECT_DOUBLE_EQ(0.0, RowSpan("op2").start);
}

TEST_F(EngineOnHostTest, SolvesTheAssemblyLine) {
  auto plant = ppr_host::PlantModel::LoadFile(ppr_test::SourcePath("examples/assembly-line.json"));
  RowAs<TEVITimedPrecedence>(*plant, "plant")->PrepareTimedObject();
  ASSERT_EQ(S_OK, Solve(RowAs<TEVITimedActivity>(*plant, "plant")));
  // The stations follow one another; each chain runs past its cycle time.
  double previousEnd = 0.0;
  for (const char* station : {"st-weld", "st-paint", "st-trim", "st-chassis", "st-final"}) {
    TEVITimedActivity_var row = RowAs<TEVITimedActivity>(*plant, station);
    EXPECT_DOUBLE_EQ(previousEnd, row->GetStartTime(0)) << station;
    EXPECT_GT(row->GetEndTime(0), previousEnd) << station;
    previousEnd = row->GetEndTime(0);
  }
  EXPECT_DOUBLE_EQ(previousEnd, RowAs<TEVITimedActivity>(*plant, "plant")->GetEndTime(0));
}

}  // namespace
