// Every view reads and writes the time set its time type solves: a copy of a
// plant whose type-5 (or type-7) durations are the original's plain ones,
// with other plain durations, shows in that set the rows, segments, kinds,
// links and wraps that the original shows in the plain set.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TestPaths.h"

namespace {

using json = nlohmann::ordered_json;

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Moves every plain duration into `setKey` and gives the plain set and the
// third set durations of their own, so that only the chosen set holds the
// original plant.
void MoveDurations(json& node, const std::string& setKey, const std::string& otherKey) {
  if (node.is_object()) {
    const double duration = node.contains("duration") ? node["duration"].get<double>() : 0.0;
    if (node.contains("id") && node.value("kind", "operation") != "system") {
      node[setKey] = duration;
      node["duration"] = 3.0 * duration + 1.0;
      node[otherKey] = duration + 7.0;
    }
    for (const char* list : {"children", "pathItems"}) {
      if (node.contains(list)) {
        for (json& child : node[list]) MoveDurations(child, setKey, otherKey);
      }
    }
  }
}

// The rows and the engine's message of one solve, as the tool writes them.
json Solve(const std::string& model, const std::string& mode, int timeType,
           const std::string& tag) {
  const std::string out = ppr_test::BinaryPath("tests/timeset-" + tag + ".json");
  const std::string command = ppr_test::BinaryPath("bin/pprsolve") + " solve " + model +
                              " --mode " + mode + " --time-type " + std::to_string(timeType) +
                              " --format json >" + out + " 2>/dev/null";
  const int raw = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(raw)) << command;
  const json document = json::parse(ReadAll(out));
  return json{{"result", document["result"]}, {"rows", document["rows"]}};
}

struct TimeSetCase {
  const char* model;
  const char* mode;
};

void PrintTo(const TimeSetCase& c, std::ostream* out) { *out << c.model << " " << c.mode; }

class TimeSetScenario : public ::testing::TestWithParam<TimeSetCase> {};

TEST_P(TimeSetScenario, TheSolvedSetShowsThePlainPlant) {
  const TimeSetCase& c = GetParam();
  const std::string source = ppr_test::SourcePath(std::string("tests/models/") + c.model);
  const std::string file = std::string(c.model).substr(std::string(c.model).rfind('/') + 1);
  const std::string name = file.substr(0, file.find('.'));
  const json plain = Solve(source, c.mode, 1, name + "-" + c.mode + "-plain");

  for (int timeType : {5, 12, 7, 14}) {
    const bool type5 = timeType == 5 || timeType == 12;
    json document = json::parse(ReadAll(source));
    MoveDurations(document["root"], type5 ? "duration5" : "duration7",
                  type5 ? "duration7" : "duration5");
    const std::string tag = name + "-" + c.mode + "-" + std::to_string(timeType);
    const std::string copy = ppr_test::BinaryPath("tests/timeset-" + tag + ".model.json");
    std::ofstream(copy) << document.dump(1);
    EXPECT_EQ(Solve(copy, c.mode, timeType, tag), plain) << "time type " << timeType;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Views, TimeSetScenario,
    ::testing::Values(TimeSetCase{"scenarios/scpf-three-stations.json", "product-flow"},
                      TimeSetCase{"scenarios/scpf-children-cut.json", "product-flow"},
                      TimeSetCase{"scenarios/scother-zero.json", "system-zero"},
                      TimeSetCase{"scenarios/scother-zero.json", "system-zero-wrap"},
                      TimeSetCase{"scenarios/scother-wrap-bounds.json", "system-zero-wrap"},
                      TimeSetCase{"scenarios/scother-zero.json", "classic"}),
    [](const ::testing::TestParamInfo<TimeSetCase>& info) {
      std::string name = std::string(info.param.model) + "_" + info.param.mode;
      for (char& letter : name) {
        if (!std::isalnum(static_cast<unsigned char>(letter))) letter = '_';
      }
      return name;
    });

}  // namespace
