// What every format says beside the times: the model's name and time unit,
// the rows' names, the model warnings, whether the view was solved, and the
// configurations an object is not built in.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ToolRunner.h"

namespace {

using nlohmann::json;
using ppr_tool_test::ReadFile;
using ppr_tool_test::RunTool;
using ppr_tool_test::Scratch;
using ppr_tool_test::ToolResult;

std::string Model(const std::string& name) { return ppr_test::SourcePath("tests/models/" + name); }

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(ReportLabels, EveryFormatNamesTheModelItsTimeUnitAndItsRows) {
  const std::string arguments =
      "solve " + Model("tool/tool-labelled.json") + " --mode system-zero-wrap";
  const std::string chart = Scratch("chart.svg");
  const ToolResult table = RunTool(arguments + " --svg " + chart);
  ASSERT_EQ(table.status, 0) << table.err;
  EXPECT_EQ(table.out.rfind("pprsolve: \"Wrap line\", system-zero-wrap view, times in min\n", 0),
            0u)
      << table.out;
  const std::string svg = ReadFile(chart);
  // The title names the model and the view; what the view shows under it.
  EXPECT_NE(svg.find(">Wrap line, system-zero-wrap view<title>"), std::string::npos);
  EXPECT_NE(svg.find(">every station on its own clock, work past the cycle folded back</text>"),
            std::string::npos);
  EXPECT_NE(svg.find(">time (min)</text>"), std::string::npos);
  EXPECT_NE(svg.find(">wrapped: past the cycle end, folded back</text>"), std::string::npos);

  const json document = json::parse(RunTool(arguments + " --format json").out);
  EXPECT_EQ(document["model"], "Wrap line");
  EXPECT_EQ(document["timeUnit"], "min");
  EXPECT_EQ(document["solved"], true);
  EXPECT_EQ(document["rows"][3]["name"], "Anneal");
  EXPECT_EQ(document["objects"]["S"]["name"], "Press");
  // The over-cycle warning of the press, as check gives it.
  ASSERT_EQ(document["warnings"].size(), 1u) << document["warnings"].dump();
  EXPECT_EQ(document["warnings"][0]["code"], "over-cycle");
  EXPECT_EQ(document["warnings"][0]["object"], "S");

  // Wrap segments one line each under their row, with its path; the unit on
  // every line so that the header stays plain column names.
  const ToolResult csv = RunTool(arguments + " --format csv");
  EXPECT_NE(csv.out.find("\nR/S/A,4,18,14,,link,P,linked,0,,false,Anneal,,row,true,min,,,FS\n"
                         "R/S/A,4,18,14,,,,,,,,Anneal,span,wrap 1/2,true,min,,,\n"
                         "R/S/A,0,8,8,,,,,,,,Anneal,closing,wrap 2/2,true,min,,,\n"),
            std::string::npos)
      << csv.out;

  // A model without a unit or name of its own: the root's name, no unit.
  const json plain =
      json::parse(RunTool("happy-path " + Model("tool/tool-line.json") + " --format json").out);
  EXPECT_EQ(plain["model"], "Assembly line");
  EXPECT_TRUE(plain["timeUnit"].is_null());
  EXPECT_EQ(plain["warnings"], json::array());
}

TEST(ReportLabels, DriftedPartsAreNamedInTheirKindAndTheChartExplainsTheirMark) {
  const std::string chart = Scratch("chart.svg");
  const ToolResult csv = RunTool("solve " + Model("tool/tool-drift.json") +
                                 " --mode product-flow --format csv --svg " + chart);
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_NE(
      csv.out.find("\nline/s1/op12,6,14,8,0,moved-by-view,,,,,false,op12,whole,row,true,,,,\n"),
      std::string::npos)
      << csv.out;
  const std::string svg = ReadFile(chart);
  // op12 never left s1: the chart marks no drifted part (ChartMarksTest).
  EXPECT_EQ(svg.find("\u00bb"), std::string::npos);
  EXPECT_EQ(svg.find("whole segment"), std::string::npos);
}

// A cycle leaves every time unset: each format says the view is not solved
// and why, once, and nothing draws the unset times.
TEST(ReportLabels, AFailedSolveShowsAsNotSolvedInEveryFormat) {
  const std::string arguments =
      "solve " + Model("shared/scother-zero-circular.json") + " --mode product-flow";
  const std::string why = "circular dependency: S1 -> S2 -> S1";
  const std::string chart = Scratch("chart.svg");

  const ToolResult table = RunTool(arguments + " --svg " + chart);
  EXPECT_EQ(table.status, 1);
  EXPECT_EQ(Count(table.out, why), 1u) << table.out;
  EXPECT_NE(table.out.find("\nnot solved: " + why + "\n"), std::string::npos) << table.out;
  EXPECT_EQ(table.out.find('['), std::string::npos) << "no bars: " << table.out;
  EXPECT_NE(table.out.find("\n  S1        -    -         -"), std::string::npos) << table.out;

  const std::string svg = ReadFile(chart);
  EXPECT_NE(svg.find("(not solved)<title>"), std::string::npos);
  EXPECT_EQ(Count(svg, "S1 -&gt; S2 -&gt; S1"), 1u);
  EXPECT_EQ(svg.find("rx=\"2\""), std::string::npos) << "no bars in the chart";

  const json document = json::parse(RunTool(arguments + " --format json").out);
  EXPECT_EQ(document["solved"], false);
  EXPECT_EQ(document["message"], why);

  const ToolResult csv = RunTool(arguments + " --format csv");
  EXPECT_EQ(csv.status, 1);
  EXPECT_NE(csv.out.find(",row,false,,,,\n"), std::string::npos) << csv.out;
  EXPECT_EQ(csv.out.find(",true,,,,\n"), std::string::npos) << csv.out;
  EXPECT_EQ(Count(csv.err, why), 1u) << csv.err;

  const ToolResult happy = RunTool("happy-path " + Model("shared/happy-cycle.json"));
  EXPECT_EQ(happy.status, 1);
  EXPECT_NE(happy.out.find("\nnot solved: circular dependency: "), std::string::npos) << happy.out;
}

// The times an object holds after a failed solve are not the solve's: no
// format writes them as numbers. JSON gives null, CSV an empty cell, the
// chart neither tooltip times nor an axis scaled to them.
TEST(ReportLabels, AFailedSolveWritesNoNumbers) {
  struct Case {
    std::string arguments;
    // The JSON members that hold the times (each an object of times by
    // key, or an array of rows).
    std::vector<std::string> members;
  };
  const std::string circular = Model("shared/scother-zero-circular.json");
  const std::vector<Case> cases = {
      {"solve " + circular, {"rows", "objects"}},
      {"solve " + circular + " --mode system-zero", {"rows", "objects"}},
      {"solve " + circular + " --mode product-flow", {"rows", "objects"}},
      {"solve " + circular + " --mode system-zero-wrap", {"rows", "objects"}},
      {"configs " + Model("tool/tool-configs-cycle.json"), {"records"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.arguments);
    const bool records = test.arguments.rfind("configs", 0) == 0;
    const json document = json::parse(RunTool(test.arguments + " --format json").out);
    ASSERT_EQ(document["solved"], false);
    size_t times = 0;
    for (const std::string& member : test.members) {
      for (const json& entry : document[member]) {
        if (entry.is_array()) {  // a record: one pair per configuration
          for (const json& pair : entry) {
            EXPECT_EQ(pair, json::array({nullptr, nullptr})) << member;
            ++times;
          }
        } else {
          EXPECT_TRUE(entry["start"].is_null()) << member << ": " << entry;
          EXPECT_TRUE(entry["end"].is_null()) << member << ": " << entry;
          ++times;
        }
      }
    }
    EXPECT_GT(times, 0u);

    const std::string chart = Scratch("chart.svg");
    RunTool(test.arguments + " --svg " + chart);
    const std::string svg = ReadFile(chart);
    const std::string shown = records ? "(A)" : "(a1)";
    EXPECT_NE(svg.find(shown + ": not solved</title>"), std::string::npos) << svg;
    EXPECT_EQ(svg.find(shown + ": 0"), std::string::npos) << svg;
    EXPECT_EQ(svg.find(">0</text>"), std::string::npos) << "no axis ticks: " << svg;

    // Every line after the header: the time cells (start, end and, where
    // there is one, the duration) are empty.
    const ToolResult csv = RunTool(test.arguments + " --format csv");
    std::istringstream lines(csv.out);
    std::string line;
    std::getline(lines, line);
    const std::string emptyTimes = records ? ",,," : ",,,,";
    while (std::getline(lines, line)) {
      const size_t cells = records ? line.find(',', line.find(',') + 1) : line.find(',');
      EXPECT_EQ(line.compare(cells, emptyTimes.size(), emptyTimes), 0) << line;
    }
  }
}

TEST(ReportLabels, ConfigurationsNameTheirColumnsAndMarkWhatTheyDoNotBuild) {
  const std::string model = ppr_test::SourcePath("examples/two-stations.json");
  const std::string chart = Scratch("configs.svg");
  const ToolResult table = RunTool("configs " + model + " --svg " + chart);
  ASSERT_EQ(table.status, 0) << table.err;
  // Rows by name, as in the solve table.
  EXPECT_NE(table.out.find("\nMilk frother         not built    16 - 19"), std::string::npos)
      << table.out;

  const json document = json::parse(RunTool("configs " + model + " --format json").out);
  EXPECT_EQ(document["configurations"], json::parse(R"(["Basic", "Pro"])"));
  EXPECT_EQ(document["absent"], json::parse(R"({"frother": ["Basic"]})"));
  EXPECT_EQ(document["names"]["frother"], "Milk frother");

  // One band per configuration; Basic's band leaves the frother out.
  const std::string svg = ReadFile(chart);
  EXPECT_NE(svg.find(">configuration Basic</text>"), std::string::npos);
  EXPECT_NE(svg.find(">configuration Pro</text>"), std::string::npos);
  EXPECT_EQ(Count(svg, ">Milk frother (Pro only)</text>"), 1u);

  const std::string happyChart = Scratch("happy.svg");
  ASSERT_EQ(RunTool("happy-path " + model + " --svg " + happyChart).status, 0);
  EXPECT_NE(ReadFile(happyChart)
                .find(">Coffee machine line, happy-path view, all configurations<title>"),
            std::string::npos);
}

// With --config, every output names the configuration it shows, so that
// print-outs of two variants tell themselves apart; without it, none does.
TEST(ReportLabels, ConfigNamesTheConfigurationInEveryOutput) {
  const std::string model = ppr_test::SourcePath("examples/assembly-line.json");
  auto firstLine = [](const std::string& text) { return text.substr(0, text.find('\n')); };
  for (const char* configuration : {"Sedan", "Estate"}) {
    SCOPED_TRACE(configuration);
    const std::string config = std::string(" --config ") + configuration;
    const std::string quoted = std::string("configuration \"") + configuration + "\"";
    for (const char* command : {"solve", "happy-path", "configs", "balance"}) {
      SCOPED_TRACE(command);
      const std::string arguments = std::string(command) + " " + model + config;
      const std::string chart = Scratch("chart.svg");
      const ToolResult table = RunTool(arguments + " --svg " + chart);
      ASSERT_EQ(table.status, 0) << table.err;
      EXPECT_NE(firstLine(table.out).find(quoted), std::string::npos) << table.out;
      if (std::string(command) != "configs") {  // its chart's bands name the configurations
        EXPECT_NE(ReadFile(chart).find(std::string("configuration ") + configuration),
                  std::string::npos);
      }
      const json document = json::parse(RunTool(arguments + " --format json").out);
      EXPECT_EQ(document["configuration"], configuration);
      // CSV: a last column, on every line (the configurations' CSV has one
      // per line already).
      const ToolResult csv = RunTool(arguments + " --format csv");
      std::istringstream lines(csv.out);
      std::string line;
      std::getline(lines, line);
      const bool ownColumn = std::string(command) != "configs";
      EXPECT_EQ(Count(line, "configuration"), 1u) << line;
      if (ownColumn) {
        EXPECT_EQ(line.substr(line.rfind(',')), ",configuration") << line;
      }
      while (std::getline(lines, line)) {
        if (ownColumn) {
          EXPECT_EQ(line.substr(line.rfind(',') + 1), configuration) << line;
        } else {
          EXPECT_NE(line.find(std::string(",") + configuration + ","), std::string::npos) << line;
        }
      }
    }
    const ToolResult why = RunTool("why " + model + " final-audit" + config);
    EXPECT_NE(firstLine(why.out).find(quoted), std::string::npos) << why.out;
    const ToolResult tjp = RunTool("solve " + model + " --format tjp" + config);
    EXPECT_NE(firstLine(tjp.out).find(std::string("configuration ") + configuration),
              std::string::npos)
        << tjp.out;
    EXPECT_NE(tjp.out.find(std::string("(configuration ") + configuration + ")\" 2024-01-01"),
              std::string::npos)
        << tjp.out;
  }
  // Without --config, nothing names one.
  for (const char* command : {"solve", "happy-path", "balance"}) {
    const std::string arguments = std::string(command) + " " + model;
    EXPECT_FALSE(json::parse(RunTool(arguments + " --format json").out).contains("configuration"));
    const std::string csv = RunTool(arguments + " --format csv").out;
    EXPECT_EQ(firstLine(csv).find("configuration"), std::string::npos) << firstLine(csv);
    // The table's first line says the view mixes them all.
    EXPECT_EQ(firstLine(RunTool(arguments).out).find("configuration \""), std::string::npos);
  }
}

}  // namespace

namespace {

// What a planner reads without a glossary: warnings one line each with a
// pointer to `check`, none with --quiet; balance judged per variant with
// the labels the other reports carry; each command's help its own.
TEST(ReportLabels, WarningsAreOneLineEachAndBalanceJudgesEachVariant) {
  const std::string model = Model("tool/check-variant-work.json");
  const std::string example = ppr_test::SourcePath("examples/assembly-line.json");
  const ToolResult solve = RunTool("solve " + example);
  ASSERT_EQ(solve.status, 0) << solve.err;
  for (size_t at = 0, next; (next = solve.err.find('\n', at)) != std::string::npos; at = next + 1) {
    EXPECT_LE(next - at, 120u) << solve.err.substr(at, next - at);
  }
  EXPECT_NE(solve.err.find("\n5 warnings: `pprsolve check " + example + "` explains them\n"),
            std::string::npos)
      << solve.err;
  EXPECT_EQ(RunTool("solve " + example + " --quiet").err, "");

  // Every variant fits; only the mix of both, which is never built, would not.
  const json balance = json::parse(RunTool("balance " + model + " --format json").out);
  EXPECT_EQ(balance["timeUnit"].is_null() || balance["timeUnit"].is_string(), true);
  EXPECT_TRUE(balance.contains("model"));
  EXPECT_EQ(balance["warnings"], json::array());
  EXPECT_EQ(balance["configurations"], json::parse(R"(["Basic", "Pro"])"));
  for (const json& station : balance["stations"]) {
    EXPECT_FALSE(station["overloaded"].get<bool>()) << station.dump();
    EXPECT_EQ(station["workByConfiguration"].size(), 2u) << station.dump();
  }
  const std::string table = RunTool("balance " + model).out;
  EXPECT_NE(table.find("WORK Basic  WORK Pro  MIXED"), std::string::npos) << table;
  EXPECT_EQ(table.find("overloaded"), std::string::npos) << table;

  // A command without --mode does not list the modes.
  for (const char* command : {"happy-path", "configs", "balance"}) {
    EXPECT_EQ(RunTool(std::string(command) + " --help").out.find("Modes (--mode)"),
              std::string::npos)
        << command;
  }
  EXPECT_NE(RunTool("solve --help").out.find("Modes (--mode)"), std::string::npos);
}

}  // namespace
