// A loaded model solved twice in one process shows what it showed once: a
// solve starts from the stored model, not from the times the last solve
// left on the rows, path items and occurrences.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriftTestSupport.h"
#include "TEVPPRPlanningSolverViewServices.h"

namespace {

using drift_test::Plant;
using Services = TEVPPRPlanningSolverViewServices;

// "id start end" of every listed object's own row, or of the object itself
// when it has no row (path items).
std::string Times(const Plant& plant, const std::vector<std::string>& ids) {
  std::string text;
  for (const std::string& id : ids) {
    TEVITimedActivity_var timed(plant.Model().Row(id, plant.ProxyType()));
    if (timed == nullptr) timed = TEVITimedActivity_var(plant.Model().Object(id));
    text += id + " " + std::to_string(timed->GetStartTime(0)) + " " +
            std::to_string(timed->GetEndTime(0)) + "\n";
  }
  return text;
}

HRESULT Solve(const Plant& plant, Services::PPRPlanningSolveView mode, std::string& message) {
  ZORUnicodeString text;
  const HRESULT result =
      Services::SolveView(plant.Row(plant.Model().ObjectIds().front()), mode, 1, text);
  message = text.str();
  return result;
}

TEST(RepeatedSolve, TrackItemsAreRetimedFromTheStoredOrderEachTime) {
  const Plant plant("shared/scother-track.json");
  const std::vector<std::string> items = {"p1", "p2", "p3", "p4", "q1", "q2", "q3", "q4", "q5",
                                          "r1", "r2", "r3", "r4", "r5", "u1", "u2", "u3", "s1",
                                          "s2", "s3", "s4", "v1", "v2", "v3", "v4", "v5"};
  std::string message;
  ASSERT_EQ(Solve(plant, Services::SolveViewClassic, message), S_OK);
  const std::string once = Times(plant, items);
  ASSERT_EQ(Solve(plant, Services::SolveViewClassic, message), S_OK);
  EXPECT_EQ(Times(plant, items), once);
}

TEST(RepeatedSolve, FailedSystemZeroSolveLeavesTheStoredTimesEachTime) {
  // The systems' own solve puts S2 at 10; the view's solve fails on the
  // loop b, c and writes nothing, and nothing is shifted: every row keeps
  // its stored times, run after run.
  const Plant plant("services/repeat-zero-failed.json");
  for (int run = 1; run <= 3; ++run) {
    std::string message;
    EXPECT_EQ(Solve(plant, Services::SolveViewSystemZero, message), E_FAIL);
    EXPECT_EQ(message, "circular dependency: b -> c -> b");
    for (const char* id : {"S2", "b", "c"})
      EXPECT_EQ(plant.Start(id), 0.0) << id << ", run " << run;
  }
}

}  // namespace
