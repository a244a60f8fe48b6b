// The TaskJuggler export, checked by TaskJuggler itself: tj3 schedules the
// exported plan, and every row must start and end where our classic solve
// puts it.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "PlantGenerator.h"
#include "TestPaths.h"
#include "ToolRunner.h"

namespace {

using namespace ppr_tool_test;

// Hours since 2024-01-01-00:00 of a "YYYY-MM-DD-HH:MM" time.
double HoursSincePlanStart(const std::string& text) {
  std::tm time{};
  time.tm_year = std::stoi(text.substr(0, 4)) - 1900;
  time.tm_mon = std::stoi(text.substr(5, 2)) - 1;
  time.tm_mday = std::stoi(text.substr(8, 2));
  time.tm_hour = std::stoi(text.substr(11, 2));
  time.tm_min = std::stoi(text.substr(14, 2));
  std::tm start{};
  start.tm_year = 124;
  start.tm_mday = 1;
  return std::difftime(timegm(&time), timegm(&start)) / 3600.0;
}

std::string Unquoted(const std::string& field) {
  return field.size() >= 2 && field.front() == '"' ? field.substr(1, field.size() - 2) : field;
}

std::vector<std::string> Split(const std::string& line, char separator) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream stream(line);
  while (std::getline(stream, field, separator)) fields.push_back(field);
  return fields;
}

// The tj3 id a row path becomes: ids joined by dots, '-' as '_'.
std::string TaskPath(const std::string& slashPath) {
  std::string path = slashPath;
  for (char& character : path) {
    if (character == '/') character = '.';
    if (character == '-') character = '_';
  }
  return path;
}

struct Times {
  double start = 0.0;
  double end = 0.0;
};

// Exports `modelPath`, lets tj3 schedule it and gives tj3's times by task id.
std::map<std::string, Times> ScheduleWithTaskJuggler(const std::string& modelPath) {
  ToolResult exported = RunTool("solve " + modelPath + " --format tjp");
  EXPECT_EQ(exported.status, 0) << exported.err;
  const std::string project = Scratch("plan.tjp");
  WriteFile(project, exported.out +
                         "taskreport \"times\" {\n  formats csv\n  columns id, start, end\n"
                         "  timeformat \"%Y-%m-%d-%H:%M\"\n}\n");
  const std::string directory = Scratch("tj3");
  ToolResult scheduled = RunCommand("mkdir -p " + directory + " && tj3 --silent --no-color -o " +
                                    directory + " " + project);
  EXPECT_EQ(scheduled.status, 0) << "tj3 refused the plan (is tj3 installed? scripts/deps.sh "
                                    "installs it):\n"
                                 << scheduled.out << scheduled.err;
  std::map<std::string, Times> times;
  std::istringstream report(ReadFile(directory + "/times.csv"));
  std::string line;
  std::getline(report, line);  // header
  while (std::getline(report, line)) {
    const std::vector<std::string> fields = Split(line, ';');
    if (fields.size() != 3) continue;
    times[Unquoted(fields[0])] = {HoursSincePlanStart(Unquoted(fields[1])),
                                  HoursSincePlanStart(Unquoted(fields[2]))};
  }
  return times;
}

// Our classic times by tj3 task id.
std::map<std::string, Times> SolveClassic(const std::string& modelPath) {
  ToolResult solved = RunTool("solve " + modelPath + " --format csv");
  EXPECT_EQ(solved.status, 0) << solved.err;
  std::map<std::string, Times> times;
  std::istringstream csv(solved.out);
  std::string line;
  std::getline(csv, line);
  while (std::getline(csv, line)) {
    const std::vector<std::string> fields = Split(line, ',');
    times[TaskPath(fields.at(0))] = {std::stod(fields.at(1)), std::stod(fields.at(2))};
  }
  return times;
}

void ExpectSameTimes(const std::string& modelPath) {
  const std::map<std::string, Times> ours = SolveClassic(modelPath);
  const std::map<std::string, Times> theirs = ScheduleWithTaskJuggler(modelPath);
  ASSERT_FALSE(ours.empty());
  for (const auto& [id, times] : ours) {
    auto found = theirs.find(id);
    ASSERT_NE(found, theirs.end()) << id << " is missing from the tj3 schedule";
    EXPECT_NEAR(found->second.start, times.start, 1e-9) << id << " start";
    EXPECT_NEAR(found->second.end, times.end, 1e-9) << id << " end";
  }
}

class TjpGeneratedPlant : public ::testing::TestWithParam<int> {};

TEST_P(TjpGeneratedPlant, TaskJugglerSchedulesEveryRowAsWeDo) {
  const GeneratedPlant plant = GeneratePlant(static_cast<uint64_t>(GetParam()));
  const std::string modelPath = Scratch("plant.json");
  WriteFile(modelPath, plant.model.dump(1));
  ExpectSameTimes(modelPath);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TjpGeneratedPlant, ::testing::Range(1, 25));

TEST(TjpExport, TaskJugglerSchedulesTheExamplePlantAsWeDo) {
  ExpectSameTimes(ppr_test::SourcePath("examples/assembly-line.json"));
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
  EXPECT_NE(exported.out.find("one model time unit is one hour"), std::string::npos);
  for (const char* expected :
       {"warning: 'E': end together link (end) from 'P'",
        "warning: 'C': cycle link (cycle) from 'P': cycle-time constraint (starts at least 10",
        "warning: 'N' after 'P': a negative start-to-start lag (-1)",
        "warning: 'G': the duration of 0.01 is not a whole number of 5-minute steps"}) {
    EXPECT_NE(exported.err.find(expected), std::string::npos) << expected << "\n" << exported.err;
  }
  // Each appears as a comment too, and none as a dependency on P.
  EXPECT_NE(exported.out.find("# 'E': end together link"), std::string::npos);
  EXPECT_EQ(exported.out.find("depends R.P"), std::string::npos);
  // The file stays a project that tj3 schedules.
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
