// Drifting constraints of the product-flow view, on host models solved by
// the engine.
#include <gtest/gtest.h>

#include "DriftTestSupport.h"
#include "TEVPPRSolveView.h"
#include "TEVPPRTimeSystemOpeServices.h"
#include "strategies/product_flow/TEVPPRDriftingConstraints.h"

namespace {

using drift_test::FreeListTable;
using drift_test::Plant;
typedef ZORListValZORIPLMNavOccurrence_var OccurrenceList;

// A linked engine model over the plant's root row, as the product-flow
// build has it when it adds the drifting constraints.
class LinkedSolver {
 public:
  explicit LinkedSolver(const Plant& plant)
      : solver_(new TEVPPRSolveViewTimeSolver(plant.Activity("line"), 1, 1)) {
    solver_->CreateSolversFromDatabaseModel();
    solver_->LinkSolversFromDatabaseModel();
  }
  ~LinkedSolver() { solver_->Release(); }
  LinkedSolver(const LinkedSolver&) = delete;
  LinkedSolver& operator=(const LinkedSolver&) = delete;

  TEVModelCustomizedTimeSolver* get() const { return solver_; }
  void Solve() {
    ZORUnicodeString message;
    solver_->FullSolve(message);
    EXPECT_EQ(message, "");
  }

 private:
  TEVModelCustomizedTimeSolver* solver_;
};

// Operations tables keyed like the ones AddDriftingConstraints keeps.
void InsertOperations(const Plant& plant, const char* system, ZORHashObject& table) {
  auto* operations = new OccurrenceList;
  TEVPPRTimeSystemOpeServices::GetAllOperations(plant.Occurrence(system), *operations);
  table.Insert(plant.Occurrence(system).Identity(), operations);
}

TEST(DriftConstraints, RefusesNullRootOrSolver) {
  Plant plant("shared/pf-drift.json");
  LinkedSolver solver(plant);
  ZORHashObject targets(200);
  ZORHashObject driftables(200);
  EXPECT_EQ(AddDriftingConstraints(ZORIPLMNavOccurrence_var(), solver.get(), plant.ProxyType(),
                                   targets, driftables),
            E_INVALIDARG);
  EXPECT_EQ(AddDriftingConstraints(plant.Occurrence("line"), nullptr, plant.ProxyType(), targets,
                                   driftables),
            E_INVALIDARG);
  EXPECT_EQ(targets.Size(), 0);
  EXPECT_EQ(driftables.Size(), 0);
}

// s1 -> s2 (-> s3) and s3; s2 -> s3. op13 (last of s1) and op22 (last of s2)
// are constrained before the unlinked operations of their drift chains; op11
// is recorded but, being linked to op12 inside s1, gets no constraint.
TEST(DriftConstraints, ConstrainsDriftableOperationsTowardsUnlinkedOperationsOfTheChain) {
  Plant plant("shared/pf-drift.json");
  LinkedSolver solver(plant);
  ZORHashObject targets(200);
  ZORHashObject driftables(200);
  ASSERT_EQ(AddDriftingConstraints(plant.Occurrence("line"), solver.get(), plant.ProxyType(),
                                   targets, driftables),
            S_OK);
  EXPECT_EQ(plant.Table(targets), "s1: s2 s3; s2: s3");
  EXPECT_EQ(plant.Table(driftables), "s1: op11 op13; s2: op22");
  solver.Solve();

  EXPECT_DOUBLE_EQ(plant.End("op13"), 9.0);
  EXPECT_GE(plant.Start("op21"), plant.End("op13"));
  EXPECT_GE(plant.Start("op31"), plant.End("op22"));
  EXPECT_GE(plant.Start("op32"), plant.End("op22"));
  // op22 follows op21 by its stored link; s4 is in nobody's chain.
  EXPECT_GE(plant.Start("op22"), plant.End("op21"));
  EXPECT_LT(plant.Start("op41"), plant.End("op13"));
  FreeListTable(targets);
  FreeListTable(driftables);
}

// With op13 not driftable, s1's only driftable operation is op11, which
// op12 follows inside s1: it is recorded but constrains nothing.
TEST(DriftConstraints, DriftableOperationLinkedInsideItsSystemGetsNoConstraint) {
  Plant plant(drift_test::Replace(drift_test::ReadModelText("shared/pf-drift.json"),
                                  "\"duration\": 4, \"driftable\": true,", "\"duration\": 4,"),
              "shared/pf-drift.json");
  LinkedSolver solver(plant);
  ZORHashObject targets(200);
  ZORHashObject driftables(200);
  AddDriftingConstraints(plant.Occurrence("line"), solver.get(), plant.ProxyType(), targets,
                         driftables);
  EXPECT_EQ(plant.Table(driftables), "s1: op11; s2: op22");
  solver.Solve();
  EXPECT_DOUBLE_EQ(plant.Start("op21"), 0.0);
  EXPECT_DOUBLE_EQ(plant.Start("op31"), plant.End("op22"));
  FreeListTable(targets);
  FreeListTable(driftables);
}

TEST(DriftConstraints, NoRuleMeansNoTargetsAndNoConstraint) {
  std::string text = drift_test::ReadModelText("shared/pf-drift.json");
  text = drift_test::Replace(text, ",\n  \"rules\": { \"driftingSystemSelector\": \"first\" }", "");
  Plant plant(text, "shared/pf-drift.json");
  LinkedSolver solver(plant);
  ZORHashObject targets(200);
  ZORHashObject driftables(200);
  EXPECT_EQ(AddDriftingConstraints(plant.Occurrence("line"), solver.get(), plant.ProxyType(),
                                   targets, driftables),
            S_OK);
  EXPECT_EQ(targets.Size(), 0);
  EXPECT_EQ(driftables.Size(), 0);
  solver.Solve();
  EXPECT_LT(plant.Start("op21"), plant.End("op13"));
}

TEST(DriftConstraints, UnlinkedMeansNoOperationOfTheSystemFollowsIt) {
  Plant plant("shared/pf-drift.json");
  ZORHashObject operations(200);
  InsertOperations(plant, "s1", operations);
  struct Case {
    const char* operation;
    unsigned char unlinked;
  };
  for (const Case& c : {Case{"op11", 0}, Case{"op12", 0}, Case{"op13", 1}}) {
    unsigned char unlinked = 7;
    EXPECT_EQ(IsUnlinkedInSystem(plant.Occurrence("s1"), operations, plant.Occurrence(c.operation),
                                 plant.ProxyType(), unlinked),
              S_OK);
    EXPECT_EQ(unlinked, c.unlinked) << c.operation;
  }
  // A system without operations list: nothing links to the operation.
  unsigned char unlinked = 0;
  EXPECT_EQ(IsUnlinkedInSystem(plant.Occurrence("s2"), operations, plant.Occurrence("op21"),
                               plant.ProxyType(), unlinked),
            S_OK);
  EXPECT_EQ(unlinked, 1);
  unlinked = 0;
  EXPECT_EQ(IsUnlinkedInSystem(ZORIPLMNavOccurrence_var(), operations, plant.Occurrence("op11"),
                               plant.ProxyType(), unlinked),
            E_INVALIDARG);
  EXPECT_EQ(unlinked, 1);
  FreeListTable(operations);
}

TEST(DriftConstraints, UnlinkedListsAreComputedOnceAndShared) {
  Plant plant("shared/pf-drift.json");
  ZORHashObject operations(200);
  ZORHashObject unlinked(200);
  OccurrenceList result;
  EXPECT_EQ(CollectUnlinkedOperations(plant.Occurrences({"s2", "s3", "s2"}), plant.ProxyType(),
                                      operations, unlinked, result),
            S_OK);
  EXPECT_EQ(plant.Ids(result), "op21 op31 op32 op21");
  EXPECT_EQ(plant.Table(unlinked), "s2: op21; s3: op31 op32");
  EXPECT_EQ(operations.Size(), 2);

  // A later chain takes a known system's list from the table as it stands.
  static_cast<OccurrenceList*>(unlinked.Get(plant.Occurrence("s3").Identity()))->RemoveAll(1);
  OccurrenceList again;
  CollectUnlinkedOperations(plant.Occurrences({"s3", "s4"}), plant.ProxyType(), operations,
                            unlinked, again);
  // op41 holds no link; op411 sits below op41 and holds none either.
  EXPECT_EQ(plant.Ids(again), "op41 op411");
  FreeListTable(operations);
  FreeListTable(unlinked);
}

TEST(DriftConstraints, DriftChainIsDepthFirstAndEndsOnLoops) {
  Plant plant("shared/pf-drift.json");
  auto chainOf = [&](const char* start, std::vector<std::pair<const char*, const char*>> edges) {
    ZORHashObject targets(200);
    for (const auto& edge : edges) {
      auto* list =
          static_cast<OccurrenceList*>(targets.Get(plant.Occurrence(edge.first).Identity()));
      if (list == nullptr) {
        list = new OccurrenceList;
        targets.Insert(plant.Occurrence(edge.first).Identity(), list);
      }
      list->Append(plant.Occurrence(edge.second));
    }
    OccurrenceList chain;
    CollectDriftChain(plant.Occurrence(start), targets, chain);
    FreeListTable(targets);
    return plant.Ids(chain);
  };
  // T = s1 with targets U = s2 and V = s4; U's target s3.
  EXPECT_EQ(chainOf("s1", {{"s1", "s2"}, {"s1", "s4"}, {"s2", "s3"}}), "s1 s2 s3 s4");
  EXPECT_EQ(chainOf("s1", {{"s1", "s2"}, {"s2", "s3"}, {"s3", "s1"}}), "s1 s2 s3");
  EXPECT_EQ(chainOf("s2", {}), "s2");
  OccurrenceList chain;
  ZORHashObject none(200);
  CollectDriftChain(ZORIPLMNavOccurrence_var(), none, chain);
  EXPECT_EQ(chain.Size(), 0);
}

// A loop of drift targets (s1 -> s2 -> s1) ends.
TEST(DriftConstraints, LoopOfTargetsEnds) {
  std::string text = drift_test::ReadModelText("shared/pf-drift.json");
  text = drift_test::Replace(text, "[\"s1\", \"s3\"]", "[\"s2\", \"s1\"]");
  Plant plant(text, "shared/pf-drift.json");
  LinkedSolver solver(plant);
  ZORHashObject targets(200);
  ZORHashObject driftables(200);
  EXPECT_EQ(AddDriftingConstraints(plant.Occurrence("line"), solver.get(), plant.ProxyType(),
                                   targets, driftables),
            S_OK);
  EXPECT_EQ(plant.Table(targets), "s1: s2; s2: s1");
  EXPECT_EQ(plant.Table(driftables), "s1: op11 op13; s2: op22");
  FreeListTable(targets);
  FreeListTable(driftables);
}

// Through the loop s1 -> s2 -> s1 the chain of s1 would lead back to s1
// itself; op13 is constrained towards s2 only, never before op11, which
// precedes it (the solve would otherwise meet a cycle).
TEST(DriftConstraints, LoopOfTargetsLeavesTheOriginOutOfItsChain) {
  std::string text = drift_test::ReadModelText("shared/pf-drift.json");
  text = drift_test::Replace(text, "[\"s1\", \"s3\"]", "[\"s2\", \"s1\"]");
  text =
      drift_test::Replace(text, "\"duration\": 2, \"driftable\": true,\n                \"links\"",
                          "\"duration\": 2,\n                \"links\"");
  Plant plant(text, "shared/pf-drift.json");
  LinkedSolver solver(plant);
  ZORHashObject targets(200);
  ZORHashObject driftables(200);
  AddDriftingConstraints(plant.Occurrence("line"), solver.get(), plant.ProxyType(), targets,
                         driftables);
  EXPECT_EQ(plant.Table(driftables), "s1: op11 op13");
  solver.Solve();
  EXPECT_DOUBLE_EQ(plant.Start("op11"), 0.0);
  EXPECT_DOUBLE_EQ(plant.End("op13"), 9.0);
  EXPECT_GE(plant.Start("op21"), 9.0);
  FreeListTable(targets);
  FreeListTable(driftables);
}

TEST(DriftConstraints, OwningSystemIsTheNearestSystemAncestor) {
  Plant plant("shared/pf-drift.json");
  ZORIPLMNavOccurrence_var owner;
  FindOwningSystem(plant.Occurrence("op411"), owner);
  EXPECT_EQ(plant.Model().IdOf(ZORBaseUnknown_var(owner)), "s4");
  FindOwningSystem(plant.Occurrence("s4"), owner);
  EXPECT_EQ(plant.Model().IdOf(ZORBaseUnknown_var(owner)), "zoneB");
  // At the top the owner stays as it was.
  FindOwningSystem(plant.Occurrence("line"), owner);
  EXPECT_EQ(plant.Model().IdOf(ZORBaseUnknown_var(owner)), "zoneB");
}

}  // namespace
