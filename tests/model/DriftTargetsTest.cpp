// Drifting target selection through the knowledge rule, on host models.
#include <gtest/gtest.h>

#include "DriftTestSupport.h"
#include "NavigationAccess.h"
#include "TEVPPRTimeSystemOpeServices.h"

namespace {

using drift_test::FreeListTable;
using drift_test::Plant;

const char* const kRuleLine = "\"rules\": { \"driftingSystemSelector\": \"first\" }";

// pf-drift.json with its selector rule replaced by `rules` (a JSON member,
// or "" for a model without rules).
Plant DriftPlant(const std::string& rules) {
  std::string text = drift_test::ReadModelText("shared/pf-drift.json");
  if (rules.empty()) {
    text = drift_test::Replace(text, std::string(",\n  ") + kRuleLine, "");
  } else {
    text = drift_test::Replace(text, kRuleLine, rules);
  }
  return Plant(text, "shared/pf-drift.json");
}

struct TargetCase {
  const char* name;
  const char* rules;
  unsigned char withFathers;
  const char* expected;
};

class DriftTargetsRule : public ::testing::TestWithParam<TargetCase> {};

// s1 finds s2 and s3 at its own level (two flow systems, in flow order); s2
// finds nothing there and climbs to zoneA, which flows into zoneB, whose
// leaves s3 and s4 are proposed; s3 and s4 climb to the top and get none.
TEST_P(DriftTargetsRule, SelectsOneTargetPerFlowSystem) {
  const TargetCase& c = GetParam();
  Plant plant = DriftPlant(c.rules);
  ZORHashObject table(200);
  const HRESULT result = TEVPPRTimeSystemOpeServices::StockDriftingTargetSystem(
      plant.Occurrences({"s1", "s2", "s3", "s4"}), table, c.withFathers);
  EXPECT_EQ(result, S_OK);
  EXPECT_EQ(plant.Table(table), c.expected);
  FreeListTable(table);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DriftTargetsRule,
    ::testing::Values(
        TargetCase{"First", "\"rules\": { \"driftingSystemSelector\": \"first\" }", 1,
                   "s1: s2 s3; s2: s3"},
        TargetCase{"Last", "\"rules\": { \"driftingSystemSelector\": \"last\" }", 1,
                   "s1: s2 s3; s2: s4"},
        // Without the fathers among the candidates the climb finds no flow.
        TargetCase{"FirstWithoutFathers", "\"rules\": { \"driftingSystemSelector\": \"first\" }", 0,
                   "s1: s2 s3"},
        TargetCase{"SelectsNothing", "\"rules\": { \"driftingSystemSelector\": \"none\" }", 1, ""},
        // Status 1 with an error message: no target, and no failure.
        TargetCase{"RefusingRule", "\"rules\": { \"driftingSystemSelector\": \"refuse\" }", 1, ""},
        // ExecuteComputationRule fails: the systems are skipped.
        TargetCase{"NoRuleDefined", "", 1, ""}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

// The second pass of s1 neither doubles its list nor leaks the list it made.
TEST(DriftTargets, SystemGivenTwiceKeepsOneList) {
  Plant plant("shared/pf-drift.json");
  ZORHashObject table(200);
  TEVPPRTimeSystemOpeServices::StockDriftingTargetSystem(
      plant.Occurrences({"s1", "s2", "s3", "s1"}), table, 1);
  EXPECT_EQ(plant.Table(table), "s1: s2 s3; s2: s3");
  FreeListTable(table);
}

// s1 sits in an operation "cell", which has no material-flow view: the climb
// passes over the cell to zoneA, which flows into zoneB.
TEST(DriftTargets, ClimbPassesOverAnObjectWithoutFlowView) {
  Plant plant(R"({
    "root": { "id": "line", "kind": "system", "children": [
      { "id": "zoneA", "kind": "system", "children": [
        { "id": "cell", "kind": "operation", "children": [
          { "id": "s1", "kind": "system", "cycleTime": 10,
            "children": [{ "id": "op11", "kind": "operation", "duration": 2 }] } ] } ] },
      { "id": "zoneB", "kind": "system", "children": [
        { "id": "s3", "kind": "system", "cycleTime": 10,
          "children": [{ "id": "op31", "kind": "operation", "duration": 3 }] } ] } ] },
    "flows": [["zoneA", "zoneB"]],
    "rules": { "driftingSystemSelector": "first" }
  })",
              "climb-cell.json");
  ZORHashObject table(200);
  TEVPPRTimeSystemOpeServices::StockDriftingTargetSystem(plant.Occurrences({"s1", "s3"}), table,
                                                         1);
  EXPECT_EQ(plant.Table(table), "s1: s3");
  FreeListTable(table);
}

TEST(DriftTargets, NonLeafAndNullSystemsGetNoEntry) {
  Plant plant("shared/pf-drift.json");
  ZORListValZORIPLMNavOccurrence_var systems = plant.Occurrences({"zoneA", "line", "op11"});
  systems.Append(ZORIPLMNavOccurrence_var());
  ZORHashObject table(200);
  EXPECT_EQ(TEVPPRTimeSystemOpeServices::StockDriftingTargetSystem(systems, table, 1), S_OK);
  EXPECT_EQ(table.Size(), 0);
}

TEST(DriftTargets, SearchEmptiesTheTargetsAndGivesTheClimbResult) {
  Plant plant("shared/pf-drift.json");
  ZORListValZORIPLMNavOccurrence_var candidates = plant.Occurrences({"s1", "s2", "s3", "s4"});
  candidates.Append(plant.Occurrences({"zoneA", "zoneB", "line"}));
  ZORListValZORIPLMNavOccurrence_var targets = plant.Occurrences({"s4"});

  EXPECT_EQ(TEVPPRTimeSystemOpeServicesAccess::GetDriftingTargetSystemBL(plant.Occurrence("zoneA"),
                                                                         candidates, targets),
            S_OK);
  EXPECT_EQ(targets.Size(), 0);
  EXPECT_EQ(TEVPPRTimeSystemOpeServicesAccess::GetDriftingTargetSystemBL(plant.Occurrence("s2"),
                                                                         candidates, targets),
            S_OK);
  EXPECT_EQ(plant.Ids(targets), "s3");
  // s3 climbs to the top without meeting a flow: the failure of the last
  // GetFather is the result.
  EXPECT_TRUE(FAILED(TEVPPRTimeSystemOpeServicesAccess::GetDriftingTargetSystemBL(
      plant.Occurrence("s3"), candidates, targets)));
  EXPECT_EQ(targets.Size(), 0);
}

TEST(DriftTargets, SelectorReadsTheRuleOutputs) {
  struct Case {
    const char* rule;
    HRESULT result;
    const char* selected;
    int status;
    bool message;
  };
  for (const Case& c : {Case{"last", S_OK, "s4", 0, false}, Case{"none", S_OK, "?", 0, false},
                        Case{"refuse", S_OK, "?", 1, true}}) {
    Plant plant =
        DriftPlant(std::string("\"rules\": { \"driftingSystemSelector\": \"") + c.rule + "\" }");
    ZORIPLMNavOccurrence_var selected;
    int status = -1;
    ZORUnicodeString message("stale");
    EXPECT_EQ(
        TEVPPRTimeSystemOpeServicesAccess::TEVPPRDriftingSystemSelectorBL(
            plant.Occurrence("s2"), plant.Occurrences({"s3", "s4"}), selected, status, message),
        c.result)
        << c.rule;
    ZORListValZORIPLMNavOccurrence_var selection;
    selection.Append(selected);
    EXPECT_EQ(plant.Ids(selection), c.selected) << c.rule;
    EXPECT_EQ(status, c.status) << c.rule;
    EXPECT_EQ(message.IsEmpty() == 0, c.message) << c.rule;
  }

  Plant noRule = DriftPlant("");
  ZORIPLMNavOccurrence_var selected;
  int status = -1;
  ZORUnicodeString message;
  EXPECT_TRUE(FAILED(TEVPPRTimeSystemOpeServicesAccess::TEVPPRDriftingSystemSelectorBL(
      noRule.Occurrence("s2"), noRule.Occurrences({"s3"}), selected, status, message)));
  EXPECT_EQ(selected, nullptr);
  EXPECT_EQ(status, 0);
}

TEST(DriftTargets, DriftableValueReadsTheOperationAttribute) {
  Plant plant("shared/pf-drift.json");
  unsigned char driftable = 7;
  EXPECT_EQ(TEVPPRTimeSystemOpeServices::GetDriftableValue(plant.Occurrence("op13"), driftable),
            S_OK);
  EXPECT_EQ(driftable, 1);
  driftable = 7;
  EXPECT_EQ(TEVPPRTimeSystemOpeServices::GetDriftableValue(plant.Occurrence("op12"), driftable),
            S_OK);
  EXPECT_EQ(driftable, 0);
  driftable = 7;
  EXPECT_EQ(TEVPPRTimeSystemOpeServices::GetDriftableValue(ZORIPLMNavOccurrence_var(), driftable),
            E_INVALIDARG);
  EXPECT_EQ(driftable, 0);
}

}  // namespace
