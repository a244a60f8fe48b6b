// Happy-path solving, end to end on the reference host and engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlantModel.h"
#include "TEVPPRHappyPathModel.h"
#include "TEVPPRPlanningSolverViewInfo.h"
#include "TEVPPRPlanningSolverViewServices.h"
#include "TEVPPRSolveView.h"
#include "TestPaths.h"

namespace {

const int kOwnRows = 3;

// There is no SetUp that loads a model: model_ stays null until a test calls Load, so Load has to
// come before Activity or any other use of model_.
class HappyPathTest : public ::testing::Test {
 protected:
  // The file name is relative to tests/models/. Loading again replaces the model and with it the
  // times written by an earlier solve.
  void Load(const std::string& file) {
    model_ = ppr_host::PlantModel::LoadFile(ppr_test::SourcePath("tests/models/" + file));
  }

  TEVITimedActivity_var Activity(const std::string& id) const {
    return TEVITimedActivity_var(model_->Object(id));
  }

  std::unique_ptr<ppr_host::PlantModel> model_;
};

// Expected times in the plain set, read back with GetStartTime and GetEndTime rather than from a
// solver result.
struct ExpectedTimes {
  const char* id;
  double start;
  double end;
};

// Checks left-out activities by their unchanged times as well as solved ones by their new times.
// Proc ends at 9 because Rework (5 to 9) ends last, after Group at 6 and Sub at 7. Group moves to
// 5 while its child G1 stays at 0 to 5, which shows that the child was not solved with it.
TEST_F(HappyPathTest, SolvesOnlyTheHappyPathAndWritesItBack) {
  // Everything but H1 follows H2 (ends at 5), so an activity that starts at
  // 0 was left out of the model and kept its unsolved times.
  const ExpectedTimes expected[] = {
      {"Proc", 0, 9},
      {"H1", 0, 2},
      {"H2", 2, 5},
      // Another category, and the subtree below it.
      {"Alt", 0, 4},
      {"Alt1", 0, 1},
      // Category 0 counts for an operation of process type 6 only.
      {"Rework", 5, 9},
      {"Spare", 0, 4},
      // Not expandable: in the model, its children are not.
      {"Group", 5, 6},
      {"G1", 0, 5},
      {"Sub", 5, 7},
      {"Sub1", 5, 7},
  };
  Load("model/happy-filter.json");
  ZORUnicodeString message;
  const TEVITimedActivityTimeType timeType = 1;
  EXPECT_EQ(
      TEVPPRPlanningSolverViewServices::SolveHappyPath(model_->Object("Proc"), timeType, message),
      S_OK);
  // Success also means an empty message; the circular model further down fails and fills it.
  EXPECT_EQ(message.str(), "");
  for (const ExpectedTimes& times : expected) {
    const TEVITimedActivity_var activity = Activity(times.id);
    EXPECT_DOUBLE_EQ(activity->GetStartTime(0), times.start) << times.id;
    EXPECT_DOUBLE_EQ(activity->GetEndTime(0), times.end) << times.id;
  }
}

// Time types 5 and 7 solve and write their own sets; 12 and 14 solve those
// sets and write the plain one (the engine writes the set it solved in
// every case).
TEST_F(HappyPathTest, WritesBackInTheSetOfTheTimeType) {
  // Expected start of H2 in the plain, type-5 and type-7 sets. The solved values differ by factors
  // of ten (2, 20, 200), so a mix-up of sets shows in the number, and 0 marks a set that must stay
  // unwritten. Type 12, for example, expects 20 in both the plain and the type-5 set.
  struct Case {
    TEVITimedActivityTimeType timeType;
    double plainStart, start5, start7;
  };
  const Case cases[] = {
      {1, 2, 0, 0}, {5, 0, 20, 0}, {7, 0, 0, 200}, {12, 20, 20, 0}, {14, 200, 0, 200},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.timeType);
    // Each case needs a fresh model, since solving writes into it: the plain start of 2 left by
    // type 1 would break the 0 expected for type 5.
    Load("model/happy-filter.json");
    ZORUnicodeString message;
    EXPECT_EQ(TEVPPRPlanningSolverViewServices::SolveHappyPath(model_->Object("Proc"),
                                                               test.timeType, message),
              S_OK);
    const TEVITimedActivity_var second = Activity("H2");
    EXPECT_DOUBLE_EQ(second->GetStartTime(0), test.plainStart);
    EXPECT_DOUBLE_EQ(second->GetStartTimeType5(0), test.start5);
    EXPECT_DOUBLE_EQ(second->GetStartTimeType7ByFlag(0), test.start7);
    // Dropped here because Load builds the new model before its assignment lets go of the old one.
    model_.reset();
  }
}

TEST_F(HappyPathTest, AcceptsARowAndRefusesWhatIsNoOccurrence) {
  Load("model/happy-filter.json");
  ZORUnicodeString message;
  const TEVITimedActivityTimeType timeType = 1;
  EXPECT_EQ(TEVPPRPlanningSolverViewServices::SolveHappyPath(model_->Row("Proc", kOwnRows),
                                                             timeType, message),
            S_OK);
  // The start of 2 proves that the row led to the activities of Proc, not merely that the call
  // accepted it.
  EXPECT_DOUBLE_EQ(Activity("H2")->GetStartTime(0), 2.0);

  EXPECT_EQ(
      TEVPPRPlanningSolverViewServices::SolveHappyPath(ZORBaseUnknown_var(), timeType, message),
      E_INVALIDARG);
  // A real object that is neither an occurrence nor a row, so the refusal here does not come from
  // the null case above.
  const ZORBaseUnknown_var record = ZORAdopt(new TEVPPRPlanningSolverViewInfo());
  EXPECT_EQ(TEVPPRPlanningSolverViewServices::SolveHappyPath(record, timeType, message),
            E_INVALIDARG);
}

TEST_F(HappyPathTest, PassesTheEngineMessageOnAndFails) {
  Load("shared/happy-cycle.json");
  ZORUnicodeString message;
  const TEVITimedActivityTimeType timeType = 1;
  EXPECT_EQ(
      TEVPPRPlanningSolverViewServices::SolveHappyPath(model_->Object("Proc"), timeType, message),
      E_FAIL);
  // Only two fragments are checked, the cause and the name of an activity, so the rest of the
  // wording may change.
  EXPECT_NE(message.str().find("circular"), std::string::npos) << message.str();
  EXPECT_NE(message.str().find("Press"), std::string::npos) << message.str();
}

// Positions count from 1. Of the eight items, 1, 2 and 4 are kept, in their input order. Rework
// passes as an object but not as a row, while H1 passes both ways; the foreign record and the null
// handle are dropped without a failure.
TEST_F(HappyPathTest, FiltersOccurrencesDirectlyAndActivitiesThroughTheirRow) {
  Load("model/happy-filter.json");
  ZORListValZORBaseUnknown_var items;
  items.Append(model_->Object("H1"));
  items.Append(model_->Object("Rework"));
  items.Append(model_->Row("Rework", kOwnRows));
  items.Append(model_->Row("H1", kOwnRows));
  items.Append(model_->Object("Alt"));
  items.Append(model_->Object("Spare"));
  items.Append(ZORAdopt(new TEVPPRPlanningSolverViewInfo()));
  items.Append(ZORBaseUnknown_var());
  ZORListValZORBaseUnknown_var kept;
  FilterHappyPathItems(items, kept);
  // ASSERT stops the test here, as the reads of kept[1] to kept[3] need three entries.
  ASSERT_EQ(kept.Size(), 3);
  EXPECT_EQ(kept[1], items[1]);
  EXPECT_EQ(kept[2], items[2]);
  EXPECT_EQ(kept[3], items[4]);
}

TEST_F(HappyPathTest, ModelBuildReportsItsArgumentsAndTheLastAddChild) {
  Load("model/happy-filter.json");
  TEVITimedActivity_var root = Activity("Proc");
  const TEVITimedActivityTimeType timeType = 1;
  // A null solver gives S_OK, unlike the null root below, which gives E_INVALIDARG.
  TEVModelCustomizedTimeSolver* noSolver = nullptr;
  EXPECT_EQ(
      TEVPPRPlanningSolverViewServices::CreateSolversFromHappyPathModel(root, noSolver, timeType),
      S_OK);
  TEVITimedActivity_var noRoot;
  const unsigned char flag = 1;
  // The same solver serves the remaining calls, so the children added by the first successful
  // build are still there for the repeated one.
  TEVModelCustomizedTimeSolver* solver = new TEVPPRSolveViewTimeSolver(root, flag, timeType);
  EXPECT_EQ(
      TEVPPRPlanningSolverViewServices::CreateSolversFromHappyPathModel(noRoot, solver, timeType),
      E_INVALIDARG);
  EXPECT_EQ(
      TEVPPRPlanningSolverViewServices::CreateSolversFromHappyPathModel(root, solver, timeType),
      S_OK);
  // Every child is in the model now, so each AddChild fails.
  EXPECT_TRUE(FAILED(
      TEVPPRPlanningSolverViewServices::CreateSolversFromHappyPathModel(root, solver, timeType)));
  // The test holds the solver as a raw pointer and must release it itself. The checks above are
  // EXPECTs, so a failed one still reaches this line.
  solver->Release();
}

}  // namespace
