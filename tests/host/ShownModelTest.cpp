// ReadShownModel against the occurrences' own interfaces: the same tree,
// attributes, links (family by family), flows and effectiveness, on the
// example and generated plants, in every configuration, and once a view
// has marked a link.
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "TEVIMPObject.h"
#include "TEVIPLMLmOperationAttributeMgt.h"
#include "TEVIPPRCacheSystem.h"
#include "TEVITimedActivity.h"
#include "TEVITimedPrecedence.h"
#include "TEVPLMOccurenceFilterServices.h"
#include "TEVPPRGlobalCacheServices.h"
#include "ZORIPLMNavOccurrence.h"

namespace {

using Getter = ZORListValZORBaseUnknown_var (*)(TEVITimedPrecedence&);

// The twelve family getters in the order ReadShownModel promises.
const std::vector<std::pair<std::string, Getter>>& FamilyGetters() {
  // The table is built once, on the first call, and each lambda captures nothing, so it converts
  // to the plain function pointer Getter. Links are compared as ordered lists, so moving an entry
  // here changes the expected order and fails the comparison even when both readings hold the same
  // links.
  static const std::vector<std::pair<std::string, Getter>> getters = {
      {"linked", [](TEVITimedPrecedence& node) { return node.GetLinkedObjects(); }},
      {"linkedA",
       [](TEVITimedPrecedence& node) {
         // The A and B forms need these two lists as outputs. They are dropped on return, so this
         // test compares which objects are linked in each family, not the values or kinds of the
         // links.
         ZORRawColldouble values;
         ZORRawCollint kinds;
         return node.GetLinkedObjectsWithValuesA(values, kinds);
       }},
      {"linkedB",
       [](TEVITimedPrecedence& node) {
         ZORRawColldouble values;
         ZORRawCollint kinds;
         return node.GetLinkedObjectsWithValuesB(values, kinds);
       }},
      {"other", [](TEVITimedPrecedence& node) { return node.GetOtherLinkedObjects(); }},
      {"otherValue",
       [](TEVITimedPrecedence& node) {
         ZORRawColldouble values;
         return node.GetOtherLinkedObjectsWithValue(values);
       }},
      {"otherA",
       [](TEVITimedPrecedence& node) {
         ZORRawColldouble values;
         ZORRawCollint kinds;
         return node.GetOtherLinkedObjectsWithValuesA(values, kinds);
       }},
      {"otherB",
       [](TEVITimedPrecedence& node) {
         ZORRawColldouble values;
         ZORRawCollint kinds;
         return node.GetOtherLinkedObjectsWithValuesB(values, kinds);
       }},
      {"start", [](TEVITimedPrecedence& node) { return node.GetStartLinkedObjects(); }},
      {"end", [](TEVITimedPrecedence& node) { return node.GetEndLinkedObjects(); }},
      {"cycle", [](TEVITimedPrecedence& node) { return node.GetCycleLinkedObjects(); }},
      {"extra", [](TEVITimedPrecedence& node) { return node.GetExtraLinkedObjects(); }},
      {"extraB", [](TEVITimedPrecedence& node) { return node.GetExtraLinkedObjectsB(); }},
  };
  return getters;
}

// One shown occurrence as its interfaces describe it; links and flows by
// the predecessors' ids.
struct Described {
  std::string id;
  std::string name;
  int processType = 0;
  // Id of the parent occurrence; empty for the root.
  std::string father;
  // Plain duration, then type 5, then type 7; both readers must fill the slots in this order.
  double durations[3] = {0.0, 0.0, 0.0};
  // When false, cycleTime is held at 0.0 so that two readings without a cycle time compare equal.
  bool hasCycleTime = false;
  double cycleTime = 0.0;
  bool driftable = false;
  // Grouped by family in the order of FamilyGetters. Repeats are kept: a predecessor linked in two
  // families gives two pairs.
  std::vector<std::pair<std::string, std::string>> links;  // (family, from)
  std::vector<std::string> flowSources;
  std::vector<bool> effective;  // by configuration
};

// Reads the tree call by call, as a view does.
class InterfaceReader {
 public:
  explicit InterfaceReader(const ppr_host::PlantModel& model) : model_(model) {}

  // Hands the collected list over by move, so a reader serves for one reading; a further one takes
  // a new InterfaceReader.
  std::vector<Described> Read() {
    Visit(ZORIPLMNavOccurrence_var(model_.Root()), "");
    return std::move(read_);
  }

 private:
  // Adds the occurrence before its children and takes the children in ListChildren order.
  // ExpectSameReading pairs the objects by position, so ReadShownModel has to deliver its objects
  // in this same parent-first order.
  void Visit(const ZORIPLMNavOccurrence_var& occurrence, const std::string& father) {
    Described object;
    object.id = model_.IdOf(occurrence);
    object.father = father;
    TEVIMPObject_var process(occurrence);
    process->GetProcessType(object.processType);
    TEVITimedActivity_var activity(occurrence);
    object.name = activity->GetName().str();
    object.durations[0] = activity->GetDuration();
    object.durations[1] = activity->GetDurationType5();
    object.durations[2] = activity->GetDurationType7();
    object.hasCycleTime =
        SUCCEEDED(TEVPPRGlobalCacheServices::RetrieveCycleTimeSystem(occurrence, object.cycleTime));
    // A failed call may leave something in the output, and the comparison looks at cycleTime even
    // when hasCycleTime is false, so the value is reset.
    if (!object.hasCycleTime) object.cycleTime = 0.0;
    unsigned char driftable = 0;
    TEVIPLMLmOperationAttributeMgt_var(occurrence)->GetDriftable(driftable);
    object.driftable = driftable != 0;
    TEVITimedPrecedence_var precedence(occurrence);
    for (const auto& family : FamilyGetters()) {
      ZORListValZORBaseUnknown_var linked = family.second(*precedence);
      // Positions in these lists run from 1 to Size(), so an empty list skips the loop.
      for (int position = 1; position <= linked.Size(); ++position) {
        object.links.emplace_back(family.first, model_.IdOf(linked[position]));
      }
    }
    TEVIPPRCacheSystem_var cache(occurrence);
    // The handle is null for an occurrence that does not offer this interface; its flow sources
    // then stay empty.
    if (cache) {
      ZORListValTEVIPPRCacheObject_var sources;
      cache->GetMaterialFlowCacheObjects(sources);
      for (int position = 1; position <= sources.Size(); ++position) {
        object.flowSources.push_back(model_.IdOf(ZORBaseUnknown_var(sources[position])));
      }
    }
    ZORListValZORBaseUnknown_var configurations = model_.Configurations();
    for (int position = 1; position <= configurations.Size(); ++position) {
      // The filter service takes a list of occurrences and answers with a list of booleans. Asking
      // for one occurrence at a time keeps the answer at position 1.
      ZORListValZORIPLMNavOccurrence_var one;
      one.Append(occurrence);
      ZORListValZORBoolean effective;
      EXPECT_TRUE(SUCCEEDED(TEVPLMOccurenceFilterServices::IsConfigurationEffectiveOn(
          one, configurations[position], effective)));
      // An answer of any size but one is recorded as not effective, which also keeps effective[1]
      // from being read out of an empty list.
      object.effective.push_back(effective.Size() == 1 && effective[1]);
    }
    read_.push_back(std::move(object));
    // The id is read from the stored element because object has just been moved from. It has to be
    // a copy: the recursive calls append to read_, and a reallocation would leave a reference
    // dangling.
    const std::string id = read_.back().id;

    ZORListPtrZORIPLMNavOccurrence children;
    occurrence->ListChildren(children);
    std::vector<ZORIPLMNavOccurrence_var> held;
    for (ZORIPLMNavOccurrence* child : children) {
      // Each listed pointer carries a reference that the receiver must give back. The handle takes
      // its own reference first, so the child stays alive through the Release and until its visit
      // is over.
      held.emplace_back(child);
      child->Release();
    }
    for (const ZORIPLMNavOccurrence_var& child : held) Visit(child, id);
  }

  // Held by reference, so the model must outlive the reader.
  const ppr_host::PlantModel& model_;
  std::vector<Described> read_;
};

// The one-pass reading in the same shape.
std::vector<Described> ReadInOnePass(const ppr_host::PlantModel& model) {
  // All objects are gathered before anything is translated, because fathers, links and flow
  // sources are given as positions in this sequence and become ids only by looking them up here.
  std::vector<ppr_host::ShownObject> objects;
  const ppr_host::ShownModel shown = ppr_host::ReadShownModel(
      model, [&objects](const ppr_host::ShownObject& object) { objects.push_back(object); });
  // The count returned at the end must match the number of times the callback ran.
  EXPECT_EQ(shown.objectCount, objects.size());
  std::vector<Described> read;
  for (size_t position = 0; position < objects.size(); ++position) {
    const ppr_host::ShownObject& object = objects[position];
    Described described;
    described.id = std::string(object.id);
    described.name = std::string(object.name);
    described.processType = object.processType;
    // A negative father marks an object without a parent; its father id stays empty, as the root's
    // does in InterfaceReader.
    if (object.father >= 0) {
      described.father = std::string(objects[static_cast<size_t>(object.father)].id);
    }
    described.durations[0] = object.duration;
    described.durations[1] = object.durationType5;
    described.durations[2] = object.durationType7;
    // RetrieveCycleTimeSystem answers for any occurrence.
    described.hasCycleTime = object.hasCycleTime;
    described.cycleTime = object.cycleTime;
    described.driftable = object.driftable;
    // The links of all objects share one array, and each object owns a contiguous run of it. With
    // firstLink 4 and linkCount 3 these are the entries 4, 5 and 6; a linkCount of 0 gives none.
    for (int link = object.firstLink; link < object.firstLink + object.linkCount; ++link) {
      const ppr_host::ShownLink& shownLink = shown.links[static_cast<size_t>(link)];
      described.links.emplace_back(shownLink.FamilyName(),
                                   std::string(objects[static_cast<size_t>(shownLink.from)].id));
    }
    // Flow sources are stored in runs as well, but each entry is directly the position of the
    // source object.
    for (int source = object.firstFlowSource;
         source < object.firstFlowSource + object.flowSourceCount; ++source) {
      const int from = shown.flowSources[static_cast<size_t>(source)];
      described.flowSources.push_back(std::string(objects[static_cast<size_t>(from)].id));
    }
    for (int configuration = 0; configuration < shown.configurationCount; ++configuration) {
      // The flags lie object by object, with one entry per configuration. With two configurations,
      // object 3 in configuration 1 is at 3 * 2 + 1 = 7.
      described.effective.push_back(
          shown.effective[position * static_cast<size_t>(shown.configurationCount) +
                          static_cast<size_t>(configuration)] != 0);
    }
    read.push_back(std::move(described));
  }
  return read;
}

void ExpectSameReading(const ppr_host::PlantModel& model, const std::string& label) {
  const std::vector<Described> expected = InterfaceReader(model).Read();
  const std::vector<Described> read = ReadInOnePass(model);
  // A fatal check, since the loop indexes both lists by the same position. It leaves only this
  // function, so the caller goes on with its next configuration.
  ASSERT_EQ(read.size(), expected.size()) << label;
  for (size_t position = 0; position < read.size(); ++position) {
    const Described& one = read[position];
    const Described& other = expected[position];
    const std::string where = label + ", object " + other.id;
    EXPECT_EQ(one.id, other.id) << where;
    EXPECT_EQ(one.name, other.name) << where;
    EXPECT_EQ(one.processType, other.processType) << where;
    EXPECT_EQ(one.father, other.father) << where;
    // Durations are compared exactly, without tolerance: both readings should give the very same
    // stored numbers.
    for (int set = 0; set < 3; ++set) EXPECT_EQ(one.durations[set], other.durations[set]) << where;
    EXPECT_EQ(one.hasCycleTime, other.hasCycleTime) << where;
    EXPECT_EQ(one.cycleTime, other.cycleTime) << where;
    EXPECT_EQ(one.driftable, other.driftable) << where;
    // Vector equality covers order and repeats, so a link that is listed twice must appear twice
    // in both readings.
    EXPECT_EQ(one.links, other.links) << where;
    EXPECT_EQ(one.flowSources, other.flowSources) << where;
    EXPECT_EQ(one.effective, other.effective) << where;
  }
}

// A variant line whose hidden objects are linked from shown ones, and
// the reverse.
const char* const kVariantLine = R"({
  "configurations": ["Basic", "Pro"],
  "flows": [["s1", "s2"], ["pro", "s2"]],
  "root": {"id": "line", "kind": "system", "effectiveIn": ["Basic"], "children": [
    {"id": "s1", "kind": "system", "cycleTime": 9, "children": [
      {"id": "a", "duration": 2, "driftable": true},
      {"id": "basic", "duration": 3, "effectiveIn": ["Basic"], "links": [{"from": "a"}],
       "children": [{"id": "basic-child", "duration": 1}]},
      {"id": "z", "duration": 1, "links": [{"from": "basic", "family": "cycle"},
       {"from": "a", "family": "linkedA", "value": 2}, {"from": "basic-child"},
       {"from": "a", "family": "end"}, {"from": "basic"}]}
    ]},
    {"id": "pro", "kind": "system", "effectiveIn": ["Pro"], "children": [
      {"id": "p", "duration": 4, "links": [{"from": "z", "family": "extraB"}]}]},
    {"id": "s2", "kind": "system", "links": [{"from": "pro"}, {"from": "s1"}], "children": [
      {"id": "b", "duration": 1, "links": [{"from": "p"}, {"from": "basic-child", "family": "start"},
       {"from": "z", "family": "otherB"}, {"from": "z"}]}
    ]}
  ]}})";

void ExpectSameInEveryConfiguration(ppr_host::PlantModel& model, const std::string& label) {
  // The first comparison uses the model as it was handed in, before any configuration is selected
  // here.
  ExpectSameReading(model, label);
  for (const std::string& configuration : model.ConfigurationNames()) {
    model.SelectConfiguration(configuration);
    ExpectSameReading(model, label + " in " + configuration);
  }
  // Clears the selection, so the caller does not continue in the last configuration of the loop.
  model.SelectConfiguration("");
}

}  // namespace

TEST(ShownModel, ReadsWhatTheInterfacesGiveOnEveryPlantAndConfiguration) {
  const char* const files[] = {
      "examples/assembly-line.json",          "examples/coffee-machine.json",
      "examples/two-stations.json",           "tests/golden/models/plain-3x8.json",
      "tests/golden/models/flow-2x3.json",    "tests/golden/models/flow-1x40.json",
      "tests/models/tool/tool-variants.json", "tests/models/tool/check-config.json",
  };
  for (const char* file : files) {
    std::unique_ptr<ppr_host::PlantModel> model =
        ppr_host::PlantModel::LoadFile(ppr_test::SourcePath(file));
    // The path serves as label, so a failure names the plant, the configuration and the object.
    ExpectSameInEveryConfiguration(*model, file);
  }
  std::unique_ptr<ppr_host::PlantModel> model =
      ppr_host::PlantModel::LoadText(kVariantLine, "variant.json");
  ExpectSameInEveryConfiguration(*model, "variant line");
  // In Basic, pro is hidden by its own effectiveIn and p goes with it as its child. Both are still
  // named by shown objects: s2 has a link and a flow from pro, and b has a link from p.
  model->SelectConfiguration("Basic");
  // Hidden predecessors and flow sources are left out.
  ppr_host::ReadShownModel(*model, [](const ppr_host::ShownObject& object) {
    EXPECT_NE(object.id, "pro");
    EXPECT_NE(object.id, "p");
  });
}

TEST(ShownModel, LeavesOutTheLinksAViewMarkedAsRepresented) {
  std::unique_ptr<ppr_host::PlantModel> model =
      ppr_host::PlantModel::LoadText(kVariantLine, "variant.json");
  // TreatLinkedObject fills these two; the test looks only at its result code.
  int first = 0;
  int second = 0;
  TEVITimedPrecedence_var z(model->Object("z"));
  // Marks a on z, which has two links from a, in the families linkedA and end. Both are to
  // disappear from the reading.
  ASSERT_TRUE(SUCCEEDED(z->TreatLinkedObject(model->Object("a"), first, second)));
  // Marked through a row: the mark is the object's whichever handle names it.
  TEVITimedPrecedence_var b(model->Object("b"));
  ASSERT_TRUE(SUCCEEDED(b->TreatLinkedObject(model->Row("z", model->ProxyType()), first, second)));
  ExpectSameReading(*model, "marked");
  ppr_host::ReadShownModel(*model, [](const ppr_host::ShownObject& object) {
    // z keeps basic (twice) and basic-child; b keeps p and basic-child.
    if (object.id == "z") {
      // Five links are declared on z and the two from a are marked, which leaves 5 - 2 = 3. The
      // fixed number matters because ExpectSameReading would also pass if both readings ignored
      // the marks.
      EXPECT_EQ(object.linkCount, 3);
    } else if (object.id == "b") {
      // Four links are declared on b; the two from z, one of them in otherB, are marked, which
      // leaves 2. No configuration is selected, so p still counts.
      EXPECT_EQ(object.linkCount, 2);
    }
  });
  // Preparing the view again drops the marks.
  z->PrepareTimedObject();
  // Marks were set on z and on b, so both are prepared before the readings are compared again.
  b->PrepareTimedObject();
  ExpectSameReading(*model, "prepared again");
}
