// `pprsolve balance`: station loads against their cycle times, and the
// line-balance chart, on a hand-worked three-station line and the example
// plant.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "ToolRunner.h"

namespace {

using namespace ppr_tool_test;
using nlohmann::json;

struct ExpectedStation {
  const char* id;
  double cycleTime;
  double workContent;
  double idle;
  double overload;
  double driftedOut;
  double driftedIn;
};

void ExpectStations(const json& document, const std::vector<ExpectedStation>& expected) {
  ASSERT_EQ(document["stations"].size(), expected.size()) << document.dump(1);
  for (size_t index = 0; index < expected.size(); ++index) {
    const json& station = document["stations"][index];
    const ExpectedStation& want = expected[index];
    SCOPED_TRACE(want.id);
    EXPECT_EQ(station["id"], want.id);
    EXPECT_DOUBLE_EQ(station["cycleTime"].get<double>(), want.cycleTime);
    EXPECT_DOUBLE_EQ(station["workContent"].get<double>(), want.workContent);
    EXPECT_DOUBLE_EQ(station["utilisation"].get<double>(), want.workContent / want.cycleTime);
    EXPECT_DOUBLE_EQ(station["idle"].get<double>(), want.idle);
    EXPECT_DOUBLE_EQ(station["overload"].get<double>(), want.overload);
    EXPECT_EQ(station["overloaded"].get<bool>(), want.overload > 0.0);
    EXPECT_DOUBLE_EQ(station["driftedOut"].get<double>(), want.driftedOut);
    EXPECT_DOUBLE_EQ(station["driftedIn"].get<double>(), want.driftedIn);
  }
}

// A (cycle 10) holds 4 + 3; B (cycle 8) holds 5 + 4, and the last 1 of its
// driftable Grind runs past its interval (10 to 18) into C; C (cycle 6)
// holds 2 + a composite of 0 with 1 + 2. The file lists C, A, B; the flows
// order them A, B, C. The buffer has no cycle time and is left out.
TEST(Balance, HandWorkedThreeStations) {
  const std::string model = ppr_test::SourcePath("tests/models/tool/balance-three.json");
  ToolResult run = RunTool("balance " + model + " --format json");
  ASSERT_EQ(run.status, 0) << run.err;
  const json document = json::parse(run.out);
  EXPECT_EQ(document["result"], "0x00000000");
  ExpectStations(document,
                 {{"A", 10, 7, 3, 0, 0, 0}, {"B", 8, 9, 0, 1, 1, 0}, {"C", 6, 5, 1, 0, 0, 1}});
  const json& fasten = document["stations"][2]["operations"];
  ASSERT_EQ(fasten.size(), 4u);
  EXPECT_EQ(fasten[1]["id"], "c2");
  EXPECT_EQ(fasten[3]["id"], "c2b");

  ToolResult csv = RunTool("balance " + model + " --format csv");
  ASSERT_EQ(csv.status, 0);
  EXPECT_EQ(csv.out,
            "id,name,cycleTime,workContent,utilisation,idle,overload,driftedOut,driftedIn,solved\n"
            "A,Station A,10,7,0.7,3,0,0,0,true\n"
            "B,Station B,8,9,1.125,0,1,1,0,true\n"
            "C,Station C,6,5,0.8333333333333334,1,0,0,1,true\n");

  ToolResult table = RunTool("balance " + model);
  ASSERT_EQ(table.status, 0);
  EXPECT_NE(table.out.find("Station B      8     9       112.5%     0         1            1  "
                           "         0  overloaded"),
            std::string::npos)
      << table.out;
}

TEST(Balance, ChartDrawsOneBarPerStationInFlowOrderAndMarksOverloads) {
  const std::string model = ppr_test::SourcePath("tests/models/tool/balance-three.json");
  const std::string chart = Scratch("balance.svg");
  ToolResult run = RunTool("balance " + model + " --svg " + chart);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = ReadFile(chart);
  const size_t a = svg.find(">Station A<");
  const size_t b = svg.find(">Station B<");
  const size_t c = svg.find(">Station C<");
  ASSERT_NE(a, std::string::npos);
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_NE(svg.find("Station B: over its cycle by 1"), std::string::npos);
  EXPECT_NE(svg.find("overloaded +1"), std::string::npos);
  EXPECT_EQ(svg.find("overloaded +", svg.find("overloaded +1") + 1), std::string::npos);
  EXPECT_NE(svg.find("Station C: cycle time 6"), std::string::npos);
  // Each operation's piece says whose work it is, in the model's unit.
  EXPECT_NE(svg.find("<title>Right bolt (Station C): 2</title>"), std::string::npos);
  // rsvg-convert reads it as SVG.
  ToolResult check = RunCommand("rsvg-convert -o " + Scratch("balance.png") + " " + chart);
  EXPECT_EQ(check.status, 0) << check.err;
}

// The example plant: every station over its cycle; the work the
// product-flow view moves out of one station is the work the next takes in.
TEST(Balance, ExamplePlant) {
  ToolResult run =
      RunTool("balance " + ppr_test::SourcePath("examples/assembly-line.json") + " --format json");
  ASSERT_EQ(run.status, 0) << run.err;
  const json document = json::parse(run.out);
  ExpectStations(document, {{"st-weld", 60, 66, 0, 6, 6, 0},
                            {"st-paint", 55, 59, 0, 4, 10, 6},
                            {"st-trim", 50, 55, 0, 5, 10, 10},
                            {"st-chassis", 45, 47, 0, 2, 8, 10},
                            {"st-final", 40, 49, 0, 9, 0, 8}});
}

// Drifted work in the measure of work content: the segments of a drifted
// composite's children, running side by side, each count; the own duration
// of a composite counts where it runs past its children.
TEST(Balance, DriftedWorkOfACompositeIsItsChildrensAndItsOwn) {
  struct Case {
    const char* what;
    const char* composite;  // the driftable a2 after a1 (6) in A (cycle 10)
    double workContent;
    double drifted;
  };
  const Case cases[] = {
      // 6 and 6 side by side from 6: 4 of each stay, 2 of each drift.
      {"children side by side",
       R"("duration":0,"children":[{"id":"a2x","duration":6},{"id":"a2y","duration":6}])", 18, 4},
      // Own 2 from 6, children 3 and 4 in a row: a2y's tail from 10 to 13.
      {"children in a row",
       R"("duration":2,"children":[{"id":"a2x","duration":3},
                                   {"id":"a2y","duration":4,"links":[{"from":"a2x"}]}])",
       13, 3},
      // Own 7 from 6, children 2 and 1 in a row: 10 to 13 of its own time.
      {"own time past the children",
       R"("duration":7,"children":[{"id":"a2x","duration":2},
                                   {"id":"a2y","duration":1,"links":[{"from":"a2x"}]}])",
       13, 3},
  };
  for (const Case& drift : cases) {
    SCOPED_TRACE(drift.what);
    const std::string text =
        R"({"rules":{"driftingSystemSelector":"first"},"flows":[["A","B"]],
            "root":{"id":"L","kind":"system","children":[
              {"id":"A","kind":"system","cycleTime":10,"children":[
                {"id":"a1","duration":6},
                {"id":"a2","driftable":true,"links":[{"from":"a1"}],)" +
        std::string(drift.composite) + R"(}]},
              {"id":"B","kind":"system","cycleTime":10,"links":[{"from":"A"}],
               "children":[{"id":"b1","duration":2}]}]}})";
    const std::string model = Scratch("line.json");
    WriteFile(model, text);
    ToolResult run = RunTool("balance " + model + " --format json");
    ASSERT_EQ(run.status, 0) << run.err << text;
    const json document = json::parse(run.out);
    EXPECT_DOUBLE_EQ(document["stations"][0]["workContent"].get<double>(), drift.workContent);
    EXPECT_DOUBLE_EQ(document["stations"][0]["driftedOut"].get<double>(), drift.drifted);
    EXPECT_DOUBLE_EQ(document["stations"][1]["driftedIn"].get<double>(), drift.drifted);
  }
}

// A failed solve: the work content still shows, the drifted work does not.
TEST(Balance, AFailedSolveShowsNoDriftedWork) {
  const std::string model = ppr_test::SourcePath("tests/models/tool/balance-cycle.json");
  ToolResult table = RunTool("balance " + model);
  EXPECT_EQ(table.status, 1);
  EXPECT_NE(table.out.find(
                "\nPress       10     9        90.0%     1         0            -           -\n"),
            std::string::npos)
      << table.out;
  EXPECT_NE(table.out.find("\nnot solved: circular dependency: a -> b -> a ("), std::string::npos)
      << table.out;
  // Nor as a number: the drifted work is null in JSON and empty in CSV.
  ToolResult run = RunTool("balance " + model + " --format json");
  const json document = json::parse(run.out);
  EXPECT_EQ(document["solved"], false);
  ASSERT_FALSE(document["stations"].empty());
  for (const json& station : document["stations"]) {
    EXPECT_TRUE(station["driftedOut"].is_null()) << station;
    EXPECT_TRUE(station["driftedIn"].is_null()) << station;
  }
  ToolResult csv = RunTool("balance " + model + " --format csv");
  EXPECT_EQ(csv.status, 1);
  EXPECT_NE(csv.out.find("\ns1,Press,10,9,0.9,1,0,,,false\n"), std::string::npos) << csv.out;
}

}  // namespace
