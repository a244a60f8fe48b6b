// Classic solves (mode 0) end to end on our engine and host: a line of
// systems with links, cycle constraints with and without the root's cycle
// time, the engine's message, and the track post-treatment of track views.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "PlantModel.h"
#include "TEVPPRPlanningSolverViewServices.h"
#include "TestPaths.h"

namespace {

using ppr_host::PlantModel;
using Services = TEVPPRPlanningSolverViewServices;

constexpr TEVITimedActivityTimeType kPlainTime = 1;
constexpr const char* kTrackFlag = "Q1881z_FD03_TEVFIT_GANTT_OPERATION_TIME";

struct Span {
  double start;
  double end;
};

class ClassicSolve : public ::testing::Test {
 protected:
  void Load(const std::string& name) {
    model_ = PlantModel::LoadFile(ppr_test::SourcePath("tests/models/" + name));
  }
  TEVIPPRPlanningGanttProxy_var RootRow() const {
    return TEVIPPRPlanningGanttProxy_var(
        model_->Row(model_->ObjectIds().front(), model_->ProxyType()));
  }
  HRESULT Solve(ZORUnicodeString& message) const {
    return Services::SolveView(RootRow(), Services::SolveViewClassic, kPlainTime, message);
  }
  // Rows by default; path items have no row and are read on themselves.
  void ExpectSpans(const std::map<std::string, Span>& spans, bool items = false) const {
    for (const auto& [id, span] : spans) {
      TEVITimedActivity_var activity(items ? model_->Object(id)
                                           : model_->Row(id, model_->ProxyType()));
      ASSERT_NE(activity, nullptr) << id;
      EXPECT_DOUBLE_EQ(activity->GetStartTime(0), span.start) << id;
      EXPECT_DOUBLE_EQ(activity->GetEndTime(0), span.end) << id;
    }
  }

  std::unique_ptr<PlantModel> model_;
};

struct CycleCase {
  const char* file;
  // E is cycle-linked to A: with the root's cycle time of 20 it starts 20
  // after A; without one the constraint carries -1.0 and holds nothing back.
  Span cycleLinked;
  Span firstSystem;
  Span root;
};

class ClassicCycle : public ClassicSolve, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(ClassicCycle, LineOfTwoSystemsSolvesItsLinksAndCycleConstraints) {
  const CycleCase& cycleCase = GetParam();
  Load(cycleCase.file);
  ZORUnicodeString message;
  EXPECT_EQ(Solve(message), S_OK);
  EXPECT_EQ(message, "");
  // The first solve made the rows; a second one leaves nothing behind.
  const long live = ZORBaseUnknown::LiveObjectCount();
  EXPECT_EQ(Solve(message), S_OK);
  EXPECT_EQ(ZORBaseUnknown::LiveObjectCount(), live) << "strategy and solver released";
  ExpectSpans({{"A", {0, 4}},
               {"B", {4, 10}},
               {"C", {10, 15}},
               {"D", {15, 17}},
               {"S2", {0, 17}},
               {"E", cycleCase.cycleLinked},
               {"S1", cycleCase.firstSystem},
               {"R", cycleCase.root}});
}

INSTANTIATE_TEST_SUITE_P(
    CycleTime, ClassicCycle,
    ::testing::Values(CycleCase{"shared/classic-line.json", {20, 23}, {0, 23}, {0, 23}},
                      CycleCase{"strategies/classic-line-no-cycle-time.json", {0, 3}, {0, 10}, {0, 17}}));

TEST_F(ClassicSolve, EngineMessageReachesTheCallerAndFailsTheSolve) {
  Load("shared/classic-circular.json");
  ZORUnicodeString message = "before";
  EXPECT_EQ(Solve(message), E_FAIL);
  EXPECT_EQ(message.str().rfind("before\ncircular dependency", 0), 0u) << message.str();
}

TEST_F(ClassicSolve, ProxiedFormSolvesTheObjectsOwnRow) {
  Load("shared/classic-line.json");
  ZORUnicodeString message;
  const TEVIPPRPlanningGanttProxied_var root(model_->Root());
  EXPECT_EQ(Services::SolveView(root, 3, Services::SolveViewClassic, kPlainTime, message), S_OK);
  ExpectSpans({{"D", {15, 17}}, {"E", {20, 23}}});
}

// Sets the feature flag for one test and restores its absence.
class TrackFlag {
 public:
  TrackFlag() { setenv(kTrackFlag, "1", 1); }
  ~TrackFlag() { unsetenv(kTrackFlag); }
};

// Move starts at 10 after Prep: its items are laid out as P after the
// operation start, Q after P, R one after Q. Fix starts at 19; its first
// item ends a group that nothing gives an end, so it starts with Fix.
const std::map<std::string, Span> kRetimedItems = {
    {"P", {10, 12}}, {"Q", {12, 15}}, {"R", {16, 20}}, {"F1", {19, 21}}, {"F2", {20, 21}}};

TEST_F(ClassicSolve, TrackViewRetimesPathItemsFromTheirOperations) {
  Load("strategies/track-retime.json");
  ZORUnicodeString message;
  EXPECT_EQ(Solve(message), S_OK);
  ExpectSpans({{"Move", {10, 19}}, {"Fix", {19, 22}}});
  ExpectSpans(kRetimedItems, true);
}

TEST_F(ClassicSolve, FeatureFlagSwitchesTheTrackPostTreatmentOff) {
  Load("strategies/track-retime.json");
  const TrackFlag flag;
  ZORUnicodeString message;
  EXPECT_EQ(Solve(message), S_OK);
  ExpectSpans({{"Move", {10, 19}}});
  // Untouched items start at zero and last their durations.
  ExpectSpans({{"P", {0, 2}}, {"Q", {0, 3}}, {"R", {0, 4}}, {"F1", {0, 2}}}, true);
}

TEST_F(ClassicSolve, TracksPostTreatedOnTheirOwn) {
  Load("strategies/track-retime.json");
  ZORUnicodeString message;
  ASSERT_EQ(Solve(message), S_OK);
  // Move the rows, then post-treat again from the root object.
  TEVITimedActivity_var(model_->Row("Move", 2))->WriteStartTime(30, 0);
  TEVITimedActivity_var root(model_->Root());
  EXPECT_EQ(Services::PostTreatmentForTracks(root, kPlainTime), S_OK);
  ExpectSpans({{"P", {30, 32}}, {"Q", {32, 35}}, {"R", {36, 40}}}, true);
}

TEST_F(ClassicSolve, ViewOfAnotherProxyTypeIsNotPostTreated) {
  Load("strategies/track-retime.json");
  ZORUnicodeString message;
  const TEVIPPRPlanningGanttProxy_var systemRow(model_->Row("T", 3));
  EXPECT_EQ(Services::SolveView(systemRow, Services::SolveViewClassic, kPlainTime, message), S_OK);
  ExpectSpans({{"P", {0, 2}}, {"Q", {0, 3}}}, true);
}

}  // namespace
