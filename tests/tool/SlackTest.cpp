// Slack and driving constraints of the classic view against a brute-force
// reference: on small generated plants, delaying one activity by its slack
// must leave the view's end where it was, and delaying it by a little more
// must move it.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "PlantGenerator.h"
#include "ToolRunner.h"

namespace {

using namespace ppr_tool_test;
using nlohmann::json;

json SolveJson(const json& model, const std::string& name) {
  const std::string path = Scratch(name + ".json");
  WriteFile(path, model.dump());
  ToolResult run = RunTool("solve " + path + " --format json");
  EXPECT_EQ(run.status, 0) << run.err;
  return json::parse(run.out);
}

json* FindObject(json& object, const std::string& id) {
  if (object["id"] == id) return &object;
  if (!object.contains("children")) return nullptr;
  for (json& child : object["children"]) {
    if (json* found = FindObject(child, id)) return found;
  }
  return nullptr;
}

// The plant with `id` held back: a new first operation of the root, as long
// as `until`, that `id` must follow.
json Delayed(const json& model, const std::string& id, double until) {
  json delayed = model;
  json* target = FindObject(delayed["root"], id);
  EXPECT_NE(target, nullptr) << id;
  if (target == nullptr) return delayed;
  (*target)["links"].push_back({{"from", "hold"}});
  json hold = json::object();
  hold["id"] = "hold";
  hold["duration"] = until;
  delayed["root"]["children"].insert(delayed["root"]["children"].begin(), hold);
  return delayed;
}

double RootEnd(const json& document) { return document["rows"][0]["end"].get<double>(); }

class ClassicSlack : public ::testing::TestWithParam<int> {};

TEST_P(ClassicSlack, DelayingByTheSlackKeepsTheEndAndByMoreMovesIt) {
  const GeneratedPlant plant = GeneratePlant(static_cast<uint64_t>(GetParam()) + 100);
  const json solved = SolveJson(plant.model, "plant");
  const double end = RootEnd(solved);
  const json& rows = solved["rows"];
  ASSERT_GT(rows.size(), 3u);
  // Every row is explained and none has a negative slack; the root is critical.
  for (const json& row : rows) {
    ASSERT_TRUE(row["drivenBy"].is_object()) << row.dump();
    ASSERT_TRUE(row["slack"].is_number()) << row.dump();
    EXPECT_GE(row["slack"].get<double>(), 0.0) << row["object"];
    EXPECT_EQ(row["critical"].get<bool>(), row["slack"].get<double>() == 0.0) << row["object"];
  }
  EXPECT_TRUE(rows[0]["critical"].get<bool>());

  // Four rows below the root, spread over the plant.
  for (size_t pick = 1; pick <= 4; ++pick) {
    const json& row = rows[pick * (rows.size() - 1) / 4];
    const std::string id = row["object"];
    const double start = row["start"].get<double>();
    const double slack = row["slack"].get<double>();
    SCOPED_TRACE(id + " starts at " + std::to_string(start) + " with slack " +
                 std::to_string(slack));
    EXPECT_EQ(RootEnd(SolveJson(Delayed(plant.model, id, start + slack), "held")), end);
    EXPECT_GT(RootEnd(SolveJson(Delayed(plant.model, id, start + slack + 0.25), "late")), end);
  }
}

// The critical path, walked back from the view's end: a row reached
// through its end whose end a child sets continues into that child; any
// other row has no slack and continues to what set its start. The walk ends
// at the root, at time zero.
TEST_P(ClassicSlack, TheCriticalPathHasNoSlack) {
  const GeneratedPlant plant = GeneratePlant(static_cast<uint64_t>(GetParam()) + 100);
  const json solved = SolveJson(plant.model, "plant");
  const json& rows = solved["rows"];
  std::map<std::string, const json*> byObject;
  std::map<std::string, std::vector<const json*>> children;
  for (const json& row : rows) {
    byObject[row["object"]] = &row;
    if (row["path"].size() > 1) children[row["path"][row["path"].size() - 2]].push_back(&row);
  }
  const json* at = &rows[0];
  bool throughEnd = true;
  size_t critical = 0;
  for (size_t steps = 0; steps <= 2 * rows.size(); ++steps) {
    const json* endingChild = nullptr;
    if (throughEnd) {
      for (const json* child : children[(*at)["object"]]) {
        if ((*child)["end"] == (*at)["end"]) endingChild = child;
      }
    }
    if (endingChild != nullptr) {
      at = endingChild;
      continue;
    }
    EXPECT_TRUE((*at)["critical"].get<bool>()) << (*at)["object"];
    ++critical;
    const json& driven = (*at)["drivenBy"];
    if (driven["kind"] == "time-zero") break;
    ASSERT_TRUE(driven["from"].is_string()) << driven.dump();
    const std::string family = driven["family"].is_string() ? driven["family"] : "";
    throughEnd =
        driven["kind"] == "link" && family != "linkedB" && family != "otherB" && family != "start";
    at = byObject.at(driven["from"].get<std::string>());
  }
  EXPECT_EQ((*at)["drivenBy"]["kind"], "time-zero");
  EXPECT_EQ((*at)["start"], 0.0);
  EXPECT_GE(critical, 2u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ClassicSlack, ::testing::Range(1, 13));

}  // namespace
