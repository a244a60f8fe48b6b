// Argument checks and result codes of the entry points that decide before
// any engine work, on in-test rows.
#include <gtest/gtest.h>

#include "FakeRow.h"
#include "TEVPPRClassicSolveView.h"
#include "TEVPPRCycleTimeConstraints.h"
#include "TEVPPRPlanningSolverViewServices.h"

namespace {

using fake::Entry;
using fake::FakeHost;
using fake::FakeRow;
using Services = TEVPPRPlanningSolverViewServices;

// Takes the mode as a plain int so that tests can pass values outside the enum. The message is
// dropped; callers check only the result code and the counters on the row.
HRESULT Solve(FakeRow* row, int mode) {
  ZORUnicodeString message;
  const auto solveMode = static_cast<Services::PPRPlanningSolveView>(mode);
  return Services::SolveView(TEVIPPRPlanningGanttProxy_var(Entry(row)), solveMode, 0, message);
}

TEST(SolveViewEntry, RejectedArgumentsTouchNothing) {
  FakeHost host;
  FakeRow* row = host.MakeSelfRow("root", 3);
  ZORUnicodeString message;
  EXPECT_EQ(
      Services::SolveView(TEVIPPRPlanningGanttProxy_var(), Services::SolveViewClassic, 0, message),
      E_INVALIDARG);
  // 4 is one past the modes 0 to 3 that the next test uses; -1 and 100 lie further out on either
  // side.
  for (int mode : {4, -1, 100}) {
    SCOPED_TRACE(mode);
    // Counted after the host and row exist, so a difference can only come from objects the call
    // itself left behind.
    const long live = ZORBaseUnknown::LiveObjectCount();
    EXPECT_EQ(Solve(row, mode), E_INVALIDARG);
    EXPECT_EQ(ZORBaseUnknown::LiveObjectCount(), live);
  }
  EXPECT_EQ(row->prepared, 0);
  EXPECT_EQ(row->reads, 0);
}

TEST(SolveViewEntry, RowWithoutPrecedenceIsRejectedAndItsStrategyReleased) {
  FakeHost host;
  // The mask clears one bit and keeps the rest of a self row, so the missing precedence is the
  // only reason for the refusal.
  FakeRow* row = host.MakeSelfRow("root", 3, fake::kSelfRow & ~fake::kPrecedence);
  for (int mode : {0, 1, 2, 3}) {
    SCOPED_TRACE(mode);
    // The refusal comes after a strategy has been created for the mode, so an early return that
    // forgets to release it would raise this count.
    const long live = ZORBaseUnknown::LiveObjectCount();
    EXPECT_EQ(Solve(row, mode), E_INVALIDARG);
    EXPECT_EQ(ZORBaseUnknown::LiveObjectCount(), live);
  }
  EXPECT_EQ(row->reads, 0) << "no build ran";
  EXPECT_EQ(row->resetDrifting, 0);
}

// A null object is an error, an object without a row is a success with nothing to solve, and a row
// that was found passes its own result through.
TEST(SolveViewEntry, ProxiedFormReportsTheSolveOfTheRowItFound) {
  FakeHost host;
  ZORUnicodeString message;
  EXPECT_EQ(Services::SolveView(TEVIPPRPlanningGanttProxied_var(), 3, Services::SolveViewClassic, 0,
                                message),
            E_INVALIDARG);

  FakeRow* withoutRow = host.Make("object", fake::kProxied);
  EXPECT_EQ(Services::SolveView(TEVIPPRPlanningGanttProxied_var(Entry(withoutRow)), 3,
                                Services::SolveViewClassic, 0, message),
            S_OK);

  // The row found cannot be solved: its failure is the answer.
  FakeRow* unsolvable = host.MakeSelfRow("unsolvable", 3, fake::kSelfRow & ~fake::kPrecedence);
  EXPECT_EQ(Services::SolveView(TEVIPPRPlanningGanttProxied_var(Entry(unsolvable)), 3,
                                Services::SolveViewClassic, 0, message),
            E_INVALIDARG);
  // This row has its precedence, so E_INVALIDARG can only come from mode 7.
  const auto badMode = static_cast<Services::PPRPlanningSolveView>(7);
  FakeRow* solvable = host.MakeSelfRow("solvable", 3);
  EXPECT_EQ(
      Services::SolveView(TEVIPPRPlanningGanttProxied_var(Entry(solvable)), 3, badMode, 0, message),
      E_INVALIDARG);
}

// The three failures each get one step further: no activity at all, an activity that is not
// proxied, then a proxied one that has no track row.
TEST(SolveViewEntry, TrackPostTreatmentNeedsATrackRow) {
  FakeHost host;
  TEVITimedActivity_var none;
  EXPECT_EQ(Services::PostTreatmentForTracks(none, 0), E_FAIL);

  TEVITimedActivity_var notProxied(Entry(host.Make("plain", fake::kActivity)));
  EXPECT_EQ(Services::PostTreatmentForTracks(notProxied, 0), E_FAIL);

  FakeRow* withoutTrack = host.Make("object", fake::kActivity | fake::kProxied);
  TEVITimedActivity_var noTrackRow(Entry(withoutTrack));
  EXPECT_EQ(Services::PostTreatmentForTracks(noTrackRow, 0), E_FAIL);

  // A track row with nothing below it: nothing to do, still a success.
  FakeRow* track = host.MakeSelfRow("track", 3);
  // Type 2 is what makes this a track row; without it the call would not find one.
  track->proxyType = 2;
  TEVITimedActivity_var trackObject(Entry(track));
  EXPECT_EQ(Services::PostTreatmentForTracks(trackObject, 0), S_OK);
}

// The value is shared by the whole process, so the first check holds only while no earlier test
// has set it. The loop ends on 0, which puts the initial value back for later tests.
TEST(SolveViewEntry, CalculatedTimeTypeKeepsTheLastByte) {
  EXPECT_EQ(Services::IsCalculatedTimeType(), 0) << "off until first set";
  // 0xFF and 2 show that the byte is kept as given and not reduced to 0 or 1.
  for (unsigned char value : {1, 0xFF, 2, 0}) {
    unsigned char newValue = value;
    Services::SetCalculatedTimeType(newValue);
    EXPECT_EQ(Services::IsCalculatedTimeType(), value);
  }
}

// A successful build does not guarantee a solver: here it returns S_OK and leaves Solver null. The
// later steps therefore have to accept a null solver, and PostTreatment a null root as well.
TEST(ClassicSolveView, RootThatIsNotAnActivityGetsNoSolver) {
  FakeHost host;
  FakeRow* row = host.MakeSelfRow("root", 3, fake::kSelfRow & ~fake::kActivity);
  auto strategy = ZORAdopt(new TEVPPRClassicSolveView());
  const TEVIPPRPlanningGanttProxy_var rootRow(Entry(row));
  ZORUnicodeString message;
  EXPECT_EQ(strategy->BuildModel(rootRow, 0, message), S_OK);
  EXPECT_EQ(strategy->Solver, nullptr);
  EXPECT_EQ(row->resetDrifting, 0) << "no preparation either";
  EXPECT_EQ(strategy->SolveModel(rootRow, 0, message), S_OK);
  EXPECT_EQ(strategy->PostTreatment(rootRow, 0), S_OK);
  EXPECT_EQ(strategy->PostTreatment(nullptr, 0), S_OK);
}

TEST(ClassicSolveView, CycleConstraintsNeedAShownRootAndASolver) {
  FakeHost host;
  FakeRow* root = host.MakeSelfRow("root", 3);
  // E_FAIL differs from the E_INVALIDARG of the argument checks, so the result tells whether a
  // call was refused early or got as far as the request.
  root->knowledgeResult = E_FAIL;
  auto solver = ZORAdopt(new TEVPPRSolveViewTimeSolver(TEVITimedActivity_var(Entry(root)), 1, 0));
  TEVModelCustomizedTimeSolver* solverPointer = solver.get();
  TEVModelCustomizedTimeSolver* noSolver = nullptr;

  const ZORIPLMNavOccurrence_var shown(Entry(root));
  // Made as an occurrence and nothing else, so it has no row to be shown by.
  FakeRow* hidden = host.Make("hidden", fake::kOccurrence);
  EXPECT_EQ(AddCycleTimeConstraints(shown, noSolver, 3), E_INVALIDARG);
  EXPECT_EQ(AddCycleTimeConstraints(ZORIPLMNavOccurrence_var(Entry(hidden)), solverPointer, 3),
            E_INVALIDARG);
  EXPECT_EQ(AddCycleTimeConstraints(nullptr, solverPointer, 3), E_INVALIDARG);
  // Otherwise the answer is that of the knowledge object's request.
  EXPECT_EQ(AddCycleTimeConstraints(shown, solverPointer, 3), E_FAIL);
  // Same arguments as the call before; only the request's answer changes, and the result follows
  // it.
  root->knowledgeResult = S_OK;
  EXPECT_EQ(AddCycleTimeConstraints(shown, solverPointer, 3), S_OK);
}

}  // namespace
