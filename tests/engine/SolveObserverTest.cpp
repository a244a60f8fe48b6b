// The solve observer: after a solve the engine says what set each
// activity's start and how late it could start without moving the root's
// end.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "EngineTestActivity.h"
#include "TEVSolveObserver.h"

using namespace engine_test;

namespace {

class Recorder : public TEVSolveObserver {
 public:
  Recorder() { TEVSetSolveObserver(this); }
  ~Recorder() override { TEVSetSolveObserver(nullptr); }
  void OnSolved(const TEVSolveExplanation& explanation) override {
    ++solves;
    byName.clear();
    for (const TEVActivityExplanation& entry : explanation.activities) {
      Entry copy;
      copy.explanation = entry;
      copy.from = entry.from != nullptr ? entry.from->GetName().str() : "";
      byName[entry.activity->GetName().str()] = copy;
    }
  }
  void OnCycle(const std::vector<TEVITimedActivity*>& loop) override {
    cycle.clear();
    for (TEVITimedActivity* activity : loop) cycle.push_back(activity->GetName().str());
  }
  bool WantsExplanations() const override { return explains; }
  struct Entry {
    TEVActivityExplanation explanation;
    std::string from;
  };
  bool explains = true;
  std::vector<std::string> cycle;  // names of the last refused loop
  int solves = 0;
  std::map<std::string, Entry> byName;
};

// Root [0, 12]: A (3) at 0; B (2) after A with lag 1; C (4) at its offset
// 2; D (1) three after B starts (added); E (2) ends with C; F (1) in
// container G that starts after A; a milestone held at 12 by its offset
// ends the root, so even the root could start as late as 4.
TEST(SolveObserver, EachStartHasOneCauseAndALatestStart) {
  ActivityTree tree;
  Activity* root = tree.Make("Root", 0);
  Activity* a = tree.Make("A", 3, root);
  Activity* b = tree.Make("B", 2, root);
  Activity* c = tree.Make("C", 4, root);
  Activity* d = tree.Make("D", 1, root);
  Activity* e = tree.Make("E", 2, root);
  Activity* g = tree.Make("G", 0, root);
  tree.Make("F", 1, g);
  Activity* late = tree.Make("Late", 0, root);
  b->AddPredecessor(Family::LinkedA, a, 1);
  c->SetStartOffset(2);
  e->AddPredecessor(Family::End, c);
  g->AddPredecessor(Family::Linked, a);
  late->SetStartOffset(12);

  Recorder recorder;
  Solver solver(root);
  solver->CreateSolversFromDatabaseModel();
  solver->LinkSolversFromDatabaseModel();
  typedef TEVModelCustomizedTimeSolver::TEVPrecedenceCustomizedType Kind;
  solver->AddConstraintBetweenSolver(Timed(b), Timed(d), Kind::StartToStart, 3);
  ExpectSolved(solver);
  ASSERT_EQ(recorder.solves, 1);

  const struct {
    const char* name;
    TEVStartCause cause;
    const char* from;
    double start;
    double latestStart;
  } expected[] = {
      {"Root", TEVStartCause::TimeZero, "", 0, 4},
      {"A", TEVStartCause::ParentStart, "Root", 0, 4},  // B by 8, so A ends by 7
      {"B", TEVStartCause::Constraint, "A", 4, 8},      // D must start by 11
      {"C", TEVStartCause::Offset, "", 2, 8},           // E ends with C, by 12
      {"D", TEVStartCause::Constraint, "B", 7, 11},
      {"E", TEVStartCause::Constraint, "C", 4, 10},
      {"G", TEVStartCause::Constraint, "A", 3, 11},
      {"F", TEVStartCause::ParentStart, "G", 3, 11},
      {"Late", TEVStartCause::Offset, "", 12, 12},
  };
  for (const auto& want : expected) {
    SCOPED_TRACE(want.name);
    const Recorder::Entry& entry = recorder.byName.at(want.name);
    EXPECT_EQ(entry.explanation.cause, want.cause);
    EXPECT_EQ(entry.from, want.from);
    EXPECT_DOUBLE_EQ(entry.explanation.start, want.start);
    EXPECT_DOUBLE_EQ(entry.explanation.latestStart, want.latestStart);
  }
  const TEVActivityExplanation& bEntry = recorder.byName.at("B").explanation;
  EXPECT_TRUE(bEntry.stored);
  EXPECT_EQ(bEntry.edge, TEVConstraintEdge::FinishToStart);
  EXPECT_DOUBLE_EQ(bEntry.lag, 1);
  const TEVActivityExplanation& dEntry = recorder.byName.at("D").explanation;
  EXPECT_FALSE(dEntry.stored);
  EXPECT_EQ(dEntry.edge, TEVConstraintEdge::StartToStart);
  EXPECT_EQ(recorder.byName.at("E").explanation.edge, TEVConstraintEdge::EndTogether);
}

// A container that ends with its predecessor is moved as a whole: S
// (s1, then s2: a span of 6) ends with A at 10, so it starts at 4, and the
// explanation gives the link as its driver. Backwards, S may end as late as
// Z allows (19, the root held at 20 by Late), so A, whose end S follows,
// may end as late as 19 too: A can start as late as 9.
TEST(SolveObserver, AContainerEndingWithItsPredecessorIsMovedAsAWhole) {
  ActivityTree tree;
  Activity* root = tree.Make("Root", 0);
  Activity* a = tree.Make("A", 10, root);
  Activity* s = tree.Make("S", 0, root);
  Activity* s1 = tree.Make("s1", 4, s);
  Activity* s2 = tree.Make("s2", 2, s);
  Activity* z = tree.Make("Z", 1, root);
  Activity* late = tree.Make("Late", 0, root);
  s->AddPredecessor(Family::End, a);
  s2->AddPredecessor(Family::Linked, s1);
  z->AddPredecessor(Family::Linked, s);
  late->SetStartOffset(20);

  Recorder recorder;
  Solver solver(root);
  solver->CreateSolversFromDatabaseModel();
  solver->LinkSolversFromDatabaseModel();
  ExpectSolved(solver);
  ExpectPlain(s, 4, 10);
  ExpectPlain(s2, 8, 10);
  const struct {
    const char* name;
    TEVStartCause cause;
    const char* from;
    double latestStart;
  } expected[] = {
      {"A", TEVStartCause::ParentStart, "Root", 9}, {"S", TEVStartCause::Constraint, "A", 13},
      {"s1", TEVStartCause::ParentStart, "S", 13},  {"s2", TEVStartCause::Constraint, "s1", 17},
      {"Z", TEVStartCause::Constraint, "S", 19},
  };
  for (const auto& want : expected) {
    SCOPED_TRACE(want.name);
    const Recorder::Entry& entry = recorder.byName.at(want.name);
    EXPECT_EQ(entry.explanation.cause, want.cause);
    EXPECT_EQ(entry.from, want.from);
    EXPECT_DOUBLE_EQ(entry.explanation.latestStart, want.latestStart);
  }
  EXPECT_EQ(recorder.byName.at("S").explanation.edge, TEVConstraintEdge::EndTogether);
}

// Zero-length activities the engine makes below the root, with only added
// constraints, join constraints: each start names the activity before them,
// as it would with one constraint per pair, a constraint counting as given
// when its first step was. Here HS -> HT -> X (added first), then D0 -> HS,
// D3 -> HT (lag 1), D5 -> HS: D3 and D5 both give X's start 5, and D3's step
// was given before D5's, although HS comes first into HT. HV, which nothing
// before it holds, gives W nothing: W starts with the root.
TEST(SolveObserver, JunctionsAreSeenThrough) {
  ActivityTree tree;
  Activity* root = tree.Make("Root", 0);
  Activity* d0 = tree.Make("D0", 2, root);
  Activity* d3 = tree.Make("D3", 4, root);
  Activity* d5 = tree.Make("D5", 5, root);
  Activity* x = tree.Make("X", 1, root);
  Activity* w = tree.Make("W", 1, root);

  Recorder recorder;
  Solver solver(root);
  solver->CreateSolversFromDatabaseModel();
  solver->LinkSolversFromDatabaseModel();
  TEVITimedActivity_var hs, ht, hv;
  ASSERT_EQ(S_OK, solver->AddFakeChild(Timed(root), 0.0, hs));
  ASSERT_EQ(S_OK, solver->AddFakeChild(Timed(root), 0.0, ht));
  ASSERT_EQ(S_OK, solver->AddFakeChild(Timed(root), 0.0, hv));
  typedef TEVModelCustomizedTimeSolver::TEVPrecedenceCustomizedType Kind;
  solver->AddConstraintBetweenSolver(ht, Timed(x), Kind::FinishToStart, 0);
  solver->AddConstraintBetweenSolver(hs, ht, Kind::StartToStart, 0);
  solver->AddConstraintBetweenSolver(Timed(d0), hs, Kind::FinishToStart, 0);
  solver->AddConstraintBetweenSolver(Timed(d3), ht, Kind::FinishToStart, 1);
  solver->AddConstraintBetweenSolver(Timed(d5), hs, Kind::FinishToStart, 0);
  solver->AddConstraintBetweenSolver(hv, Timed(w), Kind::FinishToStart, 0);
  ExpectSolved(solver);
  ASSERT_EQ(recorder.solves, 1);

  const struct {
    const char* name;
    TEVStartCause cause;
    const char* from;
    double start;
    double latestStart;
  } expected[] = {
      {"X", TEVStartCause::Constraint, "D3", 5, 5},
      {"D0", TEVStartCause::ParentStart, "Root", 0, 3},  // X by 5
      {"D3", TEVStartCause::ParentStart, "Root", 0, 0},
      {"D5", TEVStartCause::ParentStart, "Root", 0, 0},
      {"W", TEVStartCause::ParentStart, "Root", 0, 5},
  };
  for (const auto& want : expected) {
    SCOPED_TRACE(want.name);
    const Recorder::Entry& entry = recorder.byName.at(want.name);
    EXPECT_EQ(entry.explanation.cause, want.cause);
    EXPECT_EQ(entry.from, want.from);
    EXPECT_DOUBLE_EQ(entry.explanation.start, want.start);
    EXPECT_DOUBLE_EQ(entry.explanation.latestStart, want.latestStart);
  }
  const TEVActivityExplanation& xEntry = recorder.byName.at("X").explanation;
  EXPECT_EQ(xEntry.edge, TEVConstraintEdge::FinishToStart);
  EXPECT_DOUBLE_EQ(xEntry.lag, 1);
  EXPECT_FALSE(xEntry.stored);
}

TEST(SolveObserver, AFailedSolveTellsNothingAndNoObserverCostsNothing) {
  ActivityTree tree;
  Activity* root = tree.Make("Root", 0);
  Activity* a = tree.Make("A", 1, root);
  Activity* b = tree.Make("B", 1, root);
  a->AddPredecessor(Family::Linked, b);
  b->AddPredecessor(Family::Linked, a);
  {
    Recorder recorder;
    Solver solver(root);
    solver->CreateSolversFromDatabaseModel();
    solver->LinkSolversFromDatabaseModel();
    ZORUnicodeString message;
    EXPECT_EQ(E_FAIL, solver->FullSolve(message));
    EXPECT_EQ(recorder.solves, 0);
    // The refused loop is told as its message names it.
    EXPECT_EQ(message.str(), "circular dependency: A -> B -> A");
    EXPECT_EQ(recorder.cycle, (std::vector<std::string>{"A", "B", "A"}));
  }
  EXPECT_EQ(TEVGetSolveObserver(), nullptr);
  // An observer of refusals alone is not told of a good solve.
  ActivityTree good;
  Activity* goodRoot = good.Make("Root", 0);
  good.Make("A", 1, goodRoot);
  Recorder refusals;
  refusals.explains = false;
  Solver solver(goodRoot);
  solver->CreateSolversFromDatabaseModel();
  solver->LinkSolversFromDatabaseModel();
  ZORUnicodeString message;
  EXPECT_EQ(S_OK, solver->FullSolve(message));
  EXPECT_EQ(refusals.solves, 0);
  EXPECT_TRUE(refusals.cycle.empty());
}

// One predecessor binding many successors in a row, as a long flow's
// drifting constraints do: each constraint of the row is told with the
// row's kind and lag, in the order given, and a removed one no longer is.
// Root: P (5) and Q (5) at 0; Q binds S2 two after its end, then P binds
// S1, S2 and S3 two after its end and S4 one after its start. S3's offset
// also holds it at 7, so that a constraint told after its removal would
// show as its cause.
TEST(SolveObserver, ConstraintsAddedInARowAreToldOneByOne) {
  ActivityTree tree;
  Activity* root = tree.Make("Root", 0);
  Activity* p = tree.Make("P", 5, root);
  Activity* q = tree.Make("Q", 5, root);
  Activity* s1 = tree.Make("S1", 1, root);
  Activity* s2 = tree.Make("S2", 1, root);
  Activity* s3 = tree.Make("S3", 1, root);
  Activity* s4 = tree.Make("S4", 1, root);
  s3->SetStartOffset(7);

  Recorder recorder;
  Solver solver(root);
  solver->CreateSolversFromDatabaseModel();
  solver->LinkSolversFromDatabaseModel();
  typedef TEVModelCustomizedTimeSolver::TEVPrecedenceCustomizedType Kind;
  solver->AddConstraintBetweenSolver(Timed(q), Timed(s2), Kind::FinishToStart, 2);
  for (Activity* successor : {s1, s2, s3}) {
    solver->AddConstraintBetweenSolver(Timed(p), Timed(successor), Kind::FinishToStart, 2);
  }
  solver->AddConstraintBetweenSolver(Timed(p), Timed(s4), Kind::StartToStart, 1);

  struct Want {
    const char* name;
    TEVStartCause cause;
    const char* from;
    TEVConstraintEdge edge;
    double lag;
    double start;
  };
  auto check = [&recorder](const std::vector<Want>& expected) {
    for (const Want& want : expected) {
      SCOPED_TRACE(want.name);
      const Recorder::Entry& entry = recorder.byName.at(want.name);
      EXPECT_EQ(entry.explanation.cause, want.cause);
      EXPECT_EQ(entry.from, want.from);
      EXPECT_DOUBLE_EQ(entry.explanation.start, want.start);
      if (want.cause != TEVStartCause::Constraint) continue;
      EXPECT_EQ(entry.explanation.edge, want.edge);
      EXPECT_DOUBLE_EQ(entry.explanation.lag, want.lag);
      EXPECT_FALSE(entry.explanation.stored);
    }
  };
  const TEVConstraintEdge fs = TEVConstraintEdge::FinishToStart;
  const TEVConstraintEdge ss = TEVConstraintEdge::StartToStart;
  const TEVStartCause bound = TEVStartCause::Constraint;
  const TEVStartCause offset = TEVStartCause::Offset;

  // S2 is held at 7 by Q and by P alike: Q's constraint came first.
  ExpectSolved(solver);
  check({{"S1", bound, "P", fs, 2, 7},
         {"S2", bound, "Q", fs, 2, 7},
         {"S3", bound, "P", fs, 2, 7},
         {"S4", bound, "P", ss, 1, 1}});

  // Removing P's constraint into S3 leaves a gap in the row.
  solver->RemoveConstraintBetweenSolver(Timed(p), Timed(s3));
  ExpectSolved(solver);
  check({{"S1", bound, "P", fs, 2, 7},
         {"S2", bound, "Q", fs, 2, 7},
         {"S3", offset, "", fs, 0, 7},
         {"S4", bound, "P", ss, 1, 1}});

  // With Q's gone too, P holds S2; the removed ones are squeezed out of the
  // model by now, and the order of the rest is kept.
  solver->RemoveConstraintBetweenSolver(Timed(q), Timed(s2));
  ExpectSolved(solver);
  check({{"S1", bound, "P", fs, 2, 7},
         {"S2", bound, "P", fs, 2, 7},
         {"S3", offset, "", fs, 0, 7},
         {"S4", bound, "P", ss, 1, 1}});
  EXPECT_EQ(recorder.solves, 3);
}

}  // namespace
