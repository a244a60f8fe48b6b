// Building and changing the engine's model, the table form of the solve,
// and the solve's refusals (cycles, invalid durations, times out of range).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestActivity.h"
#include "TEVITimedStoredLinks.h"

using namespace engine_test;

namespace {

typedef TEVModelCustomizedTimeSolver::TEVPrecedenceCustomizedType Kind;

void ReleaseResults(ZORHashObject& results) {
  void* key = nullptr;
  void* value = nullptr;
  for (results.Begin(); results.Next(key, value);) {
    static_cast<TEVTimeSolverResults*>(value)->Release();
  }
  results.RemoveAll();
}

TEST(EngineModel, StoredSubtreeSkipsNonActivitiesAndEndsOnCyclicChildLists) {
  ActivityTree tree;
  Activity* root = tree.Make("Root", 0);
  Activity* a = tree.Make("A", 2, root);
  Activity* a1 = tree.Make("A1", 3, a);
  ZORBaseUnknown_var plain = ZORAdopt(new ZORBaseUnknown());
  a->AddChildActivity(plain);
  a1->AddChildActivity(static_cast<TEVITimedActivity*>(root));  // back to the root
  a1->AddChildActivity(static_cast<TEVITimedActivity*>(a1));    // and to itself
  Activity* outside = tree.Make("Outside", 5);
  a1->AddPredecessor(Family::Linked, outside);  // not in the model: ignored

  Solver solver(root);
  EXPECT_EQ(S_OK, solver->CreateSolversFromDatabaseModel());
  solver->LinkSolversFromDatabaseModel();
  ExpectSolved(solver);
  ExpectPlain(a1, 0, 3);
  ExpectPlain(a, 0, 3);
  ExpectPlain(root, 0, 3);
  EXPECT_EQ(2, a1->plain.writes);
  EXPECT_EQ(0, outside->plain.writes);
}

TEST(EngineModel, AddChildNeedsAParentInTheModelAndANewChild) {
  ActivityTree tree;
  Activity* root = tree.Make("Root", 0);
  Activity* a = tree.Make("A", 2);
  Activity* b = tree.Make("B", 4);
  Activity* stranger = tree.Make("Stranger", 1);

  Solver solver(root);
  EXPECT_EQ(S_OK, solver->AddChild(Timed(a), Timed(root)));
  EXPECT_EQ(S_OK, solver->AddChild(Timed(b), Timed(a)));
  EXPECT_EQ(E_INVALIDARG, solver->AddChild(Timed(b), Timed(root)));  // already in
  EXPECT_EQ(E_INVALIDARG, solver->AddChild(Timed(a), Timed(stranger)));
  EXPECT_EQ(E_INVALIDARG, solver->AddChild(nullptr, Timed(root)));
  EXPECT_EQ(E_INVALIDARG, solver->AddChild(Timed(stranger), nullptr));
  ExpectSolved(solver);
  ExpectPlain(b, 0, 4);
  ExpectPlain(a, 0, 4);
  EXPECT_EQ(0, stranger->plain.writes);
}

TEST(EngineModel, FakeChildGivesItsContainerALength) {
  ActivityTree tree;
  Activity* root = tree.Make("Root", 0);
  Activity* station = tree.Make("Station", 1, root);
  Activity* next = tree.Make("Next", 1, root);
  next->AddPredecessor(Family::Linked, station);

  Solver solver(root, 5);
  solver->CreateSolversFromDatabaseModel();
  TEVITimedActivity_var fake;
  ASSERT_EQ(S_OK, solver->AddFakeChild(Timed(station), 6.5, fake));
  ASSERT_NE(nullptr, fake.get());
  EXPECT_NE(nullptr, TEVITimedPrecedence_var(fake).get());
  EXPECT_EQ("fake child of Station", fake->GetName().str());

  TEVITimedActivity_var refused;
  EXPECT_EQ(E_INVALIDARG, solver->AddFakeChild(Timed(station), -1, refused));
  EXPECT_EQ(nullptr, refused.get());
  Activity* stranger = tree.Make("Stranger", 1);
  EXPECT_EQ(E_INVALIDARG, solver->AddFakeChild(Timed(stranger), 1, refused));

  solver->LinkSolversFromDatabaseModel();
  ZORHashObject results;
  ZORUnicodeString message;
  ASSERT_EQ(S_OK, solver->FullSolve(5, results, message));
  EXPECT_DOUBLE_EQ(0, fake->GetStartTimeType5(0));
  EXPECT_DOUBLE_EQ(6.5, fake->GetEndTimeType5(0));
  EXPECT_DOUBLE_EQ(6.5, station->type5.End());
  EXPECT_DOUBLE_EQ(6.5, next->type5.start);
  EXPECT_EQ(4, results.Size());  // the fake child has its entry too
  EXPECT_NE(nullptr, results.Get(fake.get()));
  ReleaseResults(results);
}

TEST(EngineModel, TableFormKeysEveryActivityByItsTimedActivityPointer) {
  ActivityTree tree;
  Activity* root = tree.Make("Root", 1);
  Activity* a = tree.Make("A", 2, root);
  Activity* b = tree.Make("B", 3, root);
  b->AddPredecessor(Family::LinkedA, a, 1);

  Solver solver(root);
  solver->CreateSolversFromDatabaseModel();
  solver->LinkSolversFromDatabaseModel();
  ZORHashObject results;
  ZORUnicodeString message;
  ASSERT_EQ(S_OK, solver->FullSolve(1, results, message));
  EXPECT_TRUE(message.IsEmpty());
  ASSERT_EQ(3, results.Size());
  struct Expected {
    Activity* activity;
    double start;
    double end;
  };
  for (const Expected& expected : {Expected{root, 0, 6}, Expected{a, 0, 2}, Expected{b, 3, 6}}) {
    TEVITimedActivity* key = expected.activity;
    auto* entry = static_cast<TEVTimeSolverResults*>(results.Get(key));
    ASSERT_NE(nullptr, entry);
    EXPECT_DOUBLE_EQ(expected.start, entry->GetStartTime());
    EXPECT_DOUBLE_EQ(expected.end, entry->GetEndTime());
    ExpectPlain(expected.activity, expected.start, expected.end);  // written as well
  }
  ReleaseResults(results);
}

// An activity that also gives its stored links in one call, from a list of
// its own rather than its getters', so that a solve shows which the engine
// read; `fail` makes the call fail.
class OneCallActivity : public Activity, public TEVITimedStoredLinks {
 public:
  using Activity::Activity;
  HRESULT QueryInterface(const IID& iid, void** out) override {
    return ZORQueryInterfaces<TEVITimedStoredLinks, TEVITimedActivity, TEVITimedPrecedence>(
        this, iid, out);
  }
  HRESULT AppendStoredLinks(ZORList<TEVStoredLink>& links) override {
    for (const TEVStoredLink& link : given) links.Append(link);
    return fail ? E_FAIL : S_OK;
  }
  std::vector<TEVStoredLink> given;
  bool fail = false;

 private:
  ~OneCallActivity() override = default;
};

TEST(EngineModel, StoredLinksAreReadInOneCallWhereTheActivityOffersItAndFromTheGettersOtherwise) {
  ActivityTree tree;
  Activity* root = tree.Make("Root", 0);
  Activity* a = tree.Make("A", 4, root);
  Activity* b = tree.Make("B", 1, root);
  Activity* c = tree.Make("C", 2, root);
  OneCallActivity* x = new OneCallActivity("X", 1, 1, 1);
  root->AddChildActivity(static_cast<TEVITimedActivity*>(x));
  auto identity = [](Activity* activity) { return static_cast<ZORBaseUnknown*>(activity); };
  // A valued family's value is its lag, another family's value is not; the
  // cycle family is not the engine's to read.
  x->given = {{identity(a), TEVStoredLinkFamily::LinkedA, 2.0},
              {identity(b), TEVStoredLinkFamily::Linked, 7.0},
              {identity(c), TEVStoredLinkFamily::Cycle, 0.0}};
  x->AddPredecessor(Family::Linked, c);  // what the getters give
  {
    Solver solver(root);
    solver->CreateSolversFromDatabaseModel();
    solver->LinkSolversFromDatabaseModel();
    ExpectSolved(solver);
    ExpectPlain(x, 6, 7);
  }
  x->fail = true;
  {
    Solver solver(root);
    solver->CreateSolversFromDatabaseModel();
    solver->LinkSolversFromDatabaseModel();
    ExpectSolved(solver);
    ExpectPlain(x, 2, 3);
  }
  static_cast<TEVITimedActivity*>(x)->Release();
}

TEST(EngineModel, RemovalDropsStoredAndAddedConstraintsBetweenAPair) {
  ActivityTree tree;
  Activity* root = tree.Make("Root", 0);
  Activity* a = tree.Make("A", 4, root);
  Activity* b = tree.Make("B", 1, root);
  Activity* c = tree.Make("C", 1, root);
  Activity* d = tree.Make("D", 1, root);
  b->AddPredecessor(Family::Linked, a);
  c->AddPredecessor(Family::LinkedB, a, 2);
  d->AddPredecessor(Family::Linked, a);
  Activity* stranger = tree.Make("Stranger", 1);

  Solver solver(root);
  solver->CreateSolversFromDatabaseModel();
  // Removed before the links are read: the stored link stays out, but a
  // constraint added afterwards counts.
  EXPECT_EQ(S_OK, solver->RemoveConstraintBetweenSolver(Timed(a), Timed(c)));
  solver->AddConstraintBetweenSolver(Timed(a), Timed(c), Kind::StartToStart, 1);
  solver->LinkSolversFromDatabaseModel();
  // Removed after: the order of the pair does not matter, and added
  // constraints of both kinds go too.
  solver->AddConstraintBetweenSolver(Timed(a), Timed(b), Kind::StartToStart, 9);
  solver->AddConstraintBetweenSolver(Timed(a), Timed(b), Kind::FinishToStart, 9);
  EXPECT_EQ(S_OK, solver->RemoveConstraintBetweenSolver(Timed(b), Timed(a)));
  EXPECT_EQ(S_FALSE, solver->RemoveConstraintBetweenSolver(Timed(a), Timed(stranger)));
  EXPECT_EQ(E_INVALIDARG, solver->RemoveConstraintBetweenSolver(Timed(a), nullptr));

  ExpectSolved(solver);
  ExpectPlain(b, 0, 1);
  ExpectPlain(c, 1, 2);
  ExpectPlain(d, 4, 5);  // untouched pairs keep their links

  // Reading the links again neither brings the removed ones back nor
  // doubles the others.
  solver->LinkSolversFromDatabaseModel();
  ExpectSolved(solver);
  ExpectPlain(b, 0, 1);
  ExpectPlain(c, 1, 2);
  ExpectPlain(d, 4, 5);
}

// Many rounds of removing a pair and adding its constraint again, as the
// sequencing step does: the removed constraints pile up and are cleared out
// along the way, and removal keeps finding the live ones.
TEST(EngineModel, PairsRemovedAndAddedAgainOverManySolves) {
  ActivityTree tree;
  Activity* root = tree.Make("Root", 0);
  std::vector<Activity*> chain;
  for (int k = 0; k < 6; ++k) {
    chain.push_back(tree.Make("A" + std::to_string(k), 1, root));
    if (k > 0) chain[k]->AddPredecessor(Family::Linked, chain[k - 1]);
  }
  Solver solver(root);
  solver->CreateSolversFromDatabaseModel();
  solver->LinkSolversFromDatabaseModel();
  for (int round = 0; round < 40; ++round) {
    const double lag = round % 3;
    for (int k = 1; k < 6; ++k) {
      solver->RemoveConstraintBetweenSolver(Timed(chain[k - 1]), Timed(chain[k]));
      solver->AddConstraintBetweenSolver(Timed(chain[k - 1]), Timed(chain[k]), Kind::FinishToStart,
                                         lag);
    }
    ExpectSolved(solver);
    ExpectPlain(chain[5], 5 * (1 + lag), 5 * (1 + lag) + 1);
  }
  solver->RemoveConstraintBetweenSolver(Timed(chain[3]), Timed(chain[2]));
  ExpectSolved(solver);
  ExpectPlain(chain[2], 2, 3);  // the last lag was 0
  ExpectPlain(chain[3], 0, 1);
  ExpectPlain(chain[5], 2, 3);

  // A negative duration refuses the solve only until it is mended.
  solver->ChangeDurationSolver(Timed(chain[4]), -1);
  ZORUnicodeString message;
  EXPECT_EQ(E_FAIL, solver->FullSolve(message));
  solver->ChangeDurationSolver(Timed(chain[4]), 2);
  ExpectSolved(solver);
  ExpectPlain(chain[5], 3, 4);
}

TEST(EngineModel, ChangedDurationHoldsForTheFollowingSolves) {
  ActivityTree tree;
  Activity* root = tree.Make("Root", 0);
  Activity* a = tree.Make("A", 4, root);
  Activity* b = tree.Make("B", 1, root);
  Activity* c = tree.Make("C", 1, root);
  b->AddPredecessor(Family::Linked, a);
  c->AddPredecessor(Family::End, a);  // its start depends on its own duration
  Activity* stranger = tree.Make("Stranger", 1);

  Solver solver(root, 7);
  solver->CreateSolversFromDatabaseModel();
  solver->LinkSolversFromDatabaseModel();
  EXPECT_EQ(S_OK, solver->ChangeDurationSolver(Timed(a), 0));
  EXPECT_EQ(E_INVALIDARG, solver->ChangeDurationSolver(Timed(stranger), 3));
  ExpectSolved(solver);
  EXPECT_DOUBLE_EQ(0, b->type7.start);
  ExpectSolved(solver);
  EXPECT_DOUBLE_EQ(0, b->type7.start);
  solver->ChangeDurationSolver(Timed(a), 2.5);
  ExpectSolved(solver);
  EXPECT_DOUBLE_EQ(2.5, a->type7.duration);
  EXPECT_DOUBLE_EQ(2.5, b->type7.start);
  EXPECT_DOUBLE_EQ(1.5, c->type7.start);
  solver->ChangeDurationSolver(Timed(c), 2);
  ExpectSolved(solver);
  EXPECT_DOUBLE_EQ(0.5, c->type7.start);
  EXPECT_DOUBLE_EQ(4, a->GetDurationType7());  // the stored duration is not changed
}

// How each model fails: the message, and that no activity is written.
TEST(EngineModel, CyclesInvalidDurationsAndOverflowsAreReportedAndNothingIsWritten) {
  struct Case {
    const char* label;
    void (*build)(Activity* root, Activity* a, Activity* b, Activity* c, Solver& solver);
    const char* message;
  };
  const Case cases[] = {
      {"three activities",
       [](Activity*, Activity* a, Activity* b, Activity* c, Solver&) {
         // Stored so that the walk meets the links out of model order.
         b->AddPredecessor(Family::Linked, a);
         c->AddPredecessor(Family::LinkedB, b, -5);
         a->AddPredecessor(Family::End, c);
       },
       "circular dependency: A -> B -> C -> A"},
      {"an activity on itself",
       [](Activity*, Activity*, Activity* b, Activity*, Solver& solver) {
         solver->AddConstraintBetweenSolver(Timed(b), Timed(b), Kind::StartToStart, 0);
       },
       "circular dependency: B -> B"},
      {"a parent before its own child",
       [](Activity* root, Activity*, Activity*, Activity* c, Solver& solver) {
         solver->AddConstraintBetweenSolver(Timed(root), Timed(c), Kind::FinishToStart, 0);
       },
       "circular dependency: Root -> C -> Root"},
      {"start together both ways",
       [](Activity*, Activity* a, Activity* b, Activity*, Solver&) {
         a->AddPredecessor(Family::Start, b);
         b->AddPredecessor(Family::Start, a);
       },
       "circular dependency: A -> B -> A"},
      {"negative stored duration", [](Activity*, Activity*, Activity*, Activity*, Solver&) {},
       "negative duration -2 of activity \"N\""},
      {"changed to a negative duration",
       [](Activity*, Activity* a, Activity*, Activity*, Solver& solver) {
         solver->ChangeDurationSolver(Timed(a), -0.5);
       },
       "negative duration -0.5 of activity \"A\""},
      // Finite durations whose sum is not: B would end past the largest
      // double, and so would the root above it.
      {"times beyond the finite range",
       [](Activity*, Activity* a, Activity* b, Activity*, Solver& solver) {
         solver->ChangeDurationSolver(Timed(a), 1e308);
         solver->ChangeDurationSolver(Timed(b), 1e308);
         b->AddPredecessor(Family::Linked, a);
       },
       "the times of activity \"B\" leave the range of finite numbers (start 1e+308, duration "
       "1e+308)"},
      // The same through a lag, in a model the engine orders by Kahn's
      // algorithm (the link runs backwards in the stored order).
      {"a lag beyond the finite range",
       [](Activity*, Activity* a, Activity*, Activity* c, Solver& solver) {
         solver->AddConstraintBetweenSolver(Timed(c), Timed(a), Kind::FinishToStart, 1.7e308);
         solver->ChangeDurationSolver(Timed(a), 1e308);
       },
       "the times of activity \"A\" leave the range of finite numbers (start 1.7e+308, duration "
       "1e+308)"},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.label);
    ActivityTree tree;
    Activity* root = tree.Make("Root", 0);
    Activity* a = tree.Make("A", 1, root);
    Activity* b = tree.Make("B", 1, root);
    Activity* c = tree.Make("C", 1, root);
    const bool negative = std::string(testCase.label) == "negative stored duration";
    if (negative) tree.Make("N", -2, root);

    Solver solver(root);
    solver->CreateSolversFromDatabaseModel();
    testCase.build(root, a, b, c, solver);
    solver->LinkSolversFromDatabaseModel();

    ZORUnicodeString message;
    EXPECT_EQ(E_FAIL, solver->FullSolve(message));
    EXPECT_EQ(testCase.message, message.str());
    ZORHashObject results;
    ZORUnicodeString tableMessage("earlier text");
    EXPECT_EQ(E_FAIL, solver->FullSolve(1, results, tableMessage));
    EXPECT_EQ(std::string("earlier text\n") + testCase.message, tableMessage.str());
    EXPECT_EQ(0, results.Size());
    for (Activity* activity : {root, a, b, c}) EXPECT_EQ(0, activity->plain.writes);
  }
}

TEST(EngineModel, SolverWithoutRootFailsAndHasItsMetaClass) {
  TEVModelCustomizedTimeSolver* solver = new TEVModelCustomizedTimeSolver(nullptr, 1, 1);
  EXPECT_EQ(E_FAIL, solver->CreateSolversFromDatabaseModel());
  ZORUnicodeString message;
  EXPECT_EQ(E_FAIL, solver->FullSolve(message));
  EXPECT_FALSE(message.IsEmpty());
  EXPECT_STREQ("TEVModelCustomizedTimeSolver", solver->IsA());
  EXPECT_EQ(1, solver->IsAKindOf("ZORBaseUnknown"));
  solver->Release();
}

}  // namespace
