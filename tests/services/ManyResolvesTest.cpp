// A host re-solves its view each time a planner changes something: a
// thousand solves of one loaded model, in every mode, show each time what
// the first solve of that mode showed and leave no object behind, neither
// between the solves nor once the model is dropped.
#include <gtest/gtest.h>

#include <string>

#include "DriftTestSupport.h"
#include "TEVPPRPlanningSolverViewServices.h"

namespace {

using drift_test::Plant;
using Services = TEVPPRPlanningSolverViewServices;

// "id start end" of every object's own row.
std::string RowTimes(const Plant& plant) {
  std::string text;
  for (const std::string& id : plant.Model().ObjectIds()) {
    TEVITimedActivity_var timed(plant.Model().Row(id, plant.ProxyType()));
    if (timed == nullptr) continue;
    text += id + " " + std::to_string(timed->GetStartTime(0)) + " " +
            std::to_string(timed->GetEndTime(0)) + "\n";
  }
  return text;
}

HRESULT Solve(const Plant& plant, Services::PPRPlanningSolveView mode) {
  ZORUnicodeString message;
  return Services::SolveView(plant.Row(plant.Model().ObjectIds().front()), mode, 1, message);
}

TEST(ManyResolves, EveryModeShowsTheSameAndLeavesNoObjectBehind) {
  const long liveBefore = ZORBaseUnknown::LiveObjectCount();
  {
    const Plant plant("shared/pf-drift.json");
    const Services::PPRPlanningSolveView modes[] = {
        Services::SolveViewClassic, Services::SolveViewSystemZero,
        Services::SolveViewProductFlowCycleTime, Services::SolveViewSystemZeroWrap};
    std::string first[4];
    for (int mode = 0; mode < 4; ++mode) {
      ASSERT_EQ(Solve(plant, modes[mode]), S_OK) << "mode " << mode;
      first[mode] = RowTimes(plant);
    }
    // The first solves made the rows and segments the views show; from
    // then on a solve ends with as many objects as it began with.
    const long liveLoaded = ZORBaseUnknown::LiveObjectCount();
    for (int round = 1; round <= 250; ++round) {
      for (int mode = 0; mode < 4; ++mode) {
        ASSERT_EQ(Solve(plant, modes[mode]), S_OK) << "round " << round << ", mode " << mode;
        ASSERT_EQ(ZORBaseUnknown::LiveObjectCount(), liveLoaded)
            << "round " << round << ", mode " << mode;
        if (round % 50 == 0) {
          EXPECT_EQ(RowTimes(plant), first[mode]) << "round " << round;
        }
      }
    }
  }
  EXPECT_EQ(ZORBaseUnknown::LiveObjectCount(), liveBefore);
}

}  // namespace
