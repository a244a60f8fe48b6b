// Occurrences and process objects of the reference host, and its static
// services, on a loaded line.
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "TEVIMPConditionalFlowCategory.h"
#include "TEVIMPObject.h"
#include "TEVIMPOperationPathDefinition.h"
#include "TEVIPLMLmMaterialFlows.h"
#include "TEVIPLMLmOccurrence.h"
#include "TEVIPLMLmOperationAttributeMgt.h"
#include "TEVIPPRCacheSystem.h"
#include "TEVIPPRPlanningGanttDriftingObject.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVIPPRPremisesUsage.h"
#include "TEVITimedActivity.h"
#include "TEVITimedPrecedence.h"
#include "TEVMPCheckServices.h"
#include "TEVPPREnvVariableMngt.h"
#include "TEVPPRGlobalCacheServices.h"
#include "ZORICkeType.h"
#include "ZORIConfiguredObjectDisplay.h"
#include "ZORIInstance.h"
#include "ZORIPLMNavOccurrence.h"

using host_test::LoadModel;
using host_test::ObjectAs;

namespace {

// Gives each test its own freshly loaded copy of the line, so a test can change the environment or
// its model without affecting the objects another test sees.
class OccurrenceTest : public ::testing::Test {
 protected:
  void SetUp() override { model_ = LoadModel("host/host-line.json"); }
  void TearDown() override { model_.reset(); }

  ZORIPLMNavOccurrence_var Occurrence(const std::string& id) {
    return ObjectAs<ZORIPLMNavOccurrence>(*model_, id);
  }
  // Reads the children through the interface and turns them into ids, in the order the list has
  // them. An object without children gives S_OK and an empty list, not an error.
  std::vector<std::string> ChildIds(const std::string& id) {
    ZORListPtrZORIPLMNavOccurrence children;
    EXPECT_EQ(S_OK, Occurrence(id)->ListChildren(children));
    std::vector<std::string> ids;
    for (ZORIPLMNavOccurrence* child : children) {
      // The temporary handle holds a reference of its own. The one that came with the list belongs
      // to the caller, and the Release below gives it back; without it the child would outlive the
      // model.
      ids.push_back(model_->IdOf(ZORBaseUnknown_var(child)));
      child->Release();
    }
    return ids;
  }

  std::unique_ptr<ppr_host::PlantModel> model_;
};

TEST_F(OccurrenceTest, NavigatesTheTree) {
  EXPECT_EQ((std::vector<std::string>{"st1", "st2"}), ChildIds("line"));
  EXPECT_EQ((std::vector<std::string>{"op1", "op2"}), ChildIds("st1"));
  EXPECT_TRUE(ChildIds("op1").empty());
  // Parents come before their children, and one station is finished before the next begins. The
  // path items i1 and i2 are not in this list, although Object() finds them by id.
  EXPECT_EQ((std::vector<std::string>{"line", "st1", "op1", "op2", "st2", "op3", "op4"}),
            model_->ObjectIds());

  ZORIPLMNavOccurrence_var father;
  EXPECT_EQ(S_OK, Occurrence("op2")->GetFather(father.Receive()));
  EXPECT_EQ("st1", model_->IdOf(father));
  // The handle still holds st1 from the call above. The root has no father, so the call fails, and
  // the handle must come back null, not with the old station.
  EXPECT_EQ(E_FAIL, Occurrence("line")->GetFather(father.Receive()));
  EXPECT_EQ(nullptr, father.get());
  // Identity is compared with ZORComCmp, which returns 1 for the same object, because two handles
  // may hold different interfaces of it.
  EXPECT_EQ(1, ZORComCmp(model_->Root(), Occurrence("line")));
}

TEST_F(OccurrenceTest, ProcessObjectsAnswerTheFileAttributes) {
  struct Case {
    const char* id;
    int processType, category, displayStatus, flowCategory;
    bool system;
  };
  // The stations and the line have no type of their own to show: systems answer 3 and 10,
  // operations 4 and 14. op3 differs from op1 in its display status and flow category, which shows
  // that these two are kept per object.
  const Case cases[] = {
      {"line", 3, 10, 0, 2, true},
      {"st1", 3, 10, 0, 2, true},
      {"op1", 4, 14, 0, 2, false},
      {"op3", 4, 14, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    TEVIMPObject_var object = ObjectAs<TEVIMPObject>(*model_, c.id);
    ASSERT_NE(nullptr, object.get());
    int type = 0, category = 0, sub = -1;
    object->GetProcessType(type);
    object->GetProcessCategory(category, sub);
    EXPECT_EQ(c.processType, type);
    EXPECT_EQ(c.category, category);
    EXPECT_EQ(c.displayStatus,
              ObjectAs<ZORIConfiguredObjectDisplay>(*model_, c.id)->GetDisplayStatus());
    EXPECT_EQ(c.flowCategory,
              ObjectAs<TEVIMPConditionalFlowCategory>(*model_, c.id)->GetConditionalFlowCategory());
    EXPECT_NE(nullptr, ObjectAs<TEVIPLMLmOccurrence>(*model_, c.id).get());
    // Asking an object for an interface it lacks gives a null handle. For these three interfaces
    // that is how callers tell a system from an operation.
    EXPECT_EQ(c.system, ObjectAs<TEVIPLMLmMaterialFlows>(*model_, c.id) != nullptr);
    EXPECT_EQ(c.system, ObjectAs<TEVIPPRCacheSystem>(*model_, c.id) != nullptr);
    EXPECT_EQ(c.system, ObjectAs<TEVIPPRPremisesUsage>(*model_, c.id) != nullptr);
  }
  EXPECT_EQ(1, ObjectAs<TEVIPPRPremisesUsage>(*model_, "st1")->IsPremisesUsed());
  EXPECT_EQ(0, ObjectAs<TEVIPPRPremisesUsage>(*model_, "st2")->IsPremisesUsed());
}

// A type or category in the file wins over what the kind would give: o is a system but answers 6
// and 34. An object that gives neither keeps its defaults, as d does with 4 and 14, and r, which
// gives just the type 2, still gets category 10.
TEST_F(OccurrenceTest, ExplicitProcessTypeAndCategoryOverrideTheKind) {
  auto model = ppr_host::PlantModel::LoadText(R"({"root": {"id": "r", "processType": 2,
      "children": [{"id": "o", "kind": "system", "processType": 6, "category": 34},
                   {"id": "d"}]}})");
  struct Case {
    const char* id;
    int type, category;
  };
  for (const Case& c : {Case{"r", 2, 10}, Case{"o", 6, 34}, Case{"d", 4, 14}}) {
    int type = 0, category = 0, sub = 0;
    ObjectAs<TEVIMPObject>(*model, c.id)->GetProcessType(type);
    ObjectAs<TEVIMPObject>(*model, c.id)->GetProcessCategory(category, sub);
    EXPECT_EQ(c.type, type) << c.id;
    EXPECT_EQ(c.category, category) << c.id;
  }
  // Material flows follow the process type, not the kind.
  EXPECT_NE(nullptr, ObjectAs<TEVIPLMLmMaterialFlows>(*model, "r").get());
  // o is a system by its kind, yet its type 6 leaves it without material flows.
  EXPECT_EQ(nullptr, ObjectAs<TEVIPLMLmMaterialFlows>(*model, "o").get());
}

TEST_F(OccurrenceTest, AttributesAndKnowledge) {
  for (const char* id : {"op1", "op2"}) {
    ZORBaseUnknown_var instance;
    ASSERT_EQ(S_OK, Occurrence(id)->GetInstance(instance.Receive()));
    TEVIPLMLmOperationAttributeMgt_var attributes(instance.get());
    ASSERT_NE(nullptr, attributes.get());
    // Neither 0 nor 1, so a getter that does not write its result cannot pass.
    unsigned char driftable = 7;
    attributes->GetDriftable(driftable);
    EXPECT_EQ(std::string(id) == "op2" ? 1 : 0, driftable) << id;
  }

  ZORBaseUnknown_var knowledge;
  ASSERT_EQ(S_OK, Occurrence("st1")->GetKnowledgeObject(knowledge.Receive()));
  ZORIInstance_var instance(knowledge.get());
  ASSERT_NE(nullptr, instance.get());
  // GetValue returns a pointer whose reference belongs to the caller. Adopt takes that reference
  // over; a plain handle would add a second one and the value would never be freed.
  ZORIValue_var cycle = ZORIValue_var::Adopt(instance->GetValue("V_CycleTime"));
  ASSERT_NE(nullptr, cycle.get());
  EXPECT_DOUBLE_EQ(10.0, cycle->AsReal());
  EXPECT_EQ(nullptr, ZORIValue_var::Adopt(instance->GetValue("V_Other")).get());

  ZORIInstance_var lineInstance = ObjectAs<ZORIInstance>(*model_, "line");
  // The line has no cycle time, and this shows as a null value, not as a zero.
  EXPECT_EQ(nullptr, ZORIValue_var::Adopt(lineInstance->GetValue("V_CycleTime")).get());
  ZORBaseUnknown_var type = ZORBaseUnknown_var::Adopt(lineInstance->GetType());
  EXPECT_NE(nullptr, ZORICkeType_var(type.get()).get());
}

TEST_F(OccurrenceTest, PathItemsAndMaterialFlowCaches) {
  ZORListValZORBaseUnknown_var items;
  ObjectAs<TEVIMPOperationPathDefinition>(*model_, "op1")->GetPathItems(items, 1);
  // These lists count from 1, so the two items are at positions 1 and 2.
  ASSERT_EQ(2, items.Size());
  EXPECT_EQ("i1", model_->IdOf(items[1]));
  EXPECT_EQ("i2", model_->IdOf(items[2]));
  EXPECT_NE(nullptr, TEVITimedActivity_var(items[1].get()).get());
  ZORListValZORBaseUnknown_var none;
  ObjectAs<TEVIMPOperationPathDefinition>(*model_, "op2")->GetPathItems(none, 1);
  EXPECT_EQ(0, none.Size());

  // st1 -> st2: the cache of st2 holds st1, with st1's identity.
  ZORListValTEVIPPRCacheObject_var cache;
  ObjectAs<TEVIPPRCacheSystem>(*model_, "st2")->GetMaterialFlowCacheObjects(cache);
  ASSERT_EQ(1, cache.Size());
  // The cache entry is another interface of st1 and not a copy. It lists what flows into a system,
  // so st1, where the flow starts, has an empty cache.
  EXPECT_EQ(1, ZORComCmp(cache[1], Occurrence("st1")));
  ZORListValTEVIPPRCacheObject_var empty;
  ObjectAs<TEVIPPRCacheSystem>(*model_, "st1")->GetMaterialFlowCacheObjects(empty);
  EXPECT_EQ(0, empty.Size());
}

TEST_F(OccurrenceTest, StaticServices) {
  // A value no cycle time can have, as the loader refuses negative ones. After a failed call it is
  // still there, which shows that failure leaves the argument untouched.
  double cycle = -1.0;
  EXPECT_EQ(S_OK, TEVPPRGlobalCacheServices::RetrieveCycleTimeSystem(Occurrence("st2"), cycle));
  EXPECT_DOUBLE_EQ(8.0, cycle);
  cycle = -1.0;
  EXPECT_EQ(E_FAIL, TEVPPRGlobalCacheServices::RetrieveCycleTimeSystem(Occurrence("line"), cycle));
  EXPECT_DOUBLE_EQ(-1.0, cycle);
  EXPECT_EQ(E_FAIL, TEVPPRGlobalCacheServices::RetrieveCycleTimeSystem(nullptr, cycle));

  TEVOperationStructureModeEnum mode = TEVOperationStructureModeNone;
  TEVMPCheckServices::GetGeneralOperationStructureMode(Occurrence("op2"), mode);
  EXPECT_EQ(TEVOperationStructureModeSequence, mode);
  // `mode` still holds the sequence mode of op2, so this also checks that the mode "none" is
  // really written.
  TEVMPCheckServices::GetGeneralOperationStructureMode(Occurrence("op1"), mode);
  EXPECT_EQ(TEVOperationStructureModeNone, mode);

  const char* name = "Q1881z_FD03_TEVFIT_GANTT_OPERATION_TIME";
  // Only "1" and "true" of these values switch the option on; "yes" counts as off. The value
  // changes between calls, so the service must read the environment each time and not remember its
  // first answer.
  for (auto [value, expected] :
       {std::pair<const char*, int>{"1", 1}, {"true", 1}, {"0", 0}, {"yes", 0}}) {
    setenv(name, value, 1);
    EXPECT_EQ(expected, TEVPPREnvVariableMngt::Q1881z_FD03_TEVFIT_GANTT_OPERATION_TIME()) << value;
  }
  // Besides testing the unset case, this keeps the setting from reaching tests that run later in
  // the same process.
  unsetenv(name);
  EXPECT_EQ(0, TEVPPREnvVariableMngt::Q1881z_FD03_TEVFIT_GANTT_OPERATION_TIME());
}

TEST_F(OccurrenceTest, IdsOfEveryKindOfComponent) {
  EXPECT_EQ("op3", model_->IdOf(model_->Object("op3")));
  // A row answers with the id of the object it stands for.
  EXPECT_EQ("op3", model_->IdOf(model_->Row("op3", 3)));
  EXPECT_EQ("i2", model_->IdOf(model_->Object("i2")));
  EXPECT_EQ("B", model_->IdOf(model_->Object("B")));
  EXPECT_EQ("", model_->IdOf(nullptr));
  EXPECT_EQ(nullptr, model_->Object("nothing").get());

  // Another model's objects have no id here.
  auto other = LoadModel("host/host-line.json");
  // The other model comes from the same file and has an op3 too. The lookup goes by the object
  // itself and not by its text, so a foreign object gives an empty id.
  EXPECT_EQ("", model_->IdOf(other->Object("op3")));
}

// The live count must return to its starting value, even though the components refer to each other
// in circles.
TEST(PlantModelLifetime, DroppingTheModelEndsEveryComponent) {
  const long before = ZORBaseUnknown::LiveObjectCount();
  {
    auto model = LoadModel("host/host-line.json");
    // Create rows, segments, drifting lists and added links that point at
    // each other, then drop the model.
    TEVIPPRPlanningGanttProxied_var op2 = ObjectAs<TEVIPPRPlanningGanttProxied>(*model, "op2");
    TEVIPPRPlanningGanttProxy_var st2Row(model->Row("st2", 3).get());
    TEVIPPRPlanningGanttProxy_var segment = op2->GetGanttProxy(3, st2Row);
    // st2Row now lists the segment and the segment lists st2Row, and the two links below do the
    // same once more. With counted references alone such a ring would never reach zero, so
    // dropping the model has to break it.
    TEVIPPRPlanningGanttDriftingObject_var(st2Row.get())->AddPrependedChild(segment);
    TEVIPPRPlanningGanttDriftingObject_var(segment.get())->AddRemovedChild(st2Row);
    unsigned char second = 0, notify = 1;
    TEVITimedPrecedence_var(segment.get())->AddPrecedence(st2Row, 1, 0.0, 0, second, 0, 0, notify);
    TEVITimedPrecedence_var(st2Row.get())->AddPrecedence(segment, 1, 0.0, 0, second, 0, 0, notify);
    // Confirms that the counter does see these objects; otherwise the final comparison would hold
    // without proving anything. The local handles were declared after the model and so are
    // released before it.
    EXPECT_GT(ZORBaseUnknown::LiveObjectCount(), before);
  }
  EXPECT_EQ(before, ZORBaseUnknown::LiveObjectCount());
}

TEST(PlantModelLifetime, HandlesHeldPastTheModelStaySafe) {
  // Declared outside the block, so both handles outlive the model that made the components.
  ZORBaseUnknown_var row;
  ZORBaseUnknown_var object;
  {
    auto model = LoadModel("host/host-line.json");
    row = model->Row("op1", 3);
    object = model->Object("op1");
  }
  TEVITimedActivity_var activity(row.get());
  // The components remain because the handles hold them, but their ties to the model are cut.
  // Questions about the tree get an empty list, a null handle or E_FAIL, and must not reach into
  // the destroyed model.
  EXPECT_EQ(0, activity->GetChildren().Size());
  EXPECT_EQ(nullptr, TEVIPPRPlanningGanttProxy_var(row.get())->GetProxiedObject().get());
  ZORIPLMNavOccurrence_var father;
  EXPECT_EQ(E_FAIL, ZORIPLMNavOccurrence_var(object.get())->GetFather(father.Receive()));
}

}  // namespace
