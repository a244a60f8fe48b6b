// The plant model file: defaults, the refusals and their messages, and the
// example plants.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "HostRules.h"
#include "HostTestSupport.h"
#include "TEVIMPObject.h"
#include "TEVIPLMLmOperationAttributeMgt.h"
#include "TEVITimedActivity.h"
#include "ZORIConfiguredObjectDisplay.h"
#include "ZORIPLMNavOccurrence.h"

using host_test::ObjectAs;

namespace {

std::string RefusalOf(const std::string& text) {
  try {
    ppr_host::PlantModel::LoadText(text, "bad.json");
  } catch (const ppr_host::ModelError& error) {
    return error.what();
  }
  return "(accepted)";
}

// A root system around `children` (JSON array text), with extra top-level
// members.
std::string Plant(const std::string& children, const std::string& top = "") {
  return "{" + top + (top.empty() ? "" : ", ") +
         R"("root": {"id": "r", "kind": "system", "children": )" + children + "}}";
}

TEST(ModelFileRefusals, EachBadFileGivesOneClearMessage) {
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  };
  const std::string two = R"([{"id": "s1", "kind": "system"}, {"id": "o1"}])";
  const Case cases[] = {
      {"not an object", "[1, 2]", "bad.json: $: expected an object, got an array"},
      {"no root", R"({"flows": []})", R"(bad.json: $: missing "root")"},
      {"unknown top-level key", Plant("[]", R"("flow": [])"),
       "bad.json: $.flow: unknown key for a model file"},
      {"missing id", Plant(R"([{"kind": "operation"}])"),
       R"(bad.json: $.root.children[0]: missing "id")"},
      {"duplicate id", Plant(R"([{"id": "a"}, {"id": "b", "children": [{"id": "a"}]}])"),
       R"(bad.json: $.root.children[1].children[0].id: duplicate id "a" (first at $.root.children[0]))"},
      {"id of the wrong type", Plant(R"([{"id": 7}])"),
       "bad.json: $.root.children[0].id: expected a string, got an integer"},
      {"negative duration", Plant(R"([{"id": "a", "duration": -2}])"),
       "bad.json: $.root.children[0].duration: must not be negative (-2)"},
      {"duration of the wrong type", Plant(R"([{"id": "a", "duration5": "3"}])"),
       "bad.json: $.root.children[0].duration5: expected a number, got a string"},
      {"negative cycle time", Plant(R"([{"id": "a", "kind": "system", "cycleTime": -1.5}])"),
       "bad.json: $.root.children[0].cycleTime: must not be negative (-1.5)"},
      {"fractional process type", Plant(R"([{"id": "a", "processType": 2.5}])"),
       "bad.json: $.root.children[0].processType: expected an integer, got a number"},
      {"boolean of the wrong type", Plant(R"([{"id": "a", "driftable": 1}])"),
       "bad.json: $.root.children[0].driftable: expected true or false, got an integer"},
      {"unknown kind", Plant(R"([{"id": "a", "kind": "station"}])"),
       R"(bad.json: $.root.children[0].kind: unknown kind "station" (expected "system", "operation" or "item"))"},
      {"item among children", Plant(R"([{"id": "a", "kind": "item"}])"),
       R"(bad.json: $.root.children[0].kind: a path item belongs in the "pathItems" of an operation)"},
      {"unknown key", Plant(R"([{"id": "a", "durtion": 3}])"),
       "bad.json: $.root.children[0].durtion: unknown key for an object"},
      {"object key on an item",
       Plant(R"([{"id": "a", "pathItems": [{"id": "i", "cycleTime": 1}]}])"),
       "bad.json: $.root.children[0].pathItems[0].cycleTime: unknown key for a path item"},
      {"link to an unknown id", Plant(R"([{"id": "a", "links": [{"from": "zz"}]}])"),
       R"(bad.json: $.root.children[0].links[0].from: unknown id "zz")"},
      {"link without from", Plant(R"([{"id": "a", "links": [{"family": "linked"}]}])"),
       R"(bad.json: $.root.children[0].links[0]: missing "from")"},
      {"unknown family",
       Plant(R"([{"id": "a"}, {"id": "b", "links": [{"from": "a", "family": "after"}]}])"),
       R"(bad.json: $.root.children[1].links[0].family: unknown family "after" (expected linked, linkedA, linkedB, other, otherValue, otherA, otherB, start, end, cycle, extra or extraB))"},
      {"bad flags", Plant(R"([{"id": "a"}, {"id": "b", "links": [{"from": "a", "flags": [1]}]}])"),
       "bad.json: $.root.children[1].links[0].flags: expected a [first, second] pair of integers"},
      {"object linked to an item",
       Plant(R"([{"id": "a", "pathItems": [{"id": "i"}]}, {"id": "b", "links": [{"from": "i"}]}])"),
       R"(bad.json: $.root.children[1].links[0].from: "i" is a path item (objects link to objects))"},
      {"flow to an unknown id", Plant(two, R"("flows": [["s1", "s9"]])"),
       R"(bad.json: $.flows[0][1]: unknown id "s9")"},
      {"flow from an operation", Plant(two, R"("flows": [["o1", "s1"]])"),
       R"(bad.json: $.flows[0][0]: a flow joins systems; "o1" is not a system)"},
      {"flow that is no pair", Plant(two, R"("flows": [["s1"]])"),
       "bad.json: $.flows[0]: expected a [from, to] pair of ids, got an array of 1"},
      {"unknown configuration",
       Plant(R"([{"id": "a", "effectiveIn": ["A", "C"]}])", R"("configurations": ["A"])"),
       R"(bad.json: $.root.children[0].effectiveIn[1]: unknown configuration "C")"},
      {"duplicate configuration", Plant("[]", R"("configurations": ["A", "A"])"),
       R"(bad.json: $.configurations[1]: duplicate configuration "A")"},
      {"configuration named like an object",
       Plant(R"([{"id": "A"}])", R"("configurations": ["A"])"),
       R"(bad.json: $.configurations[0]: configuration "A" has the id of the object at $.root.children[0])"},
      {"unknown selector", Plant("[]", R"("rules": {"driftingSystemSelector": "best"})"),
       R"(bad.json: $.rules.driftingSystemSelector: unknown selector "best" (expected "first", "last", "none" or "refuse"))"},
      {"negative proxy type", Plant("[]", R"("view": {"proxyType": -3})"),
       "bad.json: $.view.proxyType: must not be negative (-3)"},
      {"empty kind", Plant(R"([{"id": "a", "kind": ""}])"),
       R"(bad.json: $.root.children[0].kind: unknown kind "" (expected "system", "operation" or "item"))"},
      {"integer beyond an int", Plant(R"([{"id": "a", "displayStatus": 4294967296}])"),
       "bad.json: $.root.children[0].displayStatus: integer out of range"},
      {"integer beyond a long long", Plant(R"([{"id": "a", "processType": 18446744073709551615}])"),
       "bad.json: $.root.children[0].processType: integer out of range"},
      {"flag beyond an int",
       Plant(R"([{"id": "a"}, {"id": "b", "links": [{"from": "a", "flags": [0, 99999999999]}]}])"),
       "bad.json: $.root.children[1].links[0].flags[1]: integer out of range"},
      {"key given twice", Plant(R"([{"id": "a", "duration": 3, "duration": 4}])"),
       "bad.json: $.root.children[0].duration: key given twice"},
      {"number too large", Plant(R"([{"id": "a", "duration": 1e400}])"),
       "bad.json: invalid JSON at line 1, column 81: number overflow parsing '1e400'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.message, RefusalOf(c.text)) << c.what;
  }
}

TEST(ModelFileRefusals, InvalidJsonNamesLineAndColumn) {
  const std::pair<std::string, std::string> cases[] = {
      {"{\n  \"root\": {\n    \"id\": \"a\",\n  }\n}", "line 4, column 3: "},
      {"", "line 1, column 1: "},
      {"{\"root\":\n", "line 2, column 1: "},
  };
  for (const auto& [text, position] : cases) {
    const std::string message = RefusalOf(text);
    EXPECT_EQ(0u, message.find("bad.json: invalid JSON at " + position)) << message;
  }
}

TEST(ModelFileRefusals, NestingTooDeepIsRefusedBeforeItIsRead) {
  // 600 levels of children: 1200 objects and arrays.
  std::string text = R"({"root": )";
  for (int level = 0; level < 600; ++level) {
    text += R"({"id": "n)" + std::to_string(level) + R"(", "children": [)";
  }
  for (int level = 0; level < 600; ++level) text += "]}";
  text += "}";
  EXPECT_EQ("bad.json: $: objects and arrays nested deeper than 1000 levels", RefusalOf(text));
}

TEST(ModelFileRefusals, AnUnreadableFileIsNamed) {
  const std::string directory = ppr_test::SourcePath("tests/models");
  const std::pair<std::string, std::string> cases[] = {
      {"/nonexistent/plant.json",
       "/nonexistent/plant.json: cannot read the file (No such file or directory)"},
      // Opens, but gives no text: not to be taken for an empty document.
      {directory, directory + ": cannot read the file (Is a directory)"},
  };
  for (const auto& [path, message] : cases) {
    try {
      ppr_host::PlantModel::LoadFile(path);
      ADD_FAILURE() << path << " accepted";
    } catch (const ppr_host::ModelError& error) {
      EXPECT_EQ(message, error.what());
    }
  }
}

TEST(ModelFileRefusals, ARefusedFileLeavesNothingBehind) {
  auto model = ppr_host::PlantModel::LoadText(
      Plant("[]", R"("rules": {"driftingSystemSelector": "first"})"));
  const long live = ZORBaseUnknown::LiveObjectCount();
  // Refused late, in the cross-reference pass, after every object was read.
  EXPECT_NE("(accepted)",
            RefusalOf(Plant(R"([{"id": "a"}, {"id": "b", "links": [{"from": "c"}]}])")));
  EXPECT_EQ(live, ZORBaseUnknown::LiveObjectCount());
  // The rules of the model loaded before stay in force.
  EXPECT_TRUE(ppr_host::HasComputationRule(ppr_host::kDriftingSelectorRuleId));
}

TEST(ModelFileDefaults, AMinimalObjectTakesEveryDefault) {
  auto model = ppr_host::PlantModel::LoadText(Plant(R"([{"id": "a", "comment": "free text"}])"));
  EXPECT_EQ(3, model->ProxyType());
  EXPECT_TRUE(model->ConfigurationNames().empty());
  TEVITimedActivity_var a = ObjectAs<TEVITimedActivity>(*model, "a");
  EXPECT_EQ("a", a->GetName().str());
  EXPECT_DOUBLE_EQ(0.0, a->GetDuration());
  EXPECT_DOUBLE_EQ(0.0, a->GetDurationType7());
  EXPECT_EQ(1, a->IsExpandable());
  unsigned char driftable = 1;
  ObjectAs<TEVIPLMLmOperationAttributeMgt>(*model, "a")->GetDriftable(driftable);
  EXPECT_EQ(0, driftable);
  int type = 0;
  ObjectAs<TEVIMPObject>(*model, "a")->GetProcessType(type);
  EXPECT_EQ(4, type);
  EXPECT_EQ(0, ObjectAs<ZORIConfiguredObjectDisplay>(*model, "a")->GetDisplayStatus());

  auto track = ppr_host::PlantModel::LoadText(Plant("[]", R"("view": {"proxyType": 2})"));
  EXPECT_EQ(2, track->ProxyType());
}

TEST(ModelFileExamples, TheDocumentedExampleLoads) {
  std::ifstream in(ppr_test::SourcePath("docs/model-format.md"));
  std::stringstream text;
  text << in.rdbuf();
  const std::string document = text.str();
  const size_t start = document.find("```json\n");
  ASSERT_NE(std::string::npos, start);
  const size_t end = document.find("```", start + 8);
  ASSERT_NE(std::string::npos, end);
  auto model = ppr_host::PlantModel::LoadText(document.substr(start + 8, end - start - 8),
                                              "model-format.md");
  EXPECT_EQ((std::vector<std::string>{"Sedan", "Estate"}), model->ConfigurationNames());
  EXPECT_EQ(7u, model->ObjectIds().size());
}

TEST(ModelFileExamples, TheAssemblyLineLoads) {
  auto model = ppr_host::PlantModel::LoadFile(ppr_test::SourcePath("examples/assembly-line.json"));
  EXPECT_GE(model->ObjectIds().size(), 30u);
  EXPECT_EQ(2u, model->ConfigurationNames().size());
  EXPECT_TRUE(ppr_host::HasComputationRule(ppr_host::kDriftingSelectorRuleId));
}

}  // namespace
