// A solve that the engine refuses is reported as a failure by every entry
// point, with the engine's message, and leaves nothing derived from the
// unsolved model: the rows keep the times that the view's reset gave them,
// the occurrences keep theirs, and no configuration record holds a time.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "HostSnapshot.h"
#include "PlantModel.h"
#include "TEVPPRPlanningSolverViewInfo.h"
#include "TEVPPRPlanningSolverViewServices.h"
#include "TestPaths.h"

namespace {

using Services = TEVPPRPlanningSolverViewServices;
using ppr_host::PlantModel;

constexpr TEVITimedActivityTimeType kPlainTime = 1;
const char kLoop[] = "circular dependency: a -> b -> c -> a";

// a, b and c of S2 wait for each other; d is on no loop. The systems solve
// on their own, S2 after S1's cycle of 10.
std::unique_ptr<PlantModel> Load() {
  return PlantModel::LoadFile(ppr_test::SourcePath("tests/models/services/failed-loop.json"));
}

TEVIPPRPlanningGanttProxy_var RootRow(const PlantModel& model) {
  return TEVIPPRPlanningGanttProxy_var(model.Row("R", model.ProxyType()));
}

// The rows as the view's reset leaves them, before any solve.
std::string ResetRows() {
  const std::unique_ptr<PlantModel> model = Load();
  TEVITimedPrecedence_var(RootRow(*model))->PrepareTimedObject();
  return host_snapshot::DescribeRows(*model);
}

class FailedView : public ::testing::TestWithParam<Services::PPRPlanningSolveView> {};

TEST_P(FailedView, FailsKeepsTheMessageAndLeavesTheRowsAsReset) {
  const std::string reset = ResetRows();
  for (const bool proxiedForm : {false, true}) {
    SCOPED_TRACE(proxiedForm ? "proxied form" : "row form");
    const std::unique_ptr<PlantModel> model = Load();
    ZORUnicodeString message;
    const HRESULT result =
        proxiedForm ? Services::SolveView(TEVIPPRPlanningGanttProxied_var(model->Root()),
                                          model->ProxyType(), GetParam(), kPlainTime, message)
                    : Services::SolveView(RootRow(*model), GetParam(), kPlainTime, message);
    EXPECT_EQ(result, E_FAIL);
    EXPECT_EQ(message.str(), kLoop);
    EXPECT_EQ(host_snapshot::DescribeRows(*model), reset);
    // Nothing shifted d back from where S2's own solve placed its system.
    const TEVITimedActivity_var d(model->Row("d", model->ProxyType()));
    EXPECT_EQ(d->GetStartTime(0), 0.0);
    EXPECT_EQ(d->GetEndTime(0), 5.0);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, FailedView,
                         ::testing::Values(Services::SolveViewClassic,
                                           Services::SolveViewSystemZero,
                                           Services::SolveViewProductFlowCycleTime,
                                           Services::SolveViewSystemZeroWrap));

TEST(FailedSolve, HappyPathFailsAndWritesNothing) {
  const std::unique_ptr<PlantModel> model = Load();
  const std::string loaded = host_snapshot::DescribeOccurrences(*model);
  // The caller's text stays in front of the engine's.
  ZORUnicodeString message = "before";
  EXPECT_EQ(Services::SolveHappyPath(model->Root(), kPlainTime, message), E_FAIL);
  EXPECT_EQ(message.str(), std::string("before\n") + kLoop);
  EXPECT_EQ(host_snapshot::DescribeOccurrences(*model), loaded);
}

TEST(FailedSolve, ConfigurationsFailAndRecordNoTimes) {
  for (const bool withMessage : {true, false}) {
    SCOPED_TRACE(withMessage ? "six arguments" : "five arguments");
    const std::unique_ptr<PlantModel> model = Load();
    const std::string loaded = host_snapshot::DescribeOccurrences(*model);
    const TEVIPLMLmOccurrence_var root(model->Root());
    ZORHashObject records(200);
    ZORUnicodeString message;
    const unsigned char sequence = 0;
    const HRESULT result =
        withMessage ? Services::SolveViewConfig(root, kPlainTime, model->Configurations(), records,
                                                sequence, message)
                    : Services::SolveViewConfig(root, kPlainTime, model->Configurations(), records,
                                                sequence);
    EXPECT_EQ(result, E_FAIL);
    if (withMessage) {
      EXPECT_EQ(message.str(), std::string(kLoop) + "\n" + kLoop);
    }
    EXPECT_EQ(host_snapshot::DescribeOccurrences(*model), loaded);

    // Every happy-path activity has its record, with one unsolved pair per
    // configuration.
    EXPECT_EQ(records.Size(), static_cast<int>(model->ObjectIds().size()));
    for (const std::string& id : model->ObjectIds()) {
      auto* record =
          static_cast<TEVPPRPlanningSolverViewInfo*>(records.Get(model->Object(id).Identity()));
      ASSERT_NE(record, nullptr) << id;
      ZORRawColldouble starts(0), ends(0);
      EXPECT_EQ(record->GetStartEndTime(starts, ends), S_OK);
      ASSERT_EQ(starts.Size(), 2) << id;
      ASSERT_EQ(ends.Size(), 2) << id;
      for (int position = 1; position <= 2; ++position) {
        EXPECT_TRUE(std::isnan(starts[position])) << id;
        EXPECT_TRUE(std::isnan(ends[position])) << id;
      }
      record->Release();
    }
    records.RemoveAll();
  }
}

}  // namespace
