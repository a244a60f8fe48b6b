// Result codes of the solve-view entry points on our engine and host: a
// failing build stops the sequence and is reported by both forms of
// SolveView, and the forwarding operations keep their argument checks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PlantModel.h"
#include "TEVPPRPlanningSolverViewServices.h"
#include "TEVPPRSolveView.h"
#include "TestPaths.h"

namespace {

using ppr_host::PlantModel;
using Services = TEVPPRPlanningSolverViewServices;

constexpr TEVITimedActivityTimeType kPlainTime = 1;

std::unique_ptr<PlantModel> Load(const std::string& name) {
  return PlantModel::LoadFile(ppr_test::SourcePath("tests/models/" + name));
}

// Systems A and B linked to each other: the views that solve systems alone
// first fail their build on that cycle. AO waits for BO, so a solve would
// start it at 2; the preparation of the view puts every row back to its
// stored times, so AO stays at 0 when nothing solves.
class FailingBuild : public ::testing::TestWithParam<Services::PPRPlanningSolveView> {
 protected:
  void SetUp() override {
    model_ = Load("services/classic-build-failure.json");
    operation_ = TEVITimedActivity_var(model_->Row("AO", model_->ProxyType()));
    // Left over from an earlier solve; the preparation drops it.
    operation_->WriteStartTime(42.0, 0);
  }
  TEVIPPRPlanningGanttProxy_var RootRow() const {
    return TEVIPPRPlanningGanttProxy_var(model_->Row("R", model_->ProxyType()));
  }

  std::unique_ptr<PlantModel> model_;
  TEVITimedActivity_var operation_;
};

TEST_P(FailingBuild, StopsTheSequenceAndIsReturned) {
  ZORUnicodeString message;
  const HRESULT result = Services::SolveView(RootRow(), GetParam(), kPlainTime, message);
  EXPECT_TRUE(FAILED(result)) << std::hex << result;
  EXPECT_DOUBLE_EQ(operation_->GetStartTime(0), 0.0) << "prepared, neither solved nor shifted";

  // The proxied form gives the same failure rather than a success.
  const TEVIPPRPlanningGanttProxied_var root(model_->Root());
  EXPECT_EQ(Services::SolveView(root, model_->ProxyType(), GetParam(), kPlainTime, message),
            result);
  EXPECT_DOUBLE_EQ(operation_->GetStartTime(0), 0.0);
}

INSTANTIATE_TEST_SUITE_P(SystemViews, FailingBuild,
                         ::testing::Values(Services::SolveViewSystemZero,
                                           Services::SolveViewProductFlowCycleTime,
                                           Services::SolveViewSystemZeroWrap));

TEST(FrameServices, ClassicBuildOfTheSameModelSucceedsAndItsSolveFails) {
  auto model = Load("services/classic-build-failure.json");
  ZORUnicodeString message;
  const TEVIPPRPlanningGanttProxy_var root(model->Row("R", model->ProxyType()));
  // The classic view does not place systems by their own intervals: the
  // cycle reaches the engine, which reports it in the message.
  EXPECT_EQ(Services::SolveView(root, Services::SolveViewClassic, kPlainTime, message), E_FAIL);
  EXPECT_NE(message.str().find("circular dependency"), std::string::npos) << message.str();
}

TEST(FrameServices, ForwardingOperationsCheckTheirArguments) {
  auto model = Load("shared/classic-line.json");
  ZORUnicodeString message;
  EXPECT_EQ(Services::SolveHappyPath(nullptr, kPlainTime, message), E_INVALIDARG);

  TEVModelCustomizedTimeSolver* noSolver = nullptr;
  EXPECT_EQ(Services::SequenceChildOpeConfigPremise(model->Root(), noSolver), E_INVALIDARG);
  auto solver =
      ZORAdopt(new TEVPPRSolveViewTimeSolver(TEVITimedActivity_var(model->Root()), 1, kPlainTime));
  TEVModelCustomizedTimeSolver* solverPointer = solver.get();
  EXPECT_EQ(Services::SequenceChildOpeConfigPremise(nullptr, solverPointer), E_INVALIDARG);
  EXPECT_EQ(Services::SequenceChildOpeConfigPremise(model->Root(), solverPointer), S_OK);
}

TEST(FrameServices, FiveArgumentConfigurationSolveHidesOnlyTheMessage) {
  auto model = Load("shared/classic-circular.json");
  const TEVIPLMLmOccurrence_var root(model->Root());
  ZORListValZORBaseUnknown_var configurations;
  configurations.Append(nullptr);
  ZORHashObject withMessage(200);
  ZORHashObject withoutMessage(200);
  ZORUnicodeString message;
  const HRESULT shown =
      Services::SolveViewConfig(root, kPlainTime, configurations, withMessage, 0, message);
  EXPECT_EQ(Services::SolveViewConfig(root, kPlainTime, configurations, withoutMessage, 0), shown);
  EXPECT_EQ(withoutMessage.Size(), withMessage.Size());
  for (ZORHashObject* table : {&withMessage, &withoutMessage}) {
    void* key = nullptr;
    void* value = nullptr;
    table->Begin();
    while (table->Next(key, value)) static_cast<ZORBaseUnknown*>(value)->Release();
  }
}

}  // namespace
