// Child-operation sequencing of premise-using systems, solved end to end on
// the reference host and engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlantModel.h"
#include "TEVPPRPlanningSolverViewInfo.h"
#include "TEVPPRPremiseSequencing.h"
#include "TEVPPRSolveView.h"
#include "TestPaths.h"

namespace {

const int kOwnRows = 3;

class SequencingTest : public ::testing::Test {
 protected:
  void Load(const std::string& file) {
    model_ = ppr_host::PlantModel::LoadFile(ppr_test::SourcePath("tests/models/" + file));
  }

  // The object with that id, or its own row when `rows` is set.
  ZORBaseUnknown_var Node(const std::string& id, bool rows) const {
    return rows ? model_->Row(id, kOwnRows) : model_->Object(id);
  }

  // Builds the stored model below `root`, links it, sequences it from
  // `root` and solves it; `sequenced` receives the sequencing's result.
  std::string Solve(const ZORBaseUnknown_var& root, unsigned char recursion,
                    HRESULT& sequenced) const {
    TEVITimedActivity_var activity(root);
    const unsigned char flag = 1;
    const int timeType = 1;
    TEVModelCustomizedTimeSolver* solver = new TEVPPRSolveViewTimeSolver(activity, flag, timeType);
    solver->CreateSolversFromDatabaseModel();
    solver->LinkSolversFromDatabaseModel();
    sequenced = SequencePremiseOperations(root, solver, recursion);
    ZORUnicodeString message;
    solver->FullSolve(message);
    solver->Release();
    return message.str();
  }

  double Start(const std::string& id, bool rows) const {
    TEVITimedActivity_var activity(Node(id, rows));
    return activity != nullptr ? activity->GetStartTime(0) : -1.0;
  }

  std::vector<std::string> Ids(const ZORListValZORBaseUnknown_var& list) const {
    std::vector<std::string> ids;
    for (const ZORBaseUnknown_var& item : list) ids.push_back(model_->IdOf(item));
    return ids;
  }

  std::unique_ptr<ppr_host::PlantModel> model_;
};

struct ExpectedStart {
  const char* id;
  double start;
};

// Every composite operation of the premise-using cell, solved once from the
// plant's occurrence and once from its own row.
TEST_F(SequencingTest, ChainsChildrenOfCompositeOperationsInPremiseSystems) {
  // clang-format off
  const ExpectedStart expected[] = {
      // A before B and C, B before D, C before E: depth by depth, then the
      // unlinked F as a second start after E.
      {"A", 0}, {"B", 1}, {"C", 3}, {"D", 6}, {"E", 10}, {"F", 15},
      // A single child is its own start.
      {"S1", 0},
      // No sibling link in the families sequencing reads: chained in child
      // order; the stored end-together link between L1 and L3 is dropped.
      {"L1", 0}, {"L2", 2}, {"L3", 5},
      // A link to an object outside the parent adds nothing: O2 is a start.
      {"O1", 0}, {"O2", 5},
      // P4 is reached from P1 directly and through P2, P3: the first path
      // the walk follows decides its depth.
      {"P1", 0}, {"P2", 1}, {"P3", 3}, {"P4", 6},
      // Structure mode 0, a plain operation category, an alternative flow and
      // a composite operation outside any premise-using system: untouched.
      {"M1", 0}, {"M2", 0}, {"Q1", 0}, {"Q2", 0}, {"R1", 0}, {"R2", 0}, {"N1", 0}, {"N2", 0},
  };
  // clang-format on
  for (const bool rows : {false, true}) {
    SCOPED_TRACE(rows ? "root row" : "root occurrence");
    Load("model/seq-premise.json");
    HRESULT sequenced = E_FAIL;
    EXPECT_EQ(Solve(Node("Plant", rows), 1, sequenced), "");
    EXPECT_EQ(sequenced, S_OK);
    for (const ExpectedStart& child : expected) {
      EXPECT_DOUBLE_EQ(Start(child.id, rows), child.start) << child.id;
    }
    model_.reset();
  }
}

TEST_F(SequencingTest, WithoutRecursionTheRootItselfIsSearched) {
  Load("model/seq-premise.json");
  HRESULT sequenced = E_FAIL;
  EXPECT_EQ(Solve(model_->Object("Plant"), 0, sequenced), "");
  EXPECT_EQ(sequenced, S_OK);
  EXPECT_DOUBLE_EQ(Start("N2", false), 2.0);
  EXPECT_DOUBLE_EQ(Start("F", false), 15.0);
  EXPECT_DOUBLE_EQ(Start("Q2", false), 0.0);
}

TEST_F(SequencingTest, CollectsPremiseSystemsAndCompositeOperations) {
  Load("model/seq-premise.json");
  ZORListValZORBaseUnknown_var systems;
  CollectPremiseSystems(model_->Object("Plant"), systems);
  EXPECT_EQ(Ids(systems), std::vector<std::string>({"Cell"}));

  // Category 14 is not composite; a composite operation without children is
  // never collected.
  ZORListValZORBaseUnknown_var operations;
  CollectCompositeOperations(model_->Object("Plant"), operations);
  EXPECT_EQ(Ids(operations), std::vector<std::string>({"Weld", "Single", "Loose", "Outside",
                                                       "Depth", "Manual", "Branch", "Batch"}));
}

TEST_F(SequencingTest, CyclicSiblingLinksEndTheWalk) {
  Load("model/seq-cycle.json");
  HRESULT sequenced = E_FAIL;
  const std::string message = Solve(model_->Object("Cell"), 1, sequenced);
  EXPECT_EQ(sequenced, S_OK);
  EXPECT_NE(message.find("circular"), std::string::npos) << message;
}

TEST_F(SequencingTest, RefusesNullRootOrSolverAndPassesOverOtherObjects) {
  Load("model/seq-premise.json");
  const ZORBaseUnknown_var root = model_->Object("Plant");
  const unsigned char recursion = 1;
  TEVModelCustomizedTimeSolver* noSolver = nullptr;
  EXPECT_EQ(SequencePremiseOperations(root, noSolver, recursion), E_INVALIDARG);
  EXPECT_EQ(SequenceChildOperations(noSolver, kOwnRows, ZORListValZORBaseUnknown_var()),
            E_INVALIDARG);
  ZORHashObject successors(200);
  EXPECT_EQ(AddSiblingPrecedences(noSolver, ZORListValZORBaseUnknown_var(), successors),
            E_INVALIDARG);

  const unsigned char flag = 1;
  const int timeType = 1;
  TEVModelCustomizedTimeSolver* solver =
      new TEVPPRSolveViewTimeSolver(TEVITimedActivity_var(root), flag, timeType);
  EXPECT_EQ(SequencePremiseOperations(ZORBaseUnknown_var(), solver, recursion), E_INVALIDARG);
  // Neither an occurrence nor a row: nothing to sequence.
  const ZORBaseUnknown_var record = ZORAdopt(new TEVPPRPlanningSolverViewInfo());
  EXPECT_EQ(SequencePremiseOperations(record, solver, recursion), S_OK);
  solver->Release();
}

}  // namespace
