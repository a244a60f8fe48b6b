// Gantt row time accessors by time type.
#include <gtest/gtest.h>

#include "DriftTestSupport.h"
#include "TEVPPRTimeSystemOpeServices.h"

namespace {

// Both time sets of one activity are filled with different values and read back through its row,
// so a read from the wrong set shows up. Ends are start plus duration: 10 + 6 = 16 for type 5, and
// 3 + 4 = 7 for types 1, 7 and 12.
TEST(DriftGanttProxyTimes, TimeTypeFiveReadsTheTypeFiveSet) {
  drift_test::Plant plant("shared/pf-drift.json");
  TEVITimedActivity_var activity = plant.Activity("op21");
  activity->WriteStartTime(3.0, 0);
  activity->WriteDuration(4.0, 0);
  activity->SetStartTimeType5(10.0, 0);
  activity->SetDurationType5(6.0, 0);
  const TEVIPPRPlanningGanttProxy_var row = plant.Row("op21");

  struct Case {
    int timeType;
    double start;
    double end;
  };
  for (const Case& c :
       {Case{5, 10.0, 16.0}, Case{1, 3.0, 7.0}, Case{7, 3.0, 7.0}, Case{12, 3.0, 7.0}}) {
    // No case expects -1.0, so an accessor that returns S_OK without writing its result fails
    // below.
    double start = -1.0;
    double end = -1.0;
    EXPECT_EQ(TEVPPRTimeSystemOpeServices::GetStartTimeGanttProxy(c.timeType, row, start), S_OK);
    EXPECT_EQ(TEVPPRTimeSystemOpeServices::GetEndTimeGanttProxy(c.timeType, row, end), S_OK);
    EXPECT_DOUBLE_EQ(start, c.start) << "time type " << c.timeType;
    EXPECT_DOUBLE_EQ(end, c.end) << "time type " << c.timeType;
  }
}

TEST(DriftGanttProxyTimes, NullRowGivesInvalidArgumentAndZero) {
  // Starting from -1.0 proves that the failing calls still write zero.
  double start = -1.0;
  double end = -1.0;
  EXPECT_EQ(TEVPPRTimeSystemOpeServices::GetStartTimeGanttProxy(5, TEVIPPRPlanningGanttProxy_var(),
                                                                start),
            E_INVALIDARG);
  EXPECT_EQ(
      TEVPPRTimeSystemOpeServices::GetEndTimeGanttProxy(1, TEVIPPRPlanningGanttProxy_var(), end),
      E_INVALIDARG);
  EXPECT_EQ(start, 0.0);
  EXPECT_EQ(end, 0.0);
}

}  // namespace
