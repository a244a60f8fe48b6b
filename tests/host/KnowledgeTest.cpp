// The reference host's knowledge layer and configuration filter: the
// drifting-selector rule of model files, rule registration, parameters and
// effectivity.
#include <gtest/gtest.h>

#include "HostKnowledge.h"
#include "HostRules.h"
#include "HostTestSupport.h"
#include "TEVKweServices.h"
#include "TEVPLMOccurenceFilterServices.h"
#include "ZORCkeGlobalFunctions.h"
#include "ZORICkeType.h"
#include "ZORIInstance.h"
#include "ZORIPLMNavOccurrence.h"

using host_test::LoadModel;
using host_test::ObjectAs;

namespace {

// What the selector rule answered.
struct Selection {
  // Starting values stand apart from a real answer: the rule answers below carry S_OK and status 0
  // or 1, so a status still at -1 means that no "Status" output was read.
  HRESULT result = E_FAIL;
  int outputs = 0;
  std::string selected;  // id, "" for none
  int status = -1;
  std::string message;
};

// Runs the selector the way the library does: the four parameters, with the
// leaf system's instance as context.
Selection RunSelector(const ppr_host::PlantModel& model, const std::string& leaf,
                      const std::vector<std::string>& proposed) {
  ZORICkeParmFactory_var factory = ZORCkeGlobalFunctions::GetVolatileFactory();
  // `leaf` must name an object of the model that has this interface, because the handle is used
  // without a null check below.
  ZORIInstance_var instance = ObjectAs<ZORIInstance>(model, leaf);
  ZORListValZORICkeParm_var inputs, outputs;

  ZORICkeListParm_var list = factory->CreateList("ProposedDriftingSystemList");
  // List positions count from 1, so proposal 0 goes to position 1. An id that names no object puts
  // null there: with {"", "b", "c", ""}, positions 2 and 3 hold b and c, while 1 and 4 hold
  // nothing.
  for (size_t index = 0; index < proposed.size(); ++index) {
    list->SetItem(static_cast<int>(index) + 1, model.Object(proposed[index]).Identity());
  }
  inputs.Append(ZORICkeParm_var(list.get()));
  ZORBaseUnknown_var type = ZORBaseUnknown_var::Adopt(instance->GetType());
  // The parameter for the answer is typed with the leaf's own type, so it can hold a system of the
  // kind being replaced.
  ZORICkeParm_var selected = factory->CreateObjectParm(
      ZORBaseUnknown_var(ZORICkeType_var(type.get())), "SelectedDriftingSystem");
  // Starts without an object, so a rule that selects nothing leaves null to be read back rather
  // than a stale system.
  selected->Valuate(nullptr);
  inputs.Append(selected);
  inputs.Append(factory->CreateInteger("Status", 0));
  inputs.Append(factory->CreateString("ErrorMessage", ""));

  Selection selection;
  // The rule id is the same for every model. What ties the call to `model` is its arguments, the
  // context among them, which is how two loaded models can answer differently.
  ZORBaseUnknown_var context(instance.get());
  selection.result = TEVKweServices::ExecuteComputationRule(
      context, ppr_host::kDriftingSelectorRuleId, inputs, outputs);
  selection.outputs = outputs.Size();
  // Outputs are told apart by name, so their order does not matter here. An output with another
  // name would be skipped but still counted in `outputs`.
  for (const ZORICkeParm_var& output : outputs) {
    ZORIValue_var value(output.get());
    const std::string name = output->GetName().str();
    if (name == "SelectedDriftingSystem") {
      ZORBaseUnknown_var object;
      value->GetObjectValue(object);
      ZORIPLMNavOccurrence_var system(object.get());
      // "None selected" comes back as a null object, and IdOf is asked only about a real one.
      selection.selected = system == nullptr ? "" : model.IdOf(system);
    } else if (name == "Status") {
      value->GetIntegerValue(selection.status);
    } else if (name == "ErrorMessage") {
      ZORUnicodeString text;
      value->GetStringValue(text);
      selection.message = text.str();
    }
  }
  return selection;
}

// `mode` is pasted between JSON quotes without escaping, so it must not contain quotes or
// backslashes. "first" gives {"driftingSystemSelector": "first"} above a root r with the systems
// a, b and c.
std::string ModelWithSelector(const std::string& mode) {
  return R"({"rules": {"driftingSystemSelector": ")" + mode +
         R"("}, "root": {"id": "r", "kind": "system", "children": [
             {"id": "a", "kind": "system"}, {"id": "b", "kind": "system"},
             {"id": "c", "kind": "system"}]}})";
}

// With leaf a and the proposals b and c, "first" takes b and "last" takes c. "none" and "refuse"
// both select nothing and differ in status and message.
TEST(DriftingSelectorRule, AnswersAsTheModelFileAsks) {
  struct Case {
    const char* mode;
    std::string selected;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"first", "b", 0, ""},
      {"last", "c", 0, ""},
      {"none", "", 0, ""},
      {"refuse", "", 1, "no drifting system accepted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    auto model = ppr_host::PlantModel::LoadText(ModelWithSelector(c.mode));
    Selection selection = RunSelector(*model, "a", {"b", "c"});
    // A refusal is still a successful run: the call returns S_OK and the rule reports its refusal
    // as status 1 with a message. Callers have to look at both.
    EXPECT_EQ(S_OK, selection.result);
    // Four parameters go in and three come back, even where nothing was selected.
    EXPECT_EQ(3, selection.outputs);
    EXPECT_EQ(c.selected, selection.selected);
    EXPECT_EQ(c.status, selection.status);
    EXPECT_EQ(c.message, selection.message);
  }
  // Nothing proposed: nothing selected.
  auto model = ppr_host::PlantModel::LoadText(ModelWithSelector("first"));
  EXPECT_EQ("", RunSelector(*model, "a", {}).selected);
  // Positions left unset ("" gives none) are no proposals.
  EXPECT_EQ("b", RunSelector(*model, "a", {"", "b", "c", ""}).selected);
  auto last = ppr_host::PlantModel::LoadText(ModelWithSelector("last"));
  EXPECT_EQ("c", RunSelector(*last, "a", {"", "b", "c", ""}).selected);
}

// All three models stay loaded together, so a rule kept in one shared place would make the first
// model answer c, as the second does.
TEST(DriftingSelectorRule, BelongsToItsModel) {
  auto first = ppr_host::PlantModel::LoadText(ModelWithSelector("first"));
  auto last = ppr_host::PlantModel::LoadText(ModelWithSelector("last"));
  auto bare = ppr_host::PlantModel::LoadText(R"({"root": {"id": "r", "kind": "system"}})");
  // Each model answers with its own rule, whichever was loaded last; a
  // model without rules has none, and loading it takes none from the others.
  EXPECT_EQ("b", RunSelector(*first, "a", {"b", "c"}).selected);
  EXPECT_EQ("c", RunSelector(*last, "a", {"b", "c"}).selected);
  EXPECT_EQ(E_FAIL, RunSelector(*bare, "r", {"r"}).result);
  // Rules from model files stay out of the process-wide registry, although two loaded models have
  // one under this id.
  EXPECT_FALSE(ppr_host::HasComputationRule(ppr_host::kDriftingSelectorRuleId));

  // A process-wide rule answers where the model has no rule of its own.
  ppr_host::RegisterComputationRule(ppr_host::kDriftingSelectorRuleId,
                                    ppr_host::MakeDriftingSelectorRule("refuse"));
  // The bare model failed with E_FAIL a moment ago and now reports status 1 from the "refuse"
  // rule. The first model still answers b, so a model's own rule goes before the process-wide one.
  EXPECT_EQ(1, RunSelector(*bare, "r", {"r"}).status);
  EXPECT_EQ("b", RunSelector(*first, "a", {"b", "c"}).selected);
  // The registration outlives the models, so it is taken back here. Left in place, it would break
  // the E_FAIL and HasComputationRule checks if this test ran again in the same process.
  ppr_host::UnregisterComputationRule(ppr_host::kDriftingSelectorRuleId);
}

TEST(ComputationRules, RegisteredRulesRunWithTheirParameters) {
  ppr_host::RegisterComputationRule(
      "Double_ID",
      [](ZORBaseUnknown_var&, ZORListValZORICkeParm_var& inputs,
         ZORListValZORICkeParm_var& outputs) -> HRESULT {
        int value = 0;
        ZORIValue_var(inputs[1].get())->GetIntegerValue(value);
        // The rule changes the input parameter itself and then hands that same parameter out,
        // which is why the output is still named N while its value goes from 21 to 42.
        inputs[1]->Valuate(ZORBaseUnknown_var(ppr_host::MakeIntegerValue(2 * value).get()));
        outputs.Append(inputs[1]);
        return S_OK;
      });
  ZORICkeParmFactory_var factory = ZORCkeGlobalFunctions::GetVolatileFactory();
  ZORListValZORICkeParm_var inputs, outputs;
  inputs.Append(factory->CreateInteger("N", 21));
  // A null context is enough here, since a process-wide rule is found by its id without any model.
  ZORBaseUnknown_var context;
  EXPECT_EQ(S_OK, TEVKweServices::ExecuteComputationRule(context, "Double_ID", inputs, outputs));
  ASSERT_EQ(1, outputs.Size());
  int doubled = 0;
  EXPECT_EQ(S_OK, ZORIValue_var(outputs[1].get())->GetIntegerValue(doubled));
  EXPECT_EQ(42, doubled);
  EXPECT_EQ("N", outputs[1]->GetName().str());

  ppr_host::UnregisterComputationRule("Double_ID");
  // `outputs` still holds the parameter from the first run, so only the result tells that the rule
  // is gone.
  EXPECT_EQ(E_FAIL, TEVKweServices::ExecuteComputationRule(context, "Double_ID", inputs, outputs));
}

TEST(ComputationRules, ParametersOfEachKind) {
  ZORICkeParmFactory_var factory = ZORCkeGlobalFunctions::GetVolatileFactory();
  ASSERT_NE(nullptr, factory.get());
  ZORICkeParm_var text = factory->CreateString("T", "hello");
  ZORUnicodeString read;
  EXPECT_EQ(S_OK, ZORIValue_var(text.get())->GetStringValue(read));
  EXPECT_EQ("hello", read.str());
  int number = 0;
  // Values are not converted between kinds: reading a string parameter as an integer fails.
  EXPECT_TRUE(FAILED(ZORIValue_var(text.get())->GetIntegerValue(number)));
  text->Valuate(ZORBaseUnknown_var(ppr_host::MakeStringValue("bye").get()));
  ZORIValue_var(text.get())->GetStringValue(read);
  EXPECT_EQ("bye", read.str());
  // Only list parameters are lists.
  EXPECT_EQ(nullptr, ZORICkeListParm_var(text.get()).get());

  ZORICkeListParm_var list = factory->CreateList("L");
  // The conversion works in this direction: a list can be passed wherever a parameter is expected,
  // as RunSelector does with its proposals.
  EXPECT_NE(nullptr, ZORICkeParm_var(list.get()).get());
  // Position 0 is refused because positions start at 1.
  EXPECT_EQ(E_INVALIDARG, list->SetItem(0, nullptr));

  auto model = LoadModel("host/host-line.json");
  ZORICkeParm_var object = factory->CreateObjectParm(nullptr, "O");
  object->Valuate(model->Object("st1"));
  ZORBaseUnknown_var held;
  EXPECT_EQ(S_OK, ZORIValue_var(object.get())->GetObjectValue(held));
  // The model is asked for st1 a second time, and ZORComCmp gives 1 for the same object, so the
  // parameter holds st1 itself.
  EXPECT_EQ(1, ZORComCmp(held, model->Object("st1")));
}

class EffectivityTest : public ::testing::Test {
 protected:
  void SetUp() override { model_ = LoadModel("host/host-line.json"); }
  void TearDown() override { model_.reset(); }

  // Resolves the ids in `model_`, asks the filter about all of them in one call and returns its
  // answers in the same order, 1 for effective and 0 for not. The result code is checked against
  // `expected`, so a refused call can be tested through the same helper.
  std::vector<int> Effective(const std::vector<std::string>& ids,
                             const ZORBaseUnknown_var& configuration, HRESULT expected = S_OK) {
    ZORListValZORIPLMNavOccurrence_var occurrences;
    for (const std::string& id : ids)
      occurrences.Append(ObjectAs<ZORIPLMNavOccurrence>(*model_, id));
    ZORListValZORBoolean effective;
    EXPECT_EQ(expected, TEVPLMOccurenceFilterServices::IsConfigurationEffectiveOn(
                            occurrences, configuration, effective));
    return std::vector<int>(effective.begin(), effective.end());
  }

  std::unique_ptr<ppr_host::PlantModel> model_;
};

TEST_F(EffectivityTest, OneAnswerPerOccurrence) {
  ZORListValZORBaseUnknown_var configurations = model_->Configurations();
  // Stops the test before configurations[1] and [2] are read from a shorter list.
  ASSERT_EQ(2, configurations.Size());
  EXPECT_EQ((std::vector<std::string>{"A", "B"}), model_->ConfigurationNames());
  EXPECT_EQ("A", model_->IdOf(configurations[1]));

  EXPECT_EQ((std::vector<int>{1, 1}), Effective({"op3", "op4"}, configurations[1]));
  // Configuration B leaves out op4 but keeps op3, so the answers are 1, 0. A null configuration
  // filters nothing, and both count as effective.
  EXPECT_EQ((std::vector<int>{1, 0}), Effective({"op3", "op4"}, configurations[2]));
  EXPECT_EQ((std::vector<int>{1, 1}), Effective({"op3", "op4"}, nullptr));
}

TEST_F(EffectivityTest, UnknownConfigurationsAreRefused) {
  // The same file loaded twice gives configurations with equal names but different objects. The
  // other model's A is refused, so a configuration is matched by identity and not by name.
  auto other = LoadModel("host/host-line.json");
  EXPECT_TRUE(Effective({"op4"}, other->Configurations()[1], E_INVALIDARG).empty());
  // An object of the right model is refused too when it is not one of its configurations.
  EXPECT_TRUE(Effective({"op4"}, model_->Object("op1"), E_INVALIDARG).empty());
}

}  // namespace
