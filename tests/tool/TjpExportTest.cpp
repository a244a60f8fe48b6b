// The TaskJuggler export, checked by TaskJuggler itself: tj3 schedules the
// exported plan, and every row must start and end where our classic solve
// puts it.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <ctime>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "PlantGenerator.h"
#include "TestPaths.h"
#include "ToolRunner.h"

namespace {

using namespace ppr_tool_test;

// Minutes since 2024-01-01-00:00 of a "YYYY-MM-DD-HH:MM" time.
long long MinutesSincePlanStart(const std::string& text) {
  std::tm time{};
  time.tm_year = std::stoi(text.substr(0, 4)) - 1900;
  time.tm_mon = std::stoi(text.substr(5, 2)) - 1;
  time.tm_mday = std::stoi(text.substr(8, 2));
  time.tm_hour = std::stoi(text.substr(11, 2));
  time.tm_min = std::stoi(text.substr(14, 2));
  std::tm start{};
  start.tm_year = 124;
  start.tm_mday = 1;
  return static_cast<long long>(std::difftime(timegm(&time), timegm(&start))) / 60;
}

// Only the opening quote is tested; the last character is dropped along with it. A lone quote or
// an unquoted field comes back as it is.
std::string Unquoted(const std::string& field) {
  return field.size() >= 2 && field.front() == '"' ? field.substr(1, field.size() - 2) : field;
}

// A plain cut that knows nothing of quoting: a separator inside quotes splits the field too. An
// empty line gives no fields, and a trailing separator adds no empty last field, so "a;b;" gives
// two.
std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream stream(line);
  while (std::getline(stream, field, separator)) fields.push_back(field);
  return fields;
}

bool TaskJugglerInstalled() { return RunCommand("tj3 --version").status == 0; }

#define SKIP_WITHOUT_TASKJUGGLER()                                                      \
  if (!TaskJugglerInstalled())                                                          \
  GTEST_SKIP() << "tj3 is not installed, so TaskJuggler cannot check the export (bash " \
                  "scripts/deps.sh installs it)"

// The tj3 id a row's display path becomes: ids joined by dots, every other
// character than letters, digits and '_' as '_'.
std::string TaskPath(const nlohmann::json& path) {
  std::string joined;
  for (const auto& id : path) {
    if (!joined.empty()) joined += '.';
    for (char character : id.get<std::string>()) {
      const bool plain = std::isalnum(static_cast<unsigned char>(character)) || character == '_';
      joined += plain ? character : '_';
    }
  }
  return joined;
}

struct Minutes {
  long long start = 0;
  long long end = 0;
};

// Lets tj3 schedule `project` and gives its times by task id.
std::map<std::string, Minutes> ScheduleWithTaskJuggler(const std::string& project) {
  const std::string file = Scratch("plan.tjp");
  WriteFile(file, project +
                      "taskreport \"times\" {\n  formats csv\n  columns id, start, end\n"
                      "  timeformat \"%Y-%m-%d-%H:%M\"\n}\n");
  const std::string directory = Scratch("tj3");
  ToolResult scheduled = RunCommand("rm -rf " + directory + " && mkdir -p " + directory +
                                    " && tj3 --silent --no-color -o " + directory + " " + file);
  EXPECT_EQ(scheduled.status, 0) << "tj3 refused the plan:\n" << scheduled.out << scheduled.err;
  std::map<std::string, Minutes> times;
  std::istringstream report(ReadFile(directory + "/times.csv"));
  std::string line;
  std::getline(report, line);  // header
  while (std::getline(report, line)) {
    const std::vector<std::string> fields = Split(line, ';');
    if (fields.size() != 3) continue;
    times[Unquoted(fields[0])] = {MinutesSincePlanStart(Unquoted(fields[1])),
                                  MinutesSincePlanStart(Unquoted(fields[2]))};
  }
  return times;
}

// The grid point of the plan (5 minutes) nearest to `units` model units.
long long GridPoint(double units, double minutesPerUnit) {
  return std::llround(units * minutesPerUnit / 5.0) * 5;
}

// Exports `modelPath` (with `arguments`), lets tj3 schedule it and checks
// that every row of our JSON starts and ends on the grid point of its
// times there. The export must have left nothing out.
void ExpectSameTimes(const std::string& modelPath, const std::string& arguments = "") {
  ToolResult solved = RunTool("solve " + modelPath + " --format json " + arguments);
  ASSERT_EQ(solved.status, 0) << solved.err;
  const nlohmann::json ours = nlohmann::json::parse(solved.out);
  const std::string unit = ours["timeUnit"].is_null() ? "" : ours["timeUnit"].get<std::string>();
  const double minutesPerUnit = unit == "s" ? 1.0 / 60.0 : unit == "min" ? 1.0 : 60.0;
  ToolResult exported = RunTool("solve " + modelPath + " --format tjp " + arguments);
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.err.find("not scheduled"), std::string::npos) << exported.err;
  const std::map<std::string, Minutes> theirs = ScheduleWithTaskJuggler(exported.out);
  ASSERT_FALSE(ours["rows"].empty());
  for (const auto& row : ours["rows"]) {
    const std::string id = TaskPath(row["path"]);
    auto found = theirs.find(id);
    ASSERT_NE(found, theirs.end()) << id << " is missing from the tj3 schedule";
    EXPECT_EQ(found->second.start, GridPoint(row["start"].get<double>(), minutesPerUnit))
        << id << " start " << row["start"] << " " << unit;
    EXPECT_EQ(found->second.end, GridPoint(row["end"].get<double>(), minutesPerUnit))
        << id << " end " << row["end"] << " " << unit;
  }
}

// The parameter is the generator's seed. It is part of the test's name, and therefore of its
// Scratch paths, so each seed keeps its own plant.json and plan.tjp.
class TjpGeneratedPlant : public ::testing::TestWithParam<int> {};

TEST_P(TjpGeneratedPlant, TaskJugglerSchedulesEveryRowAsWeDo) {
  SKIP_WITHOUT_TASKJUGGLER();
  const GeneratedPlant plant = GeneratePlant(static_cast<uint64_t>(GetParam()));
  const std::string modelPath = Scratch("plant.json");
  WriteFile(modelPath, plant.model.dump(1));
  ExpectSameTimes(modelPath);
}

// Range leaves out its end, so the seeds are 1 to 24.
INSTANTIATE_TEST_SUITE_P(Seeds, TjpGeneratedPlant, ::testing::Range(1, 25));

TEST(TjpExport, TaskJugglerSchedulesTheExamplesAsWeDo) {
  SKIP_WITHOUT_TASKJUGGLER();
  for (const char* example : {"assembly-line", "coffee-machine", "two-stations"}) {
    SCOPED_TRACE(example);
    ExpectSameTimes(ppr_test::SourcePath("examples/" + std::string(example) + ".json"));
  }
}

// Cycle-time constraints, start-to-start links from a parent and from a
// grandparent, both relations from one container, an end-together link
// into an operation: each is a dependency now, and each holds a row.
TEST(TjpExport, TaskJugglerKeepsEveryConstraintItCanExpress) {
  SKIP_WITHOUT_TASKJUGGLER();
  const std::string model = ppr_test::SourcePath("tests/models/tool/tjp-container-links.json");
  ExpectSameTimes(model);
  ToolResult exported = RunTool("solve " + model + " --format tjp");
  EXPECT_EQ(exported.err.find("pprsolve: warning"), std::string::npos) << exported.err;
  for (const char* dependency :
       {"depends R.S.a { onstart gapduration 180min }",    // c: the cycle time after a
        "depends R.S { gapduration 60min }",               // t1: 1 after S ends
        "depends R.S._start { gapduration 480min }",       // t1: 8 after S starts
        "depends R.T._start { gapduration 120min }",       // t2: 2 after its parent starts
        "depends R._start { gapduration 660min }",         // t3: 11 after R starts
        "depends R.S.b { onstart gapduration 60min }"}) {  // e: ends with b
    EXPECT_NE(exported.out.find(dependency), std::string::npos) << dependency << "\n"
                                                                << exported.out;
  }
}

// The model's time unit is the plan's: a minute is a minute, and what is
// off the 5-minute grid lands on the grid point of its time, with a warning.
TEST(TjpExport, KeepsTheModelsTimeUnit) {
  SKIP_WITHOUT_TASKJUGGLER();
  const std::string model = ppr_test::SourcePath("tests/models/tool/tjp-minutes.json");
  ExpectSameTimes(model);
  ToolResult exported = RunTool("solve " + model + " --format tjp");
  EXPECT_NE(exported.out.find("the model's timeUnit is min; one model time unit is one minute"),
            std::string::npos)
      << exported.out;
  EXPECT_NE(exported.err.find("'c': the duration of 3 is not a whole number of 5-minute steps"),
            std::string::npos)
      << exported.err;
  const std::map<std::string, Minutes> theirs = ScheduleWithTaskJuggler(exported.out);
  EXPECT_EQ(theirs.at("M.d").start, 45);
  EXPECT_EQ(theirs.at("M.d").end, 55);
  EXPECT_EQ(theirs.at("M").end, 55);
}

// Random plants of pprgen in every time unit, with every link family that
// TaskJuggler can express, a quarter of the links from systems (ancestors
// and containers) and a root cycle time.
TEST(TjpExport, TaskJugglerSchedulesGeneratedPlantsInEveryUnitAsWeDo) {
  SKIP_WITHOUT_TASKJUGGLER();
  const std::string families =
      "linked,other,extra,extraB,linkedA,otherA,otherValue,linkedB,"
      "otherB,start,cycle";
  for (int seed = 1; seed <= 4; ++seed) {
    const std::string raw = Scratch("raw.json");
    ToolResult generated =
        RunCommand(ppr_test::BinaryPath("bin/pprgen") + " plain --systems 3 --operations 6" +
                   " --links 3 --system-links 1 --families " + families + " --seed " +
                   std::to_string(seed) + " --out " + raw);
    ASSERT_EQ(generated.status, 0) << generated.err;
    nlohmann::json plant = nlohmann::json::parse(ReadFile(raw));
    plant["root"]["cycleTime"] = 4;
    for (const char* unit : {"h", "min", "s"}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", unit " + unit);
      plant["timeUnit"] = unit;
      const std::string modelPath = Scratch("plant.json");
      WriteFile(modelPath, plant.dump(1));
      ExpectSameTimes(modelPath);
    }
  }
}

// A plan longer than TaskJuggler can hold is refused before anything is
// written, naming the row (a fuzzer found the float-to-integer overflow).
TEST(TjpExport, RefusesAPlanPastTheLongestHorizon) {
  const std::string model = ppr_test::SourcePath("tests/models/tool/tjp-huge-duration.json");
  ToolResult run = RunTool("solve " + model + " --format tjp");
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.err.find("row \"Long weld\" (A)"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("past the 1000000 hours"), std::string::npos) << run.err;
  EXPECT_TRUE(run.out.empty());
}

}  // namespace

namespace {

TEST(TjpExport, LinksWithoutExactFormAreCommentsAndWarnings) {
  const std::string model = ppr_test::SourcePath("tests/models/tool/tjp-no-exact-form.json");
  ToolResult exported = RunTool("solve " + model + " --format tjp --start 2025-03-02-06:30");
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_NE(exported.out.find("2025-03-02-06:30"), std::string::npos);
  EXPECT_NE(exported.out.find("the model gives no timeUnit; one model time unit is one hour"),
            std::string::npos);
  // Each constraint left out is named by a warning and a comment.
  for (const char* expected :
       {"'N' after 'P' (start-to-start link (linkedB) from 'P', lag -1): a negative "
        "start-to-start lag (-1)",
        "'K': end together link (end) from 'P' (the two end together): a row with children",
        "'F' after 'K' (finish-to-start link (linkedA) from 'K', lag -1): a negative "
        "finish-to-start lag from a row with children"}) {
    EXPECT_NE(exported.err.find(std::string("warning: ") + expected), std::string::npos)
        << expected << "\n"
        << exported.err;
    EXPECT_NE(exported.out.find(std::string("# ") + expected), std::string::npos) << expected;
  }
  EXPECT_NE(exported.err.find("warning: 'G': the duration of 0.01 is not a whole number of "
                              "5-minute steps"),
            std::string::npos)
      << exported.err;
  // What has another exact form is written in it, without a warning.
  EXPECT_EQ(exported.err.find("'E':"), std::string::npos) << exported.err;
  EXPECT_EQ(exported.err.find("'C':"), std::string::npos) << exported.err;
  EXPECT_NE(exported.out.find("depends R.P { onstart gapduration 180min }"), std::string::npos);
  EXPECT_NE(exported.out.find("depends R.P { onstart gapduration 600min }"), std::string::npos);
  // The file stays a project that tj3 schedules.
  if (!TaskJugglerInstalled()) return;
  const std::string project = Scratch("plan.tjp");
  WriteFile(project, exported.out);
  ToolResult scheduled =
      RunCommand("cd " + ppr_test::BinaryPath("tests") + " && tj3 --silent --no-color " + project);
  EXPECT_EQ(scheduled.status, 0) << scheduled.err;
}

TEST(TjpExport, EveryStartThatTaskJugglerTakesIsTaken) {
  const std::string model = ppr_test::SourcePath("tests/models/tool/tool-line.json");
  for (const char* start : {"1970-01-01", "1970-01-01-00:05", "2035-12-31-23:55"}) {
    ToolResult exported = RunTool("solve " + model + " --format tjp --start " + start);
    ASSERT_EQ(exported.status, 0) << start << ": " << exported.err;
    const std::string project = Scratch("start.tjp");
    WriteFile(project, exported.out);
    ToolResult scheduled = RunCommand("cd " + ppr_test::BinaryPath("tests") +
                                      " && tj3 --silent --no-color " + project);
    EXPECT_EQ(scheduled.status, 0) << start << ": " << scheduled.err;
  }
}

// A failed solve has no times to export: no project is written, and the
// reason goes to stderr (exit status 1, as for every failed solve).
TEST(TjpExport, AFailedSolveWritesNoProject) {
  const std::string model = ppr_test::SourcePath("tests/models/tool/tool-configs-cycle.json");
  for (const char* format : {"tjp", "mspdi"}) {
    ToolResult run = RunTool("solve " + model + " --format " + format);
    EXPECT_EQ(run.status, 1) << format;
    EXPECT_EQ(run.out, "") << format;
    EXPECT_NE(run.err.find("circular dependency: A -> B -> A"), std::string::npos) << run.err;
  }
}

TEST(TjpExport, RefusesOtherViewsAndBadStarts) {
  const std::string model = ppr_test::SourcePath("tests/models/tool/tjp-no-exact-form.json");
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"--mode product-flow", "--format tjp writes the classic view"},
      {"--mode system-zero", "--format tjp writes the classic view"},
      {"--start 2025-13-01", "--start \"2025-13-01\" is not a date"},
      {"--start 2025-02-30", "is not a date"},
      {"--start tomorrow", "is not a date"},
      {"--start 2025-01-01-10:03", "is not a date"},
      // The years TaskJuggler takes, which the message gives.
      {"--start 1969-12-31-23:55",
       "--start \"1969-12-31-23:55\" is not a date that TaskJuggler takes (YYYY-MM-DD or "
       "YYYY-MM-DD-HH:MM, UTC, from 1970-01-01 to 2035-12-31-23:55, minutes a multiple of 5)"},
      {"--start 2036-01-01", "from 1970-01-01 to 2035-12-31-23:55"},
  };
  for (const auto& refused : cases) {
    ToolResult run = RunTool("solve " + model + " --format tjp " + refused.arguments);
    EXPECT_EQ(run.status, 2) << refused.arguments;
    EXPECT_NE(run.err.find(refused.message), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << refused.arguments;
  }
}

}  // namespace
