// A station's work content, one figure wherever it shows: `check`'s
// over-cycle warning quotes the work content `balance` gives, and warns of
// exactly the stations `balance` marks as overloaded, on small models of
// each case of the definition and on generated plants, against a
// computation of the definition of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "PlantGenerator.h"
#include "PlantModel.h"
#include "TestPaths.h"
#include "ToolRunner.h"
#include "analysis/StationWork.h"
#include "read/ModelOutline.h"
#include "support/Text.h"

namespace {

using namespace ppr_tool_test;
using nlohmann::json;

// Work content by station id, whether it is overloaded, and the work it is
// judged by (that of the configuration that loads it most, when there is
// one).
struct StationFigure {
  double workContent = 0.0;
  // Copied from the report and never recomputed here, so the tests compare the tool's own verdict
  // with the warnings.
  bool overloaded = false;
  // Equals workContent when no configuration is judged. Otherwise it can be smaller, because
  // workContent may mix operations that no single configuration builds together.
  double judgedWork = 0.0;
};

// Runs the tool and reads its JSON report. On unreadable output it records a failure and returns
// an empty map. It uses EXPECT and ADD_FAILURE because the fatal ASSERT macros need a function
// that returns void.
std::map<std::string, StationFigure> BalanceFigures(const std::string& model,
                                                    const std::string& options) {
  const ToolResult run = RunTool("balance " + model + " --format json" + options);
  // Status 1 is accepted as well as 0, and the report is parsed either way. A higher status is
  // recorded as a failure, but reading goes on so that the output can still be shown.
  EXPECT_LE(run.status, 1) << run.err;
  std::map<std::string, StationFigure> figures;
  // With exceptions turned off, malformed text gives a discarded value instead of throwing, so the
  // failure below can print what the tool really wrote.
  const json document = json::parse(run.out, nullptr, false);
  if (document.is_discarded()) {
    ADD_FAILURE() << run.out << run.err;
    return figures;
  }
  for (const json& station : document["stations"]) {
    const double work = station["workContent"].get<double>();
    // The judged configuration is the key into the station's figures per configuration. When it is
    // not a string, as when there is none, the plain work content is what gets judged.
    const double judged =
        station["judgedConfiguration"].is_string()
            ? station["workByConfiguration"][station["judgedConfiguration"].get<std::string>()]
                  .get<double>()
            : work;
    figures[station["id"]] = {work, station["overloaded"].get<bool>(), judged};
  }
  return figures;
}

// The work content each over-cycle warning quotes, by station id, as text.
std::map<std::string, std::string> CheckFigures(const std::string& model,
                                                const std::string& options) {
  // The exit status is not looked at here; only output that cannot be parsed counts as a failed
  // run.
  const ToolResult run = RunTool("check " + model + " --format json" + options);
  std::map<std::string, std::string> figures;
  const json document = json::parse(run.out, nullptr, false);
  if (document.is_discarded()) {
    ADD_FAILURE() << run.out << run.err;
    return figures;
  }
  // The one capture is the figure up to the next space; the optional group skips a configuration's
  // name. Both "work content 11 is over the cycle time" and "work content 9 for "Big" is over the
  // cycle time" match, giving 11 and 9.
  const std::regex quoted(": work content ([^ ]+)(?: for \"[^\"]*\")? is over the cycle time");
  for (const json& warning : document["warnings"]) {
    if (warning["code"] != "over-cycle") continue;
    // The message needs a named string that outlives the match, because the match results hold
    // iterators into it.
    const std::string message = warning["message"];
    std::smatch figure;
    EXPECT_TRUE(std::regex_search(message, figure, quoted)) << message;
    // Runs even when the pattern did not match. The figure is then empty text, so the station
    // still counts as warned of and its quoted figure cannot agree with balance's.
    figures[warning["object"]] = figure[1];
  }
  return figures;
}

// Check and balance agree on every station of `model`; returns balance's
// figures.
std::map<std::string, StationFigure> ExpectAgreement(const std::string& model,
                                                     const std::string& options = "") {
  // Both commands get the same model file and the same options, so any difference between the maps
  // comes from the commands and not from their input.
  const std::map<std::string, StationFigure> balance = BalanceFigures(model, options);
  const std::map<std::string, std::string> check = CheckFigures(model, options);
  for (const auto& [id, figure] : balance) {
    SCOPED_TRACE("station " + id);
    auto warned = check.find(id);
    // Checks both directions at once: an overloaded station without a warning fails, and so does a
    // warning for a station that is not overloaded.
    EXPECT_EQ(warned != check.end(), figure.overloaded);
    if (warned != check.end()) {
      // Compared as text, with balance's number put through the formatter, so the warning is held
      // to the figure as printed. The judged work is used because a warning may quote one
      // configuration rather than the mix of them all.
      EXPECT_EQ(warned->second, pprsolve::FormatShort(figure.judgedWork));
    }
  }
  // The loop above visits only balance's stations, so a warning for a station missing from that
  // map would go unnoticed without this second pass.
  for (const auto& [id, quoted] : check) {
    EXPECT_TRUE(balance.count(id))
        << "check warns of " << id << " (" << quoted << "), which balance does not measure";
  }
  return balance;
}

// One model with the stations it must yield. The map has to name every station of the model, since
// the test also compares the number of entries.
struct WorkCase {
  const char* what;
  // The model's JSON text itself, not a path; tests write it to a scratch file or load it
  // directly.
  const char* model;
  // Appended to the command line as it is, so a value that is not empty must begin with a space.
  const char* options;
  std::map<std::string, double> workContent;
};

// Later tests pick cases by position (0, 1, 2, 4 and 7), so a new case belongs at the end. The
// rule behind the figures is that a composite counts the larger of its own duration and its
// children's work: with x at 2, an own duration of 9 over children of 1 and 2 gives 2 + 9 = 11,
// while 2 over children of 3 and 4 gives 2 + 7 = 9.
const WorkCase kCases[] = {
    {"operations in a sub-system without a cycle time count in the station",
     R"({"root":{"id":"R","kind":"system","children":[{"id":"S","kind":"system","cycleTime":5,
        "children":[{"id":"a","duration":10},
                    {"id":"U","kind":"system","children":[{"id":"u","duration":1}]}]}]}})",
     "",
     {{"S", 11}}},
    {"a sub-system with a cycle time is a station of its own, also below a system without one",
     R"({"root":{"id":"R","kind":"system","children":[{"id":"S","kind":"system","cycleTime":5,
        "children":[{"id":"s","duration":3},
          {"id":"T","kind":"system","cycleTime":2,"children":[{"id":"t","duration":4}]},
          {"id":"U","kind":"system","children":[{"id":"u","duration":1},
            {"id":"V","kind":"system","cycleTime":9,"children":[{"id":"v","duration":9.5}]}]}]}]}})",
     "",
     {{"S", 4}, {"T", 4}, {"V", 9.5}}},
    {"a composite's own duration beyond its children's work counts, once",
     R"({"root":{"id":"R","kind":"system","children":[{"id":"S","kind":"system","cycleTime":8,
        "children":[{"id":"x","duration":2},
                    {"id":"c","duration":9,"children":[{"id":"c1","duration":1},
                                                       {"id":"c2","duration":2}]}]}]}})",
     "",
     {{"S", 11}}},
    {"children's work beyond a composite's own duration counts, not the own duration too",
     R"({"root":{"id":"R","kind":"system","children":[{"id":"S","kind":"system","cycleTime":8,
        "children":[{"id":"x","duration":2},
                    {"id":"c","duration":2,"children":[{"id":"c1","duration":3},
                                                       {"id":"c2","duration":4}]}]}]}})",
     "",
     {{"S", 9}}},
    {"nested composites and a system below a composite",
     R"({"root":{"id":"R","kind":"system","children":[{"id":"S","kind":"system","cycleTime":12,
        "children":[{"id":"c","duration":10,"children":[
          {"id":"d","duration":6,"children":[{"id":"d1","duration":1},{"id":"d2","duration":1}]},
          {"id":"e","duration":3},
          {"id":"W","kind":"system","children":[{"id":"w","duration":2}]}]}]}]}})",
     "",
     {{"S", 11}}},
    {"a sum that equals the cycle time but for rounding is not over it",
     R"({"root":{"id":"R","kind":"system","children":[{"id":"S","kind":"system","cycleTime":0.3,
        "children":[{"id":"a","duration":0.1},{"id":"b","duration":0.2}]}]}})",
     "",
     {{"S", 0.1 + 0.2}}},
    {"the root with a cycle time holds only what no station below it holds",
     R"({"root":{"id":"R","kind":"system","cycleTime":1,"children":[{"id":"r","duration":2},
        {"id":"S","kind":"system","cycleTime":1,"children":[{"id":"s","duration":3}]}]}})",
     "",
     {{"R", 2}, {"S", 3}}},
    {"one configuration builds less",
     R"({"configurations":["Big","Small"],
        "root":{"id":"R","kind":"system","children":[{"id":"S","kind":"system","cycleTime":5,
        "children":[{"id":"a","duration":4},
          {"id":"U","kind":"system","effectiveIn":["Big"],"children":[{"id":"u","duration":2}]},
          {"id":"c","duration":1,"children":[{"id":"c1","duration":3,"effectiveIn":["Big"]}]}]}]}})",
     " --config Small",
     {{"S", 5}}},
    {"every configuration together",
     R"({"configurations":["Big","Small"],
        "root":{"id":"R","kind":"system","children":[{"id":"S","kind":"system","cycleTime":5,
        "children":[{"id":"a","duration":4},
          {"id":"U","kind":"system","effectiveIn":["Big"],"children":[{"id":"u","duration":2}]},
          {"id":"c","duration":1,"children":[{"id":"c1","duration":3,"effectiveIn":["Big"]}]}]}]}})",
     "",
     {{"S", 9}}},
};

TEST(StationWork, CheckQuotesTheWorkContentBalanceGives) {
  for (const WorkCase& workCase : kCases) {
    SCOPED_TRACE(workCase.what);
    const std::string model = Scratch("model.json");
    WriteFile(model, workCase.model);
    const std::map<std::string, StationFigure> balance = ExpectAgreement(model, workCase.options);
    // Equal sizes together with the lookup of each expected id prove that the two sets of stations
    // are the same, with none missing and none extra.
    ASSERT_EQ(balance.size(), workCase.workContent.size());
    for (const auto& [id, work] : workCase.workContent) {
      // Fatal on purpose: at() below would throw for a missing id.
      ASSERT_TRUE(balance.count(id)) << id;
      EXPECT_DOUBLE_EQ(balance.at(id).workContent, work) << id;
    }
  }
}

// Each configuration's own work content in the warning is the same measure.
TEST(StationWork, TheWarningsFigurePerConfigurationIsTheSameMeasure) {
  const std::string model = Scratch("model.json");
  // This case is run without its own --config option, so both configurations are measured. Big
  // builds 4 + 2 + max(1, 3) = 9 and Small builds 4 + 1 = 5, which just meets the cycle time of 5.
  WriteFile(model, kCases[7].model);
  const ToolResult run = RunTool("check " + model);
  EXPECT_NE(run.out.find("\"S\": work content 9 for \"Big\" is over the cycle time 5 "
                         "by 4"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("each configuration builds: \"Big\" 9, \"Small\" 5;"), std::string::npos)
      << run.out;
}

// The unit itself, as a weighing of stations reads it: which station holds
// an operation, what the operation is worth there, and the parts of a
// station's work content adding up to it.
TEST(StationWork, EachOperationsWorkCountsInTheNearestStationAbove) {
  const auto model = ppr_host::PlantModel::LoadText(kCases[1].model);
  const pprsolve::ModelOutline outline = pprsolve::ReadModelOutline(*model, 1, false);
  // Finds a node's index by its id, or -1 when there is none. StationOf also answers -1 for "no
  // station above", so a mistyped id on the expected side would read as that answer.
  auto node = [&outline](const std::string& id) {
    for (size_t at = 0; at < outline.nodes.size(); ++at) {
      if (outline.nodes[at].id == id) return static_cast<int>(at);
    }
    return -1;
  };
  EXPECT_EQ(pprsolve::StationOf(outline, node("s")), node("S"));
  EXPECT_EQ(pprsolve::StationOf(outline, node("u")), node("S"));
  EXPECT_EQ(pprsolve::StationOf(outline, node("v")), node("V"));
  // The search starts above the node, so S does not count as its own station, and the root above
  // it has no cycle time.
  EXPECT_EQ(pprsolve::StationOf(outline, node("S")), -1);
  EXPECT_EQ(pprsolve::StationAtOrAbove(outline, node("U")), node("S"));
  EXPECT_DOUBLE_EQ(pprsolve::WorkOf(outline, node("U")), 1.0);  // V holds its own
  // T's operation takes 4, but T is a station itself and so adds nothing to S, which is left with
  // 3 + 1 = 4.
  EXPECT_DOUBLE_EQ(pprsolve::WorkOf(outline, node("T")), 0.0);
  EXPECT_EQ(pprsolve::StationsOf(outline), (std::vector<int>{node("S"), node("T"), node("V")}));

  const auto composite = ppr_host::PlantModel::LoadText(kCases[4].model);
  const pprsolve::ModelOutline nested = pprsolve::ReadModelOutline(*composite, 1, false);
  // Index 1 is S, the root's only child; the operations expected below are the ones it holds.
  const pprsolve::StationWork measured = pprsolve::MeasureStation(nested, 1);
  std::vector<std::pair<std::string, double>> parts;
  double sum = 0.0;
  // Each part carries a node index, turned back into an id here so that the expected list stays
  // readable. The order matters too, since the lists are compared element by element.
  for (const pprsolve::OperationWork& part : measured.operations) {
    parts.emplace_back(nested.nodes[static_cast<size_t>(part.node)].id, part.work);
    sum += part.work;
  }
  // c (10) holds d (6 over 1 + 1), e (3) and w (2): 11 of work, 1 beyond 10.
  EXPECT_EQ(parts, (std::vector<std::pair<std::string, double>>{
                       {"c", 0}, {"d", 4}, {"d1", 1}, {"d2", 1}, {"e", 3}, {"w", 2}}));
  // The parts are 0 + 4 + 1 + 1 + 3 + 2 = 11. Composites list only their surplus over their
  // children, so nothing is counted twice.
  EXPECT_DOUBLE_EQ(sum, measured.workContent);
  EXPECT_DOUBLE_EQ(measured.workContent, 11.0);
  EXPECT_EQ(measured.operations.back().depth, 2);  // w: below c and W
  EXPECT_DOUBLE_EQ(measured.overload, 0.0);
  // The cycle time is 12 and the work 11, which leaves 1 idle and no overload.
  EXPECT_DOUBLE_EQ(measured.idle, 1.0);
}

// The chart's bar stacks the pieces of the work content: a composite shows
// only what its own duration holds beyond its children.
TEST(StationWork, TheChartStacksTheWorkContent) {
  const std::string model = Scratch("model.json");
  WriteFile(model, kCases[2].model);
  const std::string chart = Scratch("balance.svg");
  const ToolResult run = RunTool("balance " + model + " --svg " + chart);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = ReadFile(chart);
  EXPECT_NE(svg.find(">11 / 8<"), std::string::npos);
  EXPECT_NE(svg.find("<title>x (S): 2</title>"), std::string::npos);
  // c lasts 9 and its children take 1 + 2, so its own piece is 6. The stack is then 2 + 6 + 1 + 2
  // = 11, which is 3 over the cycle of 8.
  EXPECT_NE(svg.find("<title>c (S), beyond its children's work: 6</title>"), std::string::npos);
  EXPECT_NE(svg.find("<title>c1 (S): 1</title>"), std::string::npos);
  EXPECT_NE(svg.find("<title>c2 (S): 2</title>"), std::string::npos);
  EXPECT_NE(svg.find("S: over its cycle by 3"), std::string::npos);
}

// A station that holds a shown production system gets no cycle window in
// any view; one whose systems are hidden or of another category is timed
// by the views as any station.
TEST(StationWork, TheWarningSaysWhetherTheViewsTimeTheStation) {
  const std::string model = Scratch("model.json");
  // In this model S holds the system U, which has no cycle time of its own. U's work therefore
  // counts in S, 10 + 1 = 11, and U is also the system the warning must name.
  WriteFile(model, kCases[0].model);
  const ToolResult holding = RunTool("check " + model);
  EXPECT_NE(holding.out.find("\"S\": work content 11 is over the cycle time 5 by 6: it holds the "
                             "system \"U\", so the views give it no cycle window of its own"),
            std::string::npos)
      << holding.out;
  // The two explanations exclude each other: a station without a cycle window must not be told
  // that its work is wrapped.
  EXPECT_EQ(holding.out.find("wrap view wraps"), std::string::npos) << holding.out;
  const ToolResult timed =
      RunTool("check " + ppr_test::SourcePath("tests/models/scenarios/scother-wrap-root.json") +
              " --mode system-zero-wrap");
  EXPECT_NE(timed.out.find("\"R\": work content 17 is over the cycle time 4 by 13: the wrap view "
                           "wraps what runs past the cycle over it"),
            std::string::npos)
      << timed.out;
}

// The definition, computed on the model file: the work an object adds to
// the station above it.
double WorkOf(const json& object) {
  const bool system = object.value("kind", "operation") == "system";
  // The presence of the key decides, not its value, so a cycle time of 0 still makes a station. It
  // adds nothing to its parent because StationsIn measures it separately.
  if (system && object.contains("cycleTime")) return 0.0;
  double parts = 0.0;
  if (object.contains("children")) {
    for (const json& child : object["children"]) parts += WorkOf(child);
  }
  // A system is worth just the sum of its parts; a duration of its own is not read.
  if (system) return parts;
  const double own = object.value("duration", 0.0);
  // The larger of the two counts, never their sum. In the nested case d gives max(6, 1 + 1) = 6,
  // and c gives max(10, 6 + 3 + 2) = 11. An empty list of children is treated like none.
  return object.contains("children") && !object["children"].empty() ? std::max(own, parts) : own;
}

// Adds an entry for each station at or below the object. It goes on into the children of a station
// too, so stations nested at any depth get entries of their own.
void StationsIn(const json& object, std::map<std::string, double>& workContent) {
  if (object.value("kind", "operation") == "system" && object.contains("cycleTime")) {
    double work = 0.0;
    // Sums over the children because WorkOf of the station itself would return 0.
    for (const json& child : object.value("children", json::array())) work += WorkOf(child);
    workContent[object["id"]] = work;
  }
  for (const json& child : object.value("children", json::array())) StationsIn(child, workContent);
}

// A generated plant whose stations have cycle times around their work, and
// some of whose stations hold their last operations in a sub-system, with
// or without a cycle time of its own.
json PlantWithStations(uint64_t seed) {
  json model = GeneratePlant(seed).model;
  // A random stream of its own for the changes made here, separate from the call that generates
  // the plant.
  PlantRandom random(seed + 7);
  if (random.Chance(20)) model["root"]["cycleTime"] = random.Below(10);
  for (json& station : model["root"]["children"]) {
    station["cycleTime"] = random.Below(50) / 2.0;
    json& operations = station["children"];
    // The size is tested first, so a small station draws no random number here. At least three
    // operations are needed for a split that leaves some on both sides.
    if (operations.size() < 3 || !random.Chance(50)) continue;
    // The 1 added keeps at least one operation directly in the station.
    const size_t keep =
        1 + static_cast<size_t>(random.Below(static_cast<int>(operations.size()) - 1));
    // The "u" at the end of the id is how the test below recognises these sub-systems when it
    // counts them.
    json inner = {{"id", station["id"].get<std::string>() + "u"},
                  {"kind", "system"},
                  {"children", json::array()}};
    // With a cycle time the sub-system becomes a station and takes its work out of the outer one;
    // without, its work still counts in the outer station.
    if (random.Chance(30)) inner["cycleTime"] = random.Below(20) / 2.0;
    for (size_t moved = keep; moved < operations.size(); ++moved) {
      inner["children"].push_back(operations[moved]);
    }
    // The order matters: the operations are copied before they are erased, and the sub-system is
    // appended afterwards, as it would otherwise be erased with them. With five operations and
    // keep at 2, two stay, three move, and the station ends with three children.
    operations.erase(operations.begin() + static_cast<long>(keep), operations.end());
    operations.push_back(inner);
  }
  return model;
}

TEST(StationWork, GeneratedPlantsGetOneFigureFromCheckBalanceAndTheDefinition) {
  // Both counters guard against an empty success: if no plant had overloaded stations or
  // sub-stations, the comparisons would pass without testing those cases.
  int overloaded = 0;
  int subSystems = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const json plant = PlantWithStations(seed);
    const std::string model = Scratch("plant.json");
    WriteFile(model, plant.dump());
    // Computed from the JSON in memory, without the tool's reader or its measuring code, so an
    // error shared by check and balance still shows.
    std::map<std::string, double> expected;
    StationsIn(plant["root"], expected);
    const std::map<std::string, StationFigure> balance = ExpectAgreement(model);
    ASSERT_EQ(balance.size(), expected.size());
    for (const auto& [id, work] : expected) {
      ASSERT_TRUE(balance.count(id)) << id;
      // A tolerance is used because the tool may add the same durations in another order and round
      // differently.
      EXPECT_NEAR(balance.at(id).workContent, work, 1e-9) << id;
      overloaded += balance.at(id).overloaded ? 1 : 0;
      // Only stations appear in the expected map, so a sub-system without a cycle time is not
      // counted here.
      subSystems += id.back() == 'u' ? 1 : 0;
    }
  }
  // The plants hold both kinds of station, and sub-stations.
  EXPECT_GT(overloaded, 20);
  EXPECT_GT(subSystems, 3);
}

}  // namespace
