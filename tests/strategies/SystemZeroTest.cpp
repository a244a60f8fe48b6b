// The system-zero view: its post-treatment on written row times, its build
// steps, and whole solves of modes 1 and 3 on our engine and host.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "PlantModel.h"
#include "TEVIPPRPlanningGanttWrapObject.h"
#include "TEVPPRPlanningSolverViewServices.h"
#include "TEVPPRSystemZeroPostTreatment.h"
#include "TEVPPRSystemZeroSolveView.h"
#include "TestPaths.h"

namespace {

using ppr_host::PlantModel;
using Services = TEVPPRPlanningSolverViewServices;

constexpr TEVITimedActivityTimeType kPlainTime = 1;

class SystemZeroTest : public ::testing::Test {
 protected:
  void Load(const std::string& name) {
    model_ = PlantModel::LoadFile(ppr_test::SourcePath("tests/models/" + name));
  }
  TEVITimedActivity_var Act(const std::string& id) const {
    TEVITimedActivity_var activity(model_->Row(id, model_->ProxyType()));
    EXPECT_NE(activity, nullptr) << id;
    return activity;
  }
  TEVIPPRPlanningGanttProxy_var RootRow() const {
    return TEVIPPRPlanningGanttProxy_var(model_->Row("R", model_->ProxyType()));
  }
  void WriteStarts(const std::map<std::string, double>& starts) const {
    for (const auto& [id, start] : starts) Act(id)->WriteStartTime(start, 0);
  }
  void ExpectStarts(const std::map<std::string, double>& starts) const {
    for (const auto& [id, start] : starts) EXPECT_DOUBLE_EQ(Act(id)->GetStartTime(0), start) << id;
  }
  void ExpectEnds(const std::map<std::string, double>& ends) const {
    for (const auto& [id, end] : ends) EXPECT_DOUBLE_EQ(Act(id)->GetEndTime(0), end) << id;
  }

  std::unique_ptr<PlantModel> model_;
};

// S from 100 to 130 holds operations at 100 (with a nested one at 102) and
// 110 and the child system SC at 150; W starts just above zero.
const std::map<std::string, double> kSolvedStarts = {
    {"S", 100.0},  {"SO1", 100.0},  {"SO1a", 102.0}, {"SO2", 110.0},
    {"SC", 150.0}, {"SCO1", 150.0}, {"SCO2", 160.0}, {"W", 5e-07},
    {"WO", 3.0},   {"WC", 20.0},    {"K1", -10.0},
};

TEST_F(SystemZeroTest, EverySystemIsShiftedByItsOwnStartWithItsOperations) {
  Load("strategies/sz-shift.json");
  WriteStarts(kSolvedStarts);
  ShiftSystemsToZero(RootRow(), kPlainTime);
  ExpectStarts({
      {"S", 0.0},
      {"SO1", 0.0},
      {"SO1a", 2.0},
      {"SO2", 10.0},
      {"SC", 0.0},
      {"SCO1", 0.0},
      {"SCO2", 10.0},  // by its own 150, not its parent's 100
      {"W", 5e-07},
      {"WO", 3.0},
      {"WC", 0.0},  // W is not moved, its child system is
      {"K1", -10.0},
      {"R", 0.0},
  });
  ExpectEnds({{"S", 30.0}, {"SO2", 30.0}});  // moved rows keep their durations
}

TEST_F(SystemZeroTest, PostTreatmentGivesParentsTheLatestEndOfTheirChildSystems) {
  Load("strategies/sz-shift.json");
  WriteStarts(kSolvedStarts);
  auto* view = new TEVPPRSystemZeroSolveView();
  EXPECT_EQ(view->PostTreatment(RootRow(), kPlainTime), S_OK);
  view->Release();
  ExpectEnds({
      {"T", 45.0},  // children end at 30 and 45; T2's longer operation does not count
      {"K", 0.0},   // its only child system ends before zero
      {"V", 8.0},   // operations only: not written
      {"S", 20.0},  // SC, shifted to zero, ends at 20
      {"R", 45.0},
  });
  EXPECT_DOUBLE_EQ(Act("S")->GetStartTime(0), 0.0);
}

TEST_F(SystemZeroTest, NullRootRowDoesNothing) {
  auto* view = new TEVPPRSystemZeroSolveView();
  ZORUnicodeString message;
  EXPECT_EQ(view->BuildModel(nullptr, kPlainTime, message), S_OK);
  EXPECT_EQ(view->Solver, nullptr);
  EXPECT_EQ(view->SolveModel(nullptr, kPlainTime, message), S_OK);
  EXPECT_EQ(view->PostTreatment(nullptr, kPlainTime), S_OK);
  EXPECT_EQ(message.str(), "");
  view->Release();
}

TEST_F(SystemZeroTest, CircularSystemLinksFailTheBuildAndNothingRunsAfterIt) {
  Load("strategies/sz-circular.json");
  auto* view = new TEVPPRSystemZeroSolveView();
  ZORUnicodeString buildMessage;
  EXPECT_EQ(view->BuildModel(RootRow(), kPlainTime, buildMessage), E_FAIL);
  EXPECT_EQ(buildMessage.str(), "circular dependency: A -> B -> A");
  EXPECT_EQ(view->Solver, nullptr);
  view->Release();

  // AO (8 long) would wrap over A's cycle of 5 if the solve went on.
  for (auto mode : {Services::SolveViewSystemZero, Services::SolveViewSystemZeroWrap}) {
    ZORUnicodeString message;
    EXPECT_EQ(Services::SolveView(RootRow(), mode, kPlainTime, message), E_FAIL) << mode;
    EXPECT_EQ(message.str(), "circular dependency: A -> B -> A") << mode;
    EXPECT_EQ(TEVIPPRPlanningGanttWrapObject_var(Act("AO"))->GetWrapCount(), 0) << mode;
  }
}

TEST_F(SystemZeroTest, AnEngineMessageFailsTheSolveAndLeavesTheRowsAsBuilt) {
  Load("strategies/sz-message.json");
  auto* view = new TEVPPRSystemZeroSolveView();
  ZORUnicodeString message;
  ASSERT_EQ(view->BuildModel(RootRow(), kPlainTime, message), S_OK);
  EXPECT_EQ(message.str(), "");
  // The systems' own solve put S2 after S1 to read the intervals, and gave
  // the rows their former times back.
  EXPECT_DOUBLE_EQ(Act("S2")->GetStartTime(0), 0.0);
  EXPECT_EQ(view->SolveModel(RootRow(), kPlainTime, message), E_FAIL);
  EXPECT_NE(message.str().find("circular dependency"), std::string::npos) << message.str();
  EXPECT_DOUBLE_EQ(Act("S2")->GetStartTime(0), 0.0);
  view->Release();
}

TEST_F(SystemZeroTest, ModeOneSolvesAndReBasesEverySystem) {
  Load("strategies/sz-zero.json");
  ZORUnicodeString message;
  ASSERT_EQ(Services::SolveView(RootRow(), Services::SolveViewSystemZero, kPlainTime, message),
            S_OK);
  EXPECT_EQ(message.str(), "");
  // S2 (after S1 through a link that the view does not place) was solved
  // from 100 to 130, its operations at 100 and 110.
  ExpectStarts({{"S1", 0.0}, {"a1", 0.0}, {"S2", 0.0}, {"b1", 0.0}, {"b2", 10.0}});
  ExpectEnds({{"S1", 100.0}, {"S2", 30.0}, {"R", 100.0}});
}

}  // namespace
