// System intervals from the local solve of the systems, and the treatment
// of the systems' link lists, on loaded plant models and our engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlantModel.h"
#include "TEVPPRPlanningSolverViewServices.h"
#include "TEVPPRSolveView.h"
#include "TEVPPRSystemIntervals.h"
#include "TestPaths.h"

namespace {

using ppr_host::PlantModel;
using Services = TEVPPRPlanningSolverViewServices;

constexpr TEVITimedActivityTimeType kPlainTime = 1;

std::unique_ptr<PlantModel> Load(const std::string& name) {
  return PlantModel::LoadFile(ppr_test::SourcePath("tests/models/" + name));
}

ZORIPLMNavOccurrence_var Occ(const PlantModel& model, const std::string& id) {
  return ZORIPLMNavOccurrence_var(model.Object(id));
}

std::vector<std::string> Ids(const PlantModel& model,
                             const ZORListValZORIPLMNavOccurrence_var& list) {
  std::vector<std::string> ids;
  for (const ZORIPLMNavOccurrence_var& occurrence : list) {
    ids.push_back(model.IdOf(ZORBaseUnknown_var(occurrence)));
  }
  return ids;
}

// Junk in the output lists shows that they are emptied first.
void FillWithJunk(const PlantModel& model, ZORListValZORIPLMNavOccurrence_var& systems,
                  ZORListValZORMathInterval& intervals) {
  systems.Append(ZORIPLMNavOccurrence_var(model.Root()));
  intervals.Append(ZORMathInterval(-1.0, -1.0));
}

TEST(IntervalsTest, LeafIntervalsReachTheStartsOfTheSystemsTheyLeadInto) {
  auto model = Load("strategies/sz-intervals.json");
  ZORListValZORIPLMNavOccurrence_var systems;
  ZORListValZORMathInterval intervals;
  FillWithJunk(*model, systems, intervals);
  ZORUnicodeString message;

  ASSERT_EQ(ComputeSystemIntervals(Occ(*model, "R"), kPlainTime, model->ProxyType(), systems,
                                   intervals, message),
            S_OK);
  EXPECT_EQ(message.str(), "");

  // N has no row: listed, without interval. U has no cycle time: its
  // placeholder child is empty.
  EXPECT_EQ(Ids(*model, systems), (std::vector<std::string>{"L", "A", "B", "N", "U"}));
  const std::vector<std::pair<double, double>> expected = {
      {0.0, 25.0},   // L ends at 12; A starts at 12, B at 25
      {12.0, 25.0},  // B starts as A ends: no later than its own end
      {25.0, 30.0},
      {0.0, 0.0},
  };
  ASSERT_EQ(intervals.Size(), static_cast<int>(expected.size()));
  for (int i = 1; i <= intervals.Size(); ++i) {
    EXPECT_DOUBLE_EQ(intervals[i].GetLow(), expected[i - 1].first) << i;
    EXPECT_DOUBLE_EQ(intervals[i].GetHigh(), expected[i - 1].second) << i;
  }
}

TEST(IntervalsTest, RefusedRootsAndAFailedLocalSolveLeaveTheOutputsEmpty) {
  auto model = Load("strategies/sz-intervals.json");
  auto circular = Load("strategies/sz-circular.json");
  struct Case {
    const char* what;
    ZORIPLMNavOccurrence_var root;
    HRESULT result;
    const char* message;
  };
  const Case cases[] = {
      {"null root", nullptr, E_INVALIDARG, ""},
      {"root without row", Occ(*model, "N"), E_INVALIDARG, ""},
      // The local solve's message names the loop; it follows what the
      // caller's message held.
      {"circular system links", Occ(*circular, "R"), E_FAIL,
       "earlier\ncircular dependency: A -> B -> A"},
  };
  for (const Case& c : cases) {
    ZORListValZORIPLMNavOccurrence_var systems;
    ZORListValZORMathInterval intervals;
    FillWithJunk(*model, systems, intervals);
    ZORUnicodeString message(c.result == E_FAIL ? "earlier" : "");
    EXPECT_EQ(ComputeSystemIntervals(c.root, kPlainTime, 3, systems, intervals, message), c.result)
        << c.what;
    EXPECT_EQ(message.str(), c.message) << c.what;
    EXPECT_EQ(systems.Size(), 0) << c.what;
    EXPECT_EQ(intervals.Size(), 0) << c.what;
  }
}

TEST(IntervalsTest, SystemOccurrencesInPreOrderStoppingBelowOperations) {
  auto model = PlantModel::LoadFile(ppr_test::SourcePath("tests/models/shared/nav-structure.json"));
  ZORListValZORIPLMNavOccurrence_var systems;
  CollectSystemOccurrences(Occ(*model, "R"), systems);
  EXPECT_EQ(Ids(*model, systems),
            (std::vector<std::string>{"R", "P", "L1", "L2", "H", "HH", "W", "Q", "T2", "T2c"}));
  CollectSystemOccurrences(Occ(*model, "O6"), systems);
  CollectSystemOccurrences(nullptr, systems);
  EXPECT_EQ(systems.Size(), 10);
}

// A solve of the stored model of the view, with or without the system links
// treated first; gives A's solved start.
double SolveStoredModel(const PlantModel& model, bool treatSystemLinks) {
  TEVITimedPrecedence_var(model.Row("R", model.ProxyType()))->PrepareTimedObject();
  TEVITimedActivity_var root(model.Row("R", model.ProxyType()));
  auto* solver = new TEVPPRSolveViewTimeSolver(root, 1, kPlainTime);
  solver->CreateSolversFromDatabaseModel();
  if (treatSystemLinks) {
    EXPECT_EQ(TreatSystemLinks(Occ(model, "R"), model.ProxyType()), S_OK);
  }
  solver->LinkSolversFromDatabaseModel();
  ZORUnicodeString message;
  solver->FullSolve(message);
  EXPECT_EQ(message.str(), "");
  solver->Release();
  return TEVITimedActivity_var(model.Row("A", model.ProxyType()))->GetStartTime(0);
}

// A start-based link from a system into its own sub-system: the classic
// view solves it, and so must the views that time systems from their
// links, since containment already starts U within S.
TEST(IntervalsTest, AStartBasedLinkFromAContainerIsMetByContainment) {
  auto model = Load("strategies/sz-own-subsystem.json");
  ZORListValZORIPLMNavOccurrence_var systems;
  ZORListValZORMathInterval intervals;
  ZORUnicodeString message;
  EXPECT_EQ(ComputeSystemIntervals(Occ(*model, "R"), kPlainTime, model->ProxyType(), systems,
                                   intervals, message),
            S_OK);
  EXPECT_EQ(message.str(), "");
  EXPECT_EQ(Ids(*model, systems), (std::vector<std::string>{"U", "T"}));

  const TEVIPPRPlanningGanttProxy_var rootRow(model->Row("R", model->ProxyType()));
  for (auto mode : {Services::SolveViewClassic, Services::SolveViewSystemZero,
                    Services::SolveViewProductFlowCycleTime, Services::SolveViewSystemZeroWrap}) {
    ZORUnicodeString viewMessage;
    EXPECT_EQ(Services::SolveView(rootRow, mode, kPlainTime, viewMessage), S_OK) << mode;
    EXPECT_EQ(viewMessage.str(), "") << mode;
    // U lasts its operation in every view.
    TEVITimedActivity_var u(model->Row("U", model->ProxyType()));
    EXPECT_DOUBLE_EQ(u->GetEndTime(0) - u->GetStartTime(0), 2.0) << mode;
  }
}

// Reading a start-to-start link as finish-to-start can make a loop that the
// model does not have: the refusal says which step that is.
TEST(IntervalsTest, ALoopThroughAStartBasedLinkNamesItAsTheViewsReading) {
  auto model = Load("strategies/sz-start-link-loop.json");
  const TEVIPPRPlanningGanttProxy_var rootRow(model->Row("R", model->ProxyType()));
  ZORUnicodeString classic;
  EXPECT_EQ(Services::SolveView(rootRow, Services::SolveViewClassic, kPlainTime, classic), S_OK);
  EXPECT_EQ(classic.str(), "");

  ZORListValZORIPLMNavOccurrence_var systems;
  ZORListValZORMathInterval intervals;
  ZORUnicodeString message;
  EXPECT_EQ(ComputeSystemIntervals(Occ(*model, "R"), kPlainTime, model->ProxyType(), systems,
                                   intervals, message),
            E_FAIL);
  EXPECT_EQ(message.str(),
            "circular dependency: X -> Y -> X1 -> X (X -> Y is a start-to-start link that the "
            "system-zero and product-flow views read as finish-to-start when they time the "
            "systems one after the other: Y may start once X starts, but waits here for X to "
            "end)");
}

TEST(IntervalsTest, TreatedSystemLinksAreLeftOutOfTheLinkedModel) {
  auto model = Load("strategies/sz-intervals.json");
  EXPECT_DOUBLE_EQ(SolveStoredModel(*model, false), 12.0);  // after L's operation
  EXPECT_DOUBLE_EQ(SolveStoredModel(*model, true), 0.0);
  EXPECT_DOUBLE_EQ(SolveStoredModel(*model, false), 12.0);  // the next build clears the marks

  EXPECT_EQ(TreatSystemLinks(nullptr, 3), E_INVALIDARG);
  EXPECT_EQ(TreatSystemLinks(Occ(*model, "LO"), 3), S_OK);  // an operation: nothing collected
}

}  // namespace
