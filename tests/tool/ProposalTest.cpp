// `pprsolve balance --propose`: the proposed assignment on hand-worked
// lines and benchmark files, with each proposal checked here from the JSON
// alone (every operation once, links forward, every variant within the
// cycle), the round trip through --write, and every refusal.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "ToolRunner.h"

namespace {

using namespace ppr_tool_test;
using nlohmann::json;

std::string Model(const std::string& name) {
  return ppr_test::SourcePath("tests/models/tool/" + name);
}

json Propose(const std::string& arguments) {
  const ToolResult run = RunTool("balance " + arguments + " --propose --format json");
  EXPECT_EQ(run.status, 0) << run.err;
  return json::parse(run.out, nullptr, false);
}

// The stations of the proposal by operation id.
std::map<std::string, int> StationOf(const json& proposal) {
  std::map<std::string, int> station;
  for (const json& proposed : proposal["assignment"]) {
    for (const json& operation : proposed["operations"]) {
      EXPECT_TRUE(
          station.emplace(operation.get<std::string>(), proposed["station"].get<int>()).second)
          << operation << " is in two stations";
    }
  }
  return station;
}

TEST(Proposal, FewestStationsOnAChainMovesTheOneOperationThatMust) {
  const json document = Propose(Model("propose-chain.json"));
  const json& proposal = document["proposal"];
  EXPECT_EQ(proposal["objective"], "stations");
  EXPECT_EQ(proposal["stations"], 3);
  EXPECT_EQ(proposal["cycleTime"], 10.0);
  EXPECT_EQ(proposal["lowerBound"], 3.0);
  EXPECT_TRUE(proposal["optimal"].get<bool>());
  const std::map<std::string, int> expected = {{"a", 1}, {"b", 1}, {"c", 2},
                                               {"d", 2}, {"e", 3}, {"f", 3}};
  EXPECT_EQ(StationOf(proposal), expected);
  ASSERT_EQ(proposal["moved"].size(), 1u) << proposal["moved"].dump();
  EXPECT_EQ(proposal["moved"][0], json({{"operation", "c"}, {"from", "S1"}, {"to", "S2"}}));
  EXPECT_EQ(proposal["assignment"][0]["id"], "S1");
  EXPECT_EQ(proposal["assignment"][0]["name"], "Station one");
  for (const json& station : proposal["assignment"]) EXPECT_EQ(station["load"], 10.0);
  // Today's line: S1 carries 15 of the 30.
  EXPECT_EQ(document["line"]["cycleTime"], 15.0);
  EXPECT_EQ(document["line"]["bottleneck"], "Station one");
}

TEST(Proposal, ShortestCycleOnTwoStations) {
  const json proposal = Propose(Model("propose-chain.json") + " --stations 2")["proposal"];
  EXPECT_EQ(proposal["objective"], "cycleTime");
  EXPECT_EQ(proposal["stations"], 2);
  EXPECT_EQ(proposal["cycleTime"], 15.0);
  EXPECT_TRUE(proposal["optimal"].get<bool>());
  const std::map<std::string, int> expected = {{"a", 1}, {"b", 1}, {"c", 1},
                                               {"d", 2}, {"e", 2}, {"f", 2}};
  EXPECT_EQ(StationOf(proposal), expected);
}

// Each variant fits two stations although their mix would need three; the
// fixed composite stays at the second station and moves whole; what fits
// where it is stays there.
TEST(Proposal, EveryVariantFitsAndFixedOperationsStay) {
  const json proposal = Propose(Model("propose-variants.json"))["proposal"];
  EXPECT_EQ(proposal["stations"], 2);
  EXPECT_TRUE(proposal["optimal"].get<bool>());
  const std::map<std::string, int> station = StationOf(proposal);
  EXPECT_EQ(station.size(), 6u);
  EXPECT_EQ(station.at("kit"), 2);
  EXPECT_EQ(station.count("kit1"), 0u);
  for (const char* later : {"rack", "rims", "lamp", "spoiler"}) {
    EXPECT_LE(station.at("base"), station.at(later)) << later;
  }
  // Today's line fits already: nothing moves, although the search alone
  // may place the variants' operations elsewhere.
  EXPECT_EQ(proposal["moved"], json::array()) << proposal.dump(1);
  for (const json& proposed : proposal["assignment"]) {
    ASSERT_EQ(proposed["loads"].size(), 2u);
    EXPECT_LE(proposed["loads"]["City"].get<double>(), 10.0);
    EXPECT_LE(proposed["loads"]["Sport"].get<double>(), 10.0);
  }
}

// A proposal fits every variant, not the mix of their operations (today
// one station holds 62 of the mix at a cycle of 60): balance of the written
// model, which judges each station by its busiest variant, shows none over
// its cycle, and check warns of none.
TEST(Proposal, WrittenModelOfVariantsShowsNoStationOverItsCycle) {
  const std::string written = Scratch("proposed-variants.json");
  const std::string example = ppr_test::SourcePath("examples/assembly-line.json");
  ToolResult run =
      RunTool("balance " + example + " --propose --cycle-time 60 --time-limit 5 --write " +
              written + " --format json --quiet");
  ASSERT_EQ(run.status, 0) << run.err;
  run = RunTool("balance " + written + " --format json");
  ASSERT_EQ(run.status, 0) << run.err;
  const json balance = json::parse(run.out);
  for (const json& station : balance["stations"]) {
    EXPECT_FALSE(station["overloaded"].get<bool>()) << station.dump();
  }
  const json check = json::parse(RunTool("check " + written + " --format json").out);
  for (const json& warning : check["warnings"]) EXPECT_NE(warning["code"], "over-cycle");
}

// The written model holds the proposal: the moved operations under their
// new stations, a station added for what does not fit, every station
// within its cycle, and every view solves it.
TEST(Proposal, WrittenModelBalancesAndSolves) {
  const std::string written = Scratch("proposed.json");
  ToolResult run = RunTool("balance " + Model("propose-chain.json") +
                           " --propose --cycle-time 8 --write " + written + " --format json");
  ASSERT_EQ(run.status, 0) << run.err;
  const json proposal = json::parse(run.out)["proposal"];
  // The chain at 8: 6 | 4 | 5 | 5 3 | 7, two stations more than the line has.
  ASSERT_EQ(proposal["stations"], 5);
  EXPECT_FALSE(proposal["assignment"][2]["added"].get<bool>());
  EXPECT_TRUE(proposal["assignment"][3]["added"].get<bool>());
  EXPECT_EQ(proposal["assignment"][4]["name"], "Station 5");

  run = RunTool("balance " + written + " --format json");
  ASSERT_EQ(run.status, 0) << run.err;
  const json balance = json::parse(run.out);
  ASSERT_EQ(balance["stations"].size(), 5u);
  for (const json& station : balance["stations"]) {
    EXPECT_FALSE(station["overloaded"].get<bool>()) << station.dump();
  }
  EXPECT_EQ(balance["stations"][4]["name"], "Station 5");
  for (const char* mode : {"classic", "system-zero", "system-zero-wrap", "product-flow"}) {
    EXPECT_EQ(RunTool("solve " + written + " --mode " + mode).status, 0) << mode;
  }
}

TEST(Proposal, BenchmarkInstances) {
  // Five tasks 6 4 5 5 7, 1 before 2 and 3, 3 before 4, 2 before 5: 27 in
  // all, so three stations of 10 at least, and {1, 2}, {3, 4}, {5} fit.
  json proposal = Propose(Model("propose-five.alb"))["proposal"];
  EXPECT_EQ(proposal["stations"], 3);
  EXPECT_TRUE(proposal["optimal"].get<bool>());
  EXPECT_EQ(proposal["assignment"][0]["id"], "1");
  EXPECT_EQ(proposal["assignment"][0]["name"], "1");
  EXPECT_EQ(StationOf(proposal).size(), 5u);
  // Two stations: 27 / 2 rounds up to 14, but 1 must lead, and {1, 3, 2}
  // is the best first station at 15.
  proposal = Propose(Model("propose-five.IN2") + " --stations 2")["proposal"];
  EXPECT_EQ(proposal["cycleTime"], 15.0);
  EXPECT_TRUE(proposal["optimal"].get<bool>());
}

TEST(Proposal, RefusalsNameWhatIsWrong) {
  const std::string scratch = Scratch("bad.alb");
  WriteFile(scratch, "<number of tasks>\n2\n<cycle time>\n10\n<task times>\n1 4\n2 x\n<end>\n");
  const std::string loop = Scratch("loop.json");
  WriteFile(loop, R"({"root": {"id": "L", "kind": "system", "children": [
      {"id": "S1", "kind": "system", "cycleTime": 10, "children": [
        {"id": "a", "duration": 2, "links": [{"from": "b"}]}]},
      {"id": "S2", "kind": "system", "cycleTime": 10, "children": [
        {"id": "b", "duration": 2, "links": [{"from": "a"}]}]}]}})");
  const std::string fixedOver = Scratch("fixed.json");
  WriteFile(fixedOver, R"({"root": {"id": "L", "kind": "system", "children": [
      {"id": "S1", "kind": "system", "cycleTime": 10, "children": [
        {"id": "a", "duration": 6, "fixed": true}, {"id": "b", "duration": 6, "fixed": true}]}]}})");
  const std::string fixedLate = Scratch("late.json");
  WriteFile(fixedLate,
            R"({"flows": [["S1", "S2"]], "root": {"id": "L", "kind": "system", "children": [
      {"id": "S1", "kind": "system", "cycleTime": 10, "children": [{"id": "a", "duration": 6}]},
      {"id": "S2", "kind": "system", "cycleTime": 10, "children": [
        {"id": "b", "duration": 1, "fixed": true}]}]}})");
  const struct {
    const char* name;
    std::string arguments;
    std::vector<std::string> said;
  } cases[] = {
      {"task longer than the cycle",
       Model("propose-chain.json") + " --propose --cycle-time 6",
       {"\"f\""}},
      {"loop of precedences", loop + " --propose", {"\"a\"", "\"b\""}},
      {"fixed operations over the cycle", fixedOver + " --propose", {"S1"}},
      {"fewer stations than the fixed need", fixedLate + " --propose --stations 1", {"2"}},
      {"cycle times differ", Model("balance-three.json") + " --propose", {"--cycle-time"}},
      {"no cycle time in an IN2 file", Model("propose-five.IN2") + " --propose", {"--cycle-time"}},
      {"malformed alb", scratch + " --propose", {"bad.alb:7", "time"}},
      {"benchmark without --propose", Model("propose-five.alb"), {"--propose"}},
      {"write a benchmark", Model("propose-five.alb") + " --propose --write x.json", {"--write"}},
  };
  for (const auto& refused : cases) {
    SCOPED_TRACE(refused.name);
    const ToolResult run = RunTool("balance " + refused.arguments);
    EXPECT_EQ(run.status, 2) << run.out << run.err;
    for (const std::string& text : refused.said) {
      EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
    }
  }
}

}  // namespace
