// The plant model file: defaults, the refusals and their messages, and the
// example plants.
#include <gtest/gtest.h>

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
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.message, RefusalOf(c.text)) << c.what;
  }
}

TEST(ModelFileRefusals, InvalidJsonNamesLineAndColumn) {
  const std::string message = RefusalOf("{\n  \"root\": {\n    \"id\": \"a\",\n  }\n}");
  EXPECT_EQ(0u, message.find("bad.json: invalid JSON at line 4, column 3: ")) << message;
}

TEST(ModelFileRefusals, AnUnreadableFileIsNamed) {
  try {
    ppr_host::PlantModel::LoadFile("/nonexistent/plant.json");
    FAIL() << "accepted";
  } catch (const ppr_host::ModelError& error) {
    EXPECT_EQ(
        std::string("/nonexistent/plant.json: cannot read the file (No such file or directory)"),
        error.what());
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

TEST(ModelFileExamples, TheAssemblyLineLoads) {
  auto model = ppr_host::PlantModel::LoadFile(ppr_test::SourcePath("examples/assembly-line.json"));
  EXPECT_GE(model->ObjectIds().size(), 30u);
  EXPECT_EQ(2u, model->ConfigurationNames().size());
  EXPECT_TRUE(ppr_host::HasComputationRule(ppr_host::kDriftingSelectorRuleId));
}

}  // namespace
