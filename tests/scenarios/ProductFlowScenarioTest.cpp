// Product-flow scenarios solved end to end: the built pprsolve runs each plant
// model of tests/models/scpf-*.json in product-flow mode, and the displayed
// rows of its JSON (path, segment flag, times, segment kind, links) are
// compared with the rows worked out by hand for that model.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TestPaths.h"

namespace {

using nlohmann::json;

// Keeps the selector rule of the model file.
constexpr const char* kRuleOfTheFile = "";
// Takes the selector rule out of the model: no rule is defined.
constexpr const char* kNoRule = "-";

struct Scenario {
  const char* name;
  const char* model;
  // One line per displayed row, in display order:
  //   "path/of/ids [seg] start-end kKIND <- link/path:type, ..."
  // "[seg]" for a row shown under a parent row, "kKIND" when a segment kind
  // was set, "<- ..." for the links the row holds.
  std::vector<std::string> rows;
  // "id start-end" of own rows, shown or not (a subset of `objects`).
  std::vector<std::string> objects = {};
  const char* rule = kRuleOfTheFile;  // or kNoRule, or a selector written into a copy
  const char* arguments = "";         // further options of `pprsolve solve`
  int exitStatus = 0;
  const char* result = "0x00000000";
  const char* message = "";
};

std::ostream& operator<<(std::ostream& out, const Scenario& scenario) {
  return out << scenario.name;
}

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// A time as the tool wrote it, or "null" (a failed solve writes no times).
std::string Time(const json& value) {
  return value.is_null() ? "null" : Number(value.get<double>());
}

std::string JoinPath(const json& path) {
  std::string joined;
  for (const json& id : path) joined += (joined.empty() ? "" : "/") + id.get<std::string>();
  return joined;
}

std::string FormatRow(const json& row) {
  std::string line = JoinPath(row["path"]);
  if (row["segment"].get<bool>()) line += " [seg]";
  line += " " + Time(row["start"]) + "-" + Time(row["end"]);
  if (row.contains("segmentKind")) line += " k" + std::to_string(row["segmentKind"].get<int>());
  const json& links = row["links"];
  for (size_t position = 0; position < links.size(); ++position) {
    line += position == 0 ? " <- " : ", ";
    line += JoinPath(links[position]["path"]) + ":" +
            std::to_string(links[position]["type"].get<int>());
  }
  return line;
}

// The model to run: the file itself, or a copy in the build tree with the
// selector rule replaced or taken out.
std::string ModelFor(const Scenario& scenario) {
  const std::string source = ppr_test::SourcePath(std::string("tests/models/") + scenario.model);
  if (std::string(scenario.rule).empty()) return source;
  json document = json::parse(ReadAll(source));
  if (std::string(scenario.rule) == kNoRule) {
    document.erase("rules");
  } else {
    document["rules"]["driftingSystemSelector"] = scenario.rule;
  }
  const std::string copy =
      ppr_test::BinaryPath(std::string("tests/scpf-") + scenario.name + ".json");
  std::ofstream(copy) << document.dump(1);
  return copy;
}

class ProductFlowScenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(ProductFlowScenario, ShowsTheRowsWorkedOutByHand) {
  const Scenario& scenario = GetParam();
  const std::string out = ppr_test::BinaryPath(std::string("tests/scpf-") + scenario.name + ".out");
  const std::string err = ppr_test::BinaryPath(std::string("tests/scpf-") + scenario.name + ".err");
  const std::string command = ppr_test::BinaryPath("bin/pprsolve") + " solve " +
                              ModelFor(scenario) + " --mode product-flow --format json " +
                              scenario.arguments + " >" + out + " 2>" + err;
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw)) << command;
  EXPECT_EQ(WEXITSTATUS(raw), scenario.exitStatus) << ReadAll(err);

  const json document = json::parse(ReadAll(out));
  EXPECT_EQ(document["result"], scenario.result);
  EXPECT_EQ(document["message"], scenario.message);
  std::vector<std::string> rows;
  for (const json& row : document["rows"]) rows.push_back(FormatRow(row));
  EXPECT_EQ(rows, scenario.rows);
  for (const std::string& expected : scenario.objects) {
    const std::string id = expected.substr(0, expected.find(' '));
    ASSERT_TRUE(document["objects"].contains(id)) << id;
    const json& times = document["objects"][id];
    EXPECT_EQ(
        id + " " + Number(times["start"].get<double>()) + "-" + Number(times["end"].get<double>()),
        expected);
  }
}

const Scenario kScenarios[] = {
    // No flow: nothing to drift into, the stored chain is shown as solved.
    {"OneStation",
     "scenarios/scpf-one-station.json",
     {"line 0-7", "line/s1 0-7", "line/s1/op1 0-4", "line/s1/op2 4-7 <- line/s1/op1:1"}},
    // Intervals [0, 10] and [10, 20]; op12 6-14 is cut at 10 (head, tail) and
    // op21 waits for it. The system rows are re-timed from what they show;
    // op12's own row keeps its solved span.
    {"TwoStations",
     "scenarios/scpf-two-stations.json",
     {"line 0-19", "line/s1 0-10", "line/s1/op11 0-6",
      "line/s1/op12 [seg] 6-10 k1 <- line/s1/op11:1", "line/s2 10-19 <- line/s1:1",
      "line/s2/op12 [seg] 10-14 k3", "line/s2/op21 14-17", "line/s2/op22 17-19 <- line/s2/op21:1"},
     {"op12 6-14", "s1 0-10", "s2 10-19"}},
    // Drift into a target and on into the target's own target: head, middle,
    // tail; the drifting constraint also reaches op31 in the second target.
    {"ThreeStations",
     "scenarios/scpf-three-stations.json",
     {"line 0-13", "line/s1 0-5", "line/s1/opA 0-4", "line/s1/opB [seg] 4-5 k1 <- line/s1/opA:1",
      "line/s2 5-13 <- line/s1:1", "line/s2/opB [seg] 5-10 k2", "line/s2/op21 12-13",
      "line/s3 10-13 <- line/s2:1", "line/s3/opB [seg] 10-12 k3", "line/s3/op31 12-13"}},
    // Two targets at one level: s2 [10, 12] is crossed but not last, so its
    // segment ends at its interval end (a middle piece); s3 is the last.
    {"TwoTargets",
     "scenarios/scpf-two-targets.json",
     {"line 0-17", "line/s1 0-10", "line/s1/opA 0-6", "line/s1/opB [seg] 6-10 k1 <- line/s1/opA:1",
      "line/s2 10-17 <- line/s1:1", "line/s2/opB [seg] 10-12 k2", "line/s2/op21 14-17",
      "line/s3 10-16 <- line/s1:1", "line/s3/opB [seg] 10-14 k3", "line/s3/op31 14-16"}},
    // op12 ends on its interval end and stays whole in s1. op32 runs past s3's
    // interval into a target whose interval it never meets: it keeps its end
    // in s3, and its children are cut at end + 1, so both are whole.
    {"IntervalEnd",
     "scenarios/scpf-interval-end.json",
     {"line 0-15", "line/s1 0-10", "line/s1/op11 0-6",
      "line/s1/op12 [seg] 6-10 k0 <- line/s1/op11:1", "line/s2 10-12 <- line/s1:1",
      "line/s2/op21 10-12", "line/s3 0-14", "line/s3/op31 0-6",
      "line/s3/op32 [seg] 6-14 k0 <- line/s3/op31:1", "line/s3/op32/c1 [seg] 6-11 k0",
      "line/s3/op32/c2 [seg] 11-14 k0 <- line/s3/op32/c1:1", "line/s4 14-15",
      "line/s4/op41 14-15"}},
    // Children (and a grandchild) cut per segment; c1 ends before s2's
    // interval and is not shown there; c4 lies after it and only its end is
    // set, so it gets no kind and no links.
    {"ChildrenCut",
     "scenarios/scpf-children-cut.json",
     {"line 0-20", "line/s1 0-10", "line/s1/op11 0-6",
      "line/s1/opB [seg] 6-10 k1 <- line/s1/op11:1", "line/s1/opB/c1 [seg] 6-9 k0",
      "line/s1/opB/c2 [seg] 9-10 k1 <- line/s1/opB/c1:1", "line/s1/opB/c2/g [seg] 9-10 k1",
      "line/s2 10-20 <- line/s1:1", "line/s2/opB [seg] 10-18 k3", "line/s2/opB/c2 [seg] 10-13 k3",
      "line/s2/opB/c2/g [seg] 10-13 k3", "line/s2/opB/c3 [seg] 13-16 k0 <- line/s2/opB/c2:1",
      "line/s2/opB/c4 [seg] 16-18", "line/s2/op21 18-20"}},
    // Links out of drifted operations go on their earliest segment; links
    // into them point at the earliest segment for type 2, the latest for any
    // other type; a row with two links to op12 has only the first redirected.
    // op12 and op13 both trail s1; op13 lies wholly in s2's interval.
    {"Relink",
     "scenarios/scpf-relink.json",
     {"line 0-18", "line/s1 0-10", "line/s1/op11 0-6",
      "line/s1/op12 [seg] 6-10 k1 <- line/s1/op11:1", "line/s2 10-18 <- line/s1:1",
      "line/s2/op12 [seg] 10-12 k3",
      "line/s2/op13 [seg] 12-14 k0 <- line/s2/op12:3, line/s1/op12:2",
      "line/s2/op21 14-17 <- op12:1, op12:2, line/s2/op12:1",
      "line/s2/op22 14-15 <- op12:2, line/s1/op12:2",
      "line/s2/op23 17-18 <- op13:3, line/s2/op21:1, line/s2/op13:3"},
     {"op12 6-12", "op13 12-14"}},
    // op12 is followed inside s1 (start-to-start): no drifting constraint, and
    // no chain of s1's children, so nothing is cut; the rows are re-timed
    // (zoneB starts with s2, not at 0).
    {"LinkedInside",
     "scenarios/scpf-linked-inside.json",
     {"line 0-14", "line/s1 0-14", "line/s1/op11 0-6", "line/s1/op12 6-14 <- line/s1/op11:1",
      "line/s1/op13 6-8 <- line/s1/op12:1", "line/zoneB 10-13", "line/zoneB/s2 10-13 <- line/s1:1",
      "line/zoneB/s2/op21 10-13"}},
    // The selector rule picks one of zoneB's leaf systems, or none.
    {"RuleFirst",
     "scenarios/scpf-rules.json",
     {"line 0-16", "line/s1 0-10", "line/s1/op11 0-6",
      "line/s1/op12 [seg] 6-10 k1 <- line/s1/op11:1", "line/zoneB 10-16 <- line/s1:1",
      "line/zoneB/s3 10-16", "line/zoneB/s3/op12 [seg] 10-14 k3", "line/zoneB/s3/op31 14-16",
      "line/zoneB/s4 10-13", "line/zoneB/s4/op41 10-13"},
     {},
     "first"},
    {"RuleLast",
     "scenarios/scpf-rules.json",
     {"line 0-17", "line/s1 0-10", "line/s1/op11 0-6",
      "line/s1/op12 [seg] 6-10 k1 <- line/s1/op11:1", "line/zoneB 10-17 <- line/s1:1",
      "line/zoneB/s3 10-12", "line/zoneB/s3/op31 10-12", "line/zoneB/s4 10-17",
      "line/zoneB/s4/op12 [seg] 10-14 k3", "line/zoneB/s4/op41 14-17"},
     {},
     "last"},
    // Without a target nothing drifts and nothing is re-timed: zoneB keeps
    // the engine's start 0.
    {"RuleNone",
     "scenarios/scpf-rules.json",
     {"line 0-14", "line/s1 0-14", "line/s1/op11 0-6", "line/s1/op12 6-14 <- line/s1/op11:1",
      "line/zoneB 0-13 <- line/s1:1", "line/zoneB/s3 10-12", "line/zoneB/s3/op31 10-12",
      "line/zoneB/s4 10-13", "line/zoneB/s4/op41 10-13"},
     {},
     "none"},
    {"RuleRefuse",
     "scenarios/scpf-rules.json",
     {"line 0-14", "line/s1 0-14", "line/s1/op11 0-6", "line/s1/op12 6-14 <- line/s1/op11:1",
      "line/zoneB 0-13 <- line/s1:1", "line/zoneB/s3 10-12", "line/zoneB/s3/op31 10-12",
      "line/zoneB/s4 10-13", "line/zoneB/s4/op41 10-13"},
     {},
     "refuse"},
    {"NoRule",
     "scenarios/scpf-rules.json",
     {"line 0-14", "line/s1 0-14", "line/s1/op11 0-6", "line/s1/op12 6-14 <- line/s1/op11:1",
      "line/zoneB 0-13 <- line/s1:1", "line/zoneB/s3 10-12", "line/zoneB/s3/op31 10-12",
      "line/zoneB/s4 10-13", "line/zoneB/s4/op41 10-13"},
     {},
     kNoRule},
    // A leaf system without row: the build is refused after the systems'
    // own solve; nothing is solved, and no row shows a time.
    {"LeafWithoutRow",
     "scenarios/scpf-no-row.json",
     {"line null-null", "line/s1 null-null", "line/s1/op11 null-null",
      "line/s1/op12 null-null <- line/s1/op11:1", "line/s3 null-null <- line/s1:1",
      "line/s3/op31 null-null"},
     {},
     kRuleOfTheFile,
     "",
     1,
     "0x80070057",
     "the product-flow view gives every leaf system a cycle window on its own row, and s2 is "
     "shown in no row"},
    // A zero-length operation on its interval end gets one zero-length
    // segment; a zero-length child on the cut is shown in the first segment
    // only.
    {"ZeroLength",
     "scenarios/scpf-zero-length.json",
     {"line 0-24", "line/s1 0-10", "line/s1/op11 0-10",
      "line/s1/op12 [seg] 10-10 k0 <- line/s1/op11:1", "line/s2 10-20 <- line/s1:1",
      "line/s2/op21 10-17", "line/s2/op22 [seg] 17-20 k1 <- line/s2/op21:1",
      "line/s2/op22/k1 [seg] 17-20 k0", "line/s2/op22/z [seg] 20-20 k0 <- line/s2/op22/k1:1",
      "line/s3 20-24 <- line/s2:1", "line/s3/op22 [seg] 20-22 k3",
      "line/s3/op22/k2 [seg] 20-22 k0 <- line/s2/op22/z:1", "line/s3/op31 22-24"}},
    // Intervals follow the system links without their lags; the drift target
    // of s2 is found through its father's flow; op22 starts after s2's
    // interval and is shown in s3 only.
    {"ClimbToTheFathersFlow",
     "scenarios/scpf-climb.json",
     {"line 0-29", "line/zoneA 0-21", "line/zoneA/s1 0-10", "line/zoneA/s1/op11 0-6",
      "line/zoneA/s1/op12 [seg] 6-10 k1 <- line/zoneA/s1/op11:1",
      "line/zoneA/s2 10-21 <- line/zoneA/s1:1", "line/zoneA/s2/op12 [seg] 10-14 k3",
      "line/zoneA/s2/op21 14-21", "line/zoneB 21-29 <- line/zoneA:1", "line/zoneB/s3 21-29",
      "line/zoneB/s3/op22 [seg] 21-27 k0 <- line/zoneA/s2/op21:1", "line/zoneB/s3/op31 27-29"}},
    // L's interval reaches the latest start of the systems linked from it
    // (25), so op2 stays in L; X, a system without children, is not re-timed.
    {"IntervalReachesFollowers",
     "scenarios/scpf-interval-reach.json",
     {"line 0-26", "line/L 0-20", "line/L/op1 0-6", "line/L/op2 [seg] 6-20 k0 <- line/L/op1:1",
      "line/A 20-22 <- line/L:1", "line/A/opA1 20-22", "line/X 0-0",
      "line/B 25-26 <- line/L:1, line/X:1", "line/B/opB1 25-26"}},
    // A system whose children are all hidden or of another category is a
    // leaf: op12 drifts into zoneB itself and is constrained towards the
    // operations nested below it.
    {"ZoneAsLeaf",
     "scenarios/scpf-zone-leaf.json",
     {"line 0-16", "line/s1 0-10", "line/s1/op11 0-6",
      "line/s1/op12 [seg] 6-10 k1 <- line/s1/op11:1", "line/zoneB 10-16 <- line/s1:1",
      "line/zoneB/op12 [seg] 10-14 k3", "line/zoneB/s3 14-16", "line/zoneB/s3/op31 14-16",
      "line/zoneB/s4 14-15", "line/zoneB/s4/op41 14-15"}},
    // The chain walk follows otherA links but not extraB links.
    {"LinkFamilies",
     "scenarios/scpf-link-families.json",
     {"line 0-16", "line/s1 0-14", "line/s1/op11 0-6", "line/s1/op12 6-14 <- line/s1/op11:1",
      "line/s2 14-16 <- line/s1:1", "line/s2/op21 14-16", "line/s3 0-10", "line/s3/op31 0-6",
      "line/s3/op32 [seg] 7-10 k1 <- line/s3/op31:1", "line/s4 10-16 <- line/s3:1",
      "line/s4/op32 [seg] 10-15 k3", "line/s4/op41 15-16"}},
    // Only process type 4 drifts (op22, type 6, stays whole past s2's
    // interval); the constraints reach type-6 operations of the targets but
    // not those of category 34 (op23 keeps its interval start).
    {"OperationKinds",
     "scenarios/scpf-operation-kinds.json",
     {"line 0-29", "line/s1 0-10", "line/s1/op11 0-6",
      "line/s1/op12 [seg] 6-10 k1 <- line/s1/op11:1", "line/s2 10-29 <- line/s1:1",
      "line/s2/op12 [seg] 10-14 k3", "line/s2/op21 14-17", "line/s2/op22 17-29 <- line/s2/op21:1",
      "line/s2/op23 10-11", "line/s3 20-21 <- line/s2:1", "line/s3/op31 20-21"}},
    // Two stations drift into one target: their tail segments stand before
    // the target's own operation, in the order of the leaf systems.
    {"TwoSources",
     "scenarios/scpf-two-sources.json",
     {"line 0-16", "line/s1 0-10", "line/s1/op11 0-6",
      "line/s1/op12 [seg] 6-10 k1 <- line/s1/op11:1", "line/s2 0-10", "line/s2/op21 0-4",
      "line/s2/op22 [seg] 4-10 k1 <- line/s2/op21:1", "line/s3 10-16 <- line/s1:1, line/s2:1",
      "line/s3/op12 [seg] 10-14 k3", "line/s3/op22 [seg] 10-13 k3", "line/s3/op31 14-16"}},
    // op12 runs past s1's interval, but its target s2 does not hold the
    // moment it leaves s1: no system is crossed, so op12 keeps its own row in
    // s1 at its solved times, and s1 is re-timed to include it.
    {"NoSystemCrossed",
     "scenarios/scpf-no-crossing.json",
     {"line 0-23", "line/s0 0-3", "line/s0/op01 0-3", "line/s1 0-8", "line/s1/op11 0-6",
      "line/s1/op12 6-8 <- line/s1/op11:1", "line/s2 20-23 <- line/s0:1", "line/s2/op21 20-23"},
     {"op12 6-8", "s1 0-8"}},
    // The two-station line with its durations in the type-5 set: intervals,
    // placement and re-timing read that set, so the rows are those of the
    // plain two-station line.
    {"TimeType5",
     "scenarios/scpf-time-type-5.json",
     {"line 0-19", "line/s1 0-10", "line/s1/op11 0-6",
      "line/s1/op12 [seg] 6-10 k1 <- line/s1/op11:1", "line/s2 10-19 <- line/s1:1",
      "line/s2/op12 [seg] 10-14 k3", "line/s2/op21 14-17", "line/s2/op22 17-19 <- line/s2/op21:1"},
     {"op12 6-14", "s1 0-10", "s2 10-19"},
     kRuleOfTheFile,
     "--time-type 5"},
};

// The drifting constraints run through zero-length hubs that the engine
// makes; a refused solve must still name the plant's operations only, as the
// constraints one by one give it: b's drifting constraint towards c closes
// a -> b -> c -> d -> a, and the message says that this step is the view's.
TEST(ProductFlowCycle, RefusedSolveNamesTheOperationsOfTheCycle) {
  const std::string out = ppr_test::BinaryPath("tests/scpf-drift-cycle.out");
  const std::string command = ppr_test::BinaryPath("bin/pprsolve") + " solve " +
                              ppr_test::SourcePath("tests/models/scenarios/scpf-drift-cycle.json") +
                              " --mode product-flow --format json >" + out;
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw)) << command;
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  const json document = json::parse(ReadAll(out));
  EXPECT_EQ(document["message"],
            "circular dependency: a -> b -> c -> d -> a (b -> c is a drifting constraint of the "
            "product-flow view, not a link of the model: b may drift into s2, so c starts after b "
            "ends)");
}

INSTANTIATE_TEST_SUITE_P(Models, ProductFlowScenario, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
