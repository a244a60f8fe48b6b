// The host's view of one product variant: occurrences not effective in the
// selected configuration leave children lists, links and material flows.
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "TEVIPPRCacheSystem.h"
#include "TEVITimedActivity.h"
#include "TEVITimedPrecedence.h"
#include "ZORIPLMNavOccurrence.h"

using host_test::ObjectAs;
using host_test::RowAs;

namespace {

// Two stations in a flow; "pro" holds a Pro-only station, a Basic-only
// operation with a child, and links across both.
const char* const kVariantLine = R"({
  "configurations": ["Basic", "Pro"],
  "flows": [["s1", "s2"], ["pro", "s2"]],
  "root": {"id": "line", "kind": "system", "effectiveIn": ["Basic"], "children": [
    {"id": "s1", "kind": "system", "children": [
      {"id": "a", "duration": 2},
      {"id": "basic", "duration": 3, "effectiveIn": ["Basic"], "links": [{"from": "a"}],
       "children": [{"id": "basic-child", "duration": 1}]},
      {"id": "z", "duration": 1, "links": [{"from": "basic"}, {"from": "a", "family": "linkedA"}]}
    ]},
    {"id": "pro", "kind": "system", "effectiveIn": ["Pro"], "children": [{"id": "p", "duration": 4}]},
    {"id": "s2", "kind": "system", "children": [
      {"id": "b", "duration": 1, "links": [{"from": "p"}, {"from": "basic-child"}]}
    ]}
  ]}})";

// Gives each test its own freshly loaded variant model, so a configuration selected in one test
// cannot leak into the next. The helpers turn what the interfaces list into plain ids, which lets
// an expectation compare content and order in one step.
class ConfigurationFilterTest : public ::testing::Test {
 protected:
  void SetUp() override { model_ = ppr_host::PlantModel::LoadText(kVariantLine, "variant.json"); }
  void TearDown() override { model_.reset(); }

  // The host's lists count from 1, so the loop runs from 1 up to and including Size(); an empty
  // list gives no ids.
  std::vector<std::string> IdsOf(const ZORListValZORBaseUnknown_var& list) const {
    std::vector<std::string> ids;
    for (int position = 1; position <= list.Size(); ++position) {
      ids.push_back(model_->IdOf(list[position]));
    }
    return ids;
  }
  // Navigation children, occurrence children and row children must agree.
  std::vector<std::string> Children(const std::string& id) const {
    ZORListPtrZORIPLMNavOccurrence listed;
    ObjectAs<ZORIPLMNavOccurrence>(*model_, id)->ListChildren(listed);
    std::vector<std::string> ids;
    // The filled list holds raw pointers, so each child has to be released here. Its id is read
    // first, because the pointer must not be used after Release.
    for (ZORIPLMNavOccurrence* child : listed) {
      ids.push_back(model_->IdOf(ZORBaseUnknown_var(child)));
      child->Release();
    }
    // The navigation list is the reference for the two activity lists. EXPECT rather than ASSERT
    // lets both comparisons run, and the streamed id tells which parent disagreed.
    EXPECT_EQ(ids, IdsOf(ObjectAs<TEVITimedActivity>(*model_, id)->GetChildActivities())) << id;
    EXPECT_EQ(ids, IdsOf(RowAs<TEVITimedActivity>(*model_, id)->GetChildren())) << id;
    return ids;
  }
  // Every link the row and the occurrence give, by family getters and in
  // the link description.
  std::vector<std::string> Links(const std::string& id) const {
    std::vector<std::string> ids;
    // The occurrence comes first and the row second, and ids is overwritten on each pass, so the
    // caller gets the row's links. The occurrence's links are compared with its own description.
    for (const TEVITimedPrecedence_var& node :
         {ObjectAs<TEVITimedPrecedence>(*model_, id), RowAs<TEVITimedPrecedence>(*model_, id)}) {
      ZORRawColldouble values;
      ZORRawCollint kinds;
      ZORListValZORBaseUnknown_var linked = node->GetLinkedObjects();
      // The linkedA links are appended after the plain ones, which fixes the order expected of the
      // description below: for "z" that is "basic" (plain), then "a" (linkedA).
      linked.Append(node->GetLinkedObjectsWithValuesA(values, kinds));
      ZORListValZORBaseUnknown_var described;
      ZORRawCollint types, first, second, further;
      ZORRawColldouble lags;
      node->GetPrecedenceDetails(described, types, lags, first, second, further);
      EXPECT_EQ(IdsOf(linked), IdsOf(described)) << id;
      ids = IdsOf(linked);
    }
    return ids;
  }
  // Gives the systems that flow into the given one, in the order the host lists them: with nothing
  // selected, "s2" gives "s1" and then "pro".
  std::vector<std::string> FlowSources(const std::string& id) const {
    ZORListValTEVIPPRCacheObject_var cache;
    ObjectAs<TEVIPPRCacheSystem>(*model_, id)->GetMaterialFlowCacheObjects(cache);
    std::vector<std::string> ids;
    for (int position = 1; position <= cache.Size(); ++position) {
      ids.push_back(model_->IdOf(ZORBaseUnknown_var(cache[position])));
    }
    return ids;
  }

  std::unique_ptr<ppr_host::PlantModel> model_;
};

using Ids = std::vector<std::string>;

TEST_F(ConfigurationFilterTest, EveryOccurrenceWithoutASelection) {
  EXPECT_EQ("", model_->SelectedConfiguration());
  EXPECT_EQ((Ids{"s1", "pro", "s2"}), Children("line"));
  EXPECT_EQ((Ids{"basic", "a"}), Links("z"));
  EXPECT_EQ((Ids{"p", "basic-child"}), Links("b"));
}

TEST_F(ConfigurationFilterTest, AVariantLeavesOutWhatItDoesNotBuild) {
  model_->SelectConfiguration("Pro");
  EXPECT_EQ("Pro", model_->SelectedConfiguration());
  // The root stays although it is Basic-only; the Basic operation's child
  // goes with it.
  EXPECT_EQ((Ids{"s1", "pro", "s2"}), Children("line"));
  // "basic" is effective in Basic alone and drops out; "a" and "z" name no configuration and stay.
  EXPECT_EQ((Ids{"a", "z"}), Children("s1"));
  // Of the two links of "z", the plain one from the hidden "basic" goes and the linkedA one from
  // "a" stays.
  EXPECT_EQ((Ids{"a"}), Links("z"));
  // "basic-child" has no effectiveIn of its own. Its link disappears because its parent is hidden,
  // so a filter that looked just at the link's source would fail here.
  EXPECT_EQ((Ids{"p"}), Links("b"));
  EXPECT_TRUE(model_->IsShown("line"));
  EXPECT_FALSE(model_->IsShown("basic"));
  EXPECT_FALSE(model_->IsShown("basic-child"));

  // Switches straight from one variant to the other without clearing in between: what Pro hid must
  // come back, so a selection replaces the previous one instead of narrowing it.
  model_->SelectConfiguration("Basic");
  EXPECT_EQ((Ids{"s1", "s2"}), Children("line"));
  EXPECT_EQ((Ids{"a", "basic", "z"}), Children("s1"));
  EXPECT_EQ((Ids{"basic-child"}), Links("b"));
  EXPECT_TRUE(model_->IsShown("basic-child"));
  // "p" is hidden through its parent "pro", the mirror case of "basic-child" under Pro.
  EXPECT_FALSE(model_->IsShown("p"));

  // The empty name is accepted and clears the selection, after which both variants' occurrences
  // are shown again.
  model_->SelectConfiguration("");
  EXPECT_EQ((Ids{"s1", "pro", "s2"}), Children("line"));
  EXPECT_TRUE(model_->IsShown("p"));
}

// Both flows of the model end in "s2"; under Basic the one from the Pro-only station must go while
// the one from "s1" stays.
TEST_F(ConfigurationFilterTest, HiddenSystemsLeaveTheFlows) {
  EXPECT_EQ((Ids{"s1", "pro"}), FlowSources("s2"));
  model_->SelectConfiguration("Basic");
  EXPECT_EQ((Ids{"s1"}), FlowSources("s2"));
}

TEST_F(ConfigurationFilterTest, UnknownNamesAreRefusedWithTheKnownOnes) {
  try {
    model_->SelectConfiguration("Deluxe");
    // Reached when no exception was thrown; FAIL records the failure and leaves the test.
    FAIL() << "no refusal";
  } catch (const ppr_host::ModelError& error) {
    EXPECT_STREQ("unknown configuration \"Deluxe\" (the model has \"Basic\", \"Pro\")",
                 error.what());
  }
  // A refused name leaves the selection as it was, here still empty.
  EXPECT_EQ("", model_->SelectedConfiguration());
}

}  // namespace
