// What set each row's start, as the tool shows it: every row of every view
// of the example plant is explained, and `why` prints chains that can be
// checked by hand.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "ToolRunner.h"

namespace {

using namespace ppr_tool_test;
using nlohmann::json;

std::string Example() { return ppr_test::SourcePath("examples/assembly-line.json"); }
std::string Model(const std::string& name) { return ppr_test::SourcePath("tests/models/" + name); }

TEST(Explanation, EveryRowOfEveryViewOfTheExampleIsExplained) {
  for (const char* mode : {"classic", "system-zero", "system-zero-wrap", "product-flow"}) {
    SCOPED_TRACE(mode);
    ToolResult run = RunTool("solve " + Example() + " --mode " + mode + " --format json");
    ASSERT_EQ(run.status, 0) << run.err;
    const json document = json::parse(run.out);
    size_t moved = 0;
    for (const json& row : document["rows"]) {
      ASSERT_TRUE(row["drivenBy"].is_object()) << row.dump();
      const std::string kind = row["drivenBy"]["kind"];
      EXPECT_FALSE(kind.empty()) << row["object"];
      if (kind == "moved-by-view") {
        ++moved;
        EXPECT_TRUE(row["slack"].is_null()) << row["object"];
        EXPECT_FALSE(row["critical"].get<bool>()) << row["object"];
      } else if (std::string(mode) == "classic" || row["path"].size() == 1) {
        EXPECT_GE(row["slack"].get<double>(), 0.0) << row["object"];
      } else {
        // The paced views show no slack but the root's (docs/explain.md).
        EXPECT_TRUE(row["slack"].is_null()) << row["object"];
      }
      // What a row names as its driver is an object of the model.
      if (row["drivenBy"]["from"].is_string()) {
        EXPECT_NE(document["objects"].find(row["drivenBy"]["from"].get<std::string>()),
                  document["objects"].end())
            << row.dump();
      }
    }
    // Only the product-flow view re-times rows after its solve here: its
    // segments and the systems around them.
    if (std::string(mode) == "product-flow") {
      EXPECT_GE(moved, 10u);
    } else {
      EXPECT_EQ(moved, 0u);
    }
  }
}

TEST(Explanation, ProductFlowRowsNameTheirDriftingConstraintAndTheMovedOnes) {
  ToolResult run = RunTool("solve " + Example() + " --mode product-flow --format csv");
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* line :
       {"plant/body-shop/st-paint/paint-pretreat,66,75,9,,drifting,weld-check,,0,,false,",
        "plant/body-shop/st-paint/weld-check,60,66,6,3,moved-by-view,,,,,false,",
        "plant/body-shop/st-paint/paint-ecoat,75,86,11,,link,paint-pretreat,linked,0,,false,",
        "plant/body-shop,0,115,115,,moved-by-view,,,,,false,"}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line << run.out;
  }
}

TEST(Explanation, WhyPrintsTheChainBackToTimeZero) {
  const struct {
    std::string arguments;
    std::vector<std::string> lines;
  } cases[] = {
      {"why " + Example() + " trim-harness --mode product-flow",
       {"why trim-harness starts when it does, product-flow view:",
        "  1. 'Wiring harness' starts at 127: drifting constraint after 'Oven curing' in Paint "
        "booth, drifted whole into Trim line, which ends at 127",
        "  2. 'Oven curing' starts at 117: finish-to-start link (FS +2, family linkedA) after 'Top "
        "coat' "
        "in Paint booth, which ends at 115"}},
      {"why " + Example() + " paint-pretreat --mode product-flow",
       {"why paint-pretreat starts when it does, product-flow view:",
        "  1. 'Pretreatment and phosphating' starts at 66: drifting constraint after the tail of "
        "'Weld inspection' in Paint booth, which ends at 66",
        "  2. 'Weld inspection' starts at 59: finish-to-start link (FS, family linked) after 'Roof "
        "framing' "
        "in Body welding, which ends at 59"}},
      {"why " + Example() + " final-water",
       {"why final-water starts when it does, classic view:",
        "  1. 'Water test' starts at 253: start-to-start link (SS, family start) after the start "
        "of 'Road "
        "test' in Final inspection, which starts at 253"}},
      {"why " + Model("shared/scother-classic-cycle.json") + " B",
       {"why B starts when it does, classic view:",
        "  1. 'B' starts at 15: cycle-time constraint, one cycle (10) after the start of 'A' in "
        "S, which starts at 5",
        "  2. 'A' starts at 5: finish-to-start link (FS, family linked) after 'P' in S, which ends "
        "at 5",
        "  3. 'P' starts at 0: it starts with 'S', which starts at 0",
        "  4. 'S' starts at 0: it starts with 'R', which starts at 0",
        "  5. 'R' starts at 0: nothing holds it, so it starts at time zero"}},
      // End-together links move a container as a whole: a system ends
      // with its predecessor, and a composite operation starts its content's
      // length before its predecessor's end even when a child held from
      // outside ends later.
      {"why " + Model("tool/end-together-containers.json") + " S",
       {"why S starts when it does, classic view:",
        "  1. 'S' starts at 1: finish-to-finish link (FF, family end) with 'a' in R, which ends at "
        "5; it ends "
        "with it at 5"}},
      {"why " + Model("tool/end-together-containers.json") + " C",
       {"why C starts when it does, classic view:",
        "  1. 'C' starts at 3: finish-to-finish link (FF, family end) with 'b' in R, which ends at "
        "6; it starts "
        "its length (3) before that, and ends later, at 10: part of its content waits for "
        "something outside it"}},
      {"why " + Model("tool/tjp-no-exact-form.json") + " E",
       {"why E starts when it does, classic view:",
        "  1. 'E' starts at 3: finish-to-finish link (FF, family end) with 'P' in Line \"A\", "
        "which ends at 5; it "
        "ends with it at 5"}},
  };
  for (const auto& example : cases) {
    ToolResult run = RunTool(example.arguments);
    ASSERT_EQ(run.status, 0) << example.arguments << "\n" << run.err;
    std::string expected;
    for (const std::string& line : example.lines) expected += line + "\n";
    EXPECT_EQ(run.out.substr(0, expected.size()), expected) << run.out;
  }
  // Every chain ends at time zero.
  ToolResult full = RunTool("why " + Example() + " final-audit --mode product-flow");
  EXPECT_NE(full.out.find("'Car assembly plant' starts at 0: nothing holds it, so it starts at "
                          "time zero\n"),
            std::string::npos)
      << full.out;
}

// In the system-zero views, p's system is moved back to 0 after the solve,
// while q and r, in a system the views leave in place, are held by p's
// solved end and start: the driver columns, the JSON and `why` say that p
// was moved and which of its solved times counted.
TEST(Explanation, SystemZeroRowsSayWhenTheirDriverWasMoved) {
  const std::string model = Model("tool/system-zero-moved-driver.json");
  for (const char* mode : {"system-zero", "system-zero-wrap"}) {
    SCOPED_TRACE(mode);
    ToolResult table = RunTool("solve " + model + " --mode " + mode);
    ASSERT_EQ(table.status, 0) << table.err;
    // The paced views show no slack but the root's.
    for (const char* line : {"FS after \"p\" (moved; solved end 8)        -",
                             "SS after \"p\" (moved; solved start 5)      -"}) {
      EXPECT_NE(table.out.find(line), std::string::npos) << line << "\n" << table.out;
    }

    ToolResult run = RunTool("solve " + model + " --mode " + mode + " --format json");
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<std::string, json> drivers;
    const json document = json::parse(run.out);
    for (const json& row : document["rows"]) drivers[row["object"]] = row["drivenBy"];
    EXPECT_EQ(drivers["q"]["fromMoved"], json::parse(R"({"point": "end", "solved": 8.0,
                                                          "shown": 3.0})"));
    EXPECT_EQ(drivers["r"]["fromMoved"], json::parse(R"({"point": "start", "solved": 5.0,
                                                          "shown": 0.0})"));
    // A driver shown at its solved times gets no note.
    EXPECT_EQ(drivers["Y3"].count("fromMoved"), 0u);
    EXPECT_EQ(drivers["o1"].count("fromMoved"), 0u);

    // The CSV's driver columns say the same: the moved driver's point and
    // solved time, empty for the others.
    ToolResult csv = RunTool("solve " + model + " --mode " + mode + " --format csv");
    ASSERT_EQ(csv.status, 0) << csv.err;
    // (The paced views show no slack but the root's.)
    for (const char* line :
         {"critical,name,kindName,line,solved,timeUnit,fromMoved,fromSolved,linkType\n",
          "\nR/Y3/q,8,10,2,,link,p,linked,0,,false,q,,row,true,,end,8,FS\n",
          "\nR/Y3/r,5,6,1,,link,p,start,0,,false,r,,row,true,,start,5,SS\n",
          "\nR/Y1/o1,0,5,5,,parent-start,Y1,,,,false,o1,,row,true,,,,\n"}) {
      EXPECT_NE(csv.out.find(line), std::string::npos) << line << csv.out;
    }

    ToolResult why = RunTool("why " + model + " q --mode " + mode);
    ASSERT_EQ(why.status, 0) << why.err;
    const std::string view = mode;
    EXPECT_EQ(why.out,
              "why q starts when it does, " + view +
                  " view:\n"
                  "  1. 'q' starts at 8: finish-to-start link (FS, family linked) after 'p' in Y2, "
                  "which ends "
                  "at 8 in the solve (the view then moved it to end at 3)\n"
                  "  2. 'p' starts at 5 in the solve (the view moved it: shown from 0 to 3): it "
                  "starts with 'Y2', which starts at 5 in the solve (the view then moved it to "
                  "start at 0)\n"
                  "  3. 'Y2' starts at 5 in the solve (the view moved it: shown from 0 to 3): "
                  "finish-to-start link (FS, family other) after 'Y1' in R, which ends at 5\n"
                  "  4. 'Y1' starts at 0: it starts with 'R', which starts at 0\n"
                  "  5. 'R' starts at 0: nothing holds it, so it starts at time zero\n");
  }
}

TEST(Explanation, WhyRefusesAnUnknownObjectAndSaysWhenTheSolveFailed) {
  ToolResult unknown = RunTool("why " + Example() + " no-such-object");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(
      unknown.err.find("\"no-such-object\" has no row in the classic view: `why` takes the id"),
      std::string::npos)
      << unknown.err;
  // A row's name, as the table shows it, does as well as its id.
  ToolResult byName = RunTool("why " + Example() + " 'Quality audit'");
  EXPECT_EQ(byName.status, 0) << byName.err;
  EXPECT_EQ(byName.out.rfind("why \"Quality audit\" (final-audit) starts when it does, classic "
                             "view:\n  1. 'Quality audit' starts at ",
                             0),
            0u)
      << byName.out;
  ToolResult failed = RunTool("why " + Model("shared/classic-circular.json") + " A");
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.out.find("the classic solve failed"), std::string::npos) << failed.out;
  ToolResult json = RunTool("solve " + Model("shared/classic-circular.json") + " --format json");
  EXPECT_EQ(json.status, 1);
  EXPECT_NE(json.out.find("\"drivenBy\": null"), std::string::npos);
}

}  // namespace

namespace {

// Matches may overlap, because the search resumes one character after each hit: "aa" is counted
// twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(Explanation, ChartsOutlineTheCriticalRowsDrawCycleWindowsAndLinks) {
  const std::string chart = Scratch("chart.svg");
  ToolResult classic = RunTool("solve " + Example() + " --format json --links --svg " + chart);
  ASSERT_EQ(classic.status, 0) << classic.err;
  const json document = json::parse(classic.out);
  size_t critical = 0;
  for (const json& row : document["rows"]) critical += row["critical"].get<bool>() ? 1 : 0;
  std::string svg = ReadFile(chart);
  // One red outline per critical row, and one in the legend.
  EXPECT_EQ(Count(svg, "stroke=\"#d62828\" stroke-width=\"2\" rx=\"3\""), critical);
  EXPECT_NE(svg.find("critical: no slack"), std::string::npos);
  // Every link of the model an arrow; Oven curing's link named by its kind
  // and lag beside its arrow, its predecessor by name in the tooltip.
  EXPECT_EQ(Count(svg, "marker-end=\"url(#arrow)\"><title>"),
            Count(ReadFile(Example()), "\"from\""));
  EXPECT_NE(svg.find("<title>Oven curing: FS +2 after &quot;Top coat&quot; (family "
                     "linkedA)</title>"),
            std::string::npos);
  EXPECT_NE(svg.find(">FS +2</text>"), std::string::npos);
  EXPECT_NE(svg.find(">SS</text>"), std::string::npos);  // Water test with Road test
  // The classic view does not place stations on cycles.
  EXPECT_EQ(svg.find("cycle window"), std::string::npos);

  for (const char* mode : {"product-flow", "system-zero"}) {
    ToolResult run = RunTool("solve " + Example() + " --mode " + mode + " --svg " + chart);
    ASSERT_EQ(run.status, 0) << run.err;
    svg = ReadFile(chart);
    EXPECT_EQ(Count(svg, "<title>cycle window of "), 5u) << mode;
    EXPECT_EQ(svg.find("url(#arrow)\"><title>"), std::string::npos) << "no arrows without --links";
    const std::string paint = std::string(mode) == "product-flow" ? "60 - 115" : "0 - 55";
    EXPECT_NE(svg.find("cycle window of Paint booth: " + paint + " (cycle time 55)"),
              std::string::npos)
        << mode;
  }
}

}  // namespace
