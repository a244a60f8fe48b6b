// Links of the reference host: the family getters on occurrences, rows and
// path items, added links, marks and their clearing.
#include <gtest/gtest.h>

#include <functional>

#include "HostTestSupport.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVITimedPrecedence.h"
#include "TEVITimedStoredLinks.h"

using host_test::LoadModel;
using host_test::ObjectAs;
using host_test::RowAs;

namespace {

// One predecessor per family, the link's value being its position.
const char* const kFamilyModel = R"({"root": {"id": "r", "kind": "system", "children": [
  {"id": "p0"}, {"id": "p1"}, {"id": "p2"}, {"id": "p3"}, {"id": "p4"}, {"id": "p5"},
  {"id": "p6"}, {"id": "p7"}, {"id": "p8"}, {"id": "p9"}, {"id": "p10"}, {"id": "p11"},
  {"id": "norow", "row": false},
  {"id": "h", "links": [
    {"from": "p0"}, {"from": "p1", "family": "linkedA", "value": 1, "type": 2},
    {"from": "p2", "family": "linkedB", "value": 2, "type": 3},
    {"from": "p3", "family": "other"}, {"from": "p4", "family": "otherValue", "value": 4},
    {"from": "p5", "family": "otherA", "value": 5, "type": 5},
    {"from": "p6", "family": "otherB", "value": 6, "type": 6},
    {"from": "p7", "family": "start"}, {"from": "p8", "family": "end"},
    {"from": "p9", "family": "cycle"}, {"from": "p10", "family": "extra"},
    {"from": "p11", "family": "extraB"}, {"from": "norow"}]}]}})";

// One row of the table that both family tests walk. The getters differ in which out-lists they
// take, so each is wrapped in a lambda of one signature, and a lambda ignores the list its getter
// has no use for. An empty values or kinds therefore means that the list must stay as it was
// passed in.
struct FamilyCase {
  // Printed in the failure trace and compared by text to single out the cycle family, so renaming
  // it also means changing that comparison.
  const char* family;
  std::vector<std::string> linked;  // ids, in order
  std::vector<double> values;       // appended values (empty: none asked for)
  std::vector<int> kinds;
  std::function<ZORListValZORBaseUnknown_var(TEVITimedPrecedence*, ZORRawColldouble&,
                                             ZORRawCollint&)>
      get;
};

// The position of a case is its family number for the reader comparison below, which matches the
// index against link.family. A new family has to be inserted at its place in the enumeration, not
// simply appended. The expected values follow from kFamilyModel: p4 is stored with value 4 and no
// type, so otherValue expects {4} and no kinds.
std::vector<FamilyCase> FamilyCases(bool onRow) {
  using P = TEVITimedPrecedence*;
  using D = ZORRawColldouble&;
  using I = ZORRawCollint&;
  // The links from p0 and norow name no family in the model text and land in the plain linked one.
  std::vector<std::string> linked = {"p0"};
  if (!onRow) linked.push_back("norow");  // rows skip objects without rows
  return {
      {"linked", linked, {}, {}, [](P p, D, I) { return p->GetLinkedObjects(); }},
      {"linkedA",
       {"p1"},
       {1},
       {2},
       [](P p, D v, I k) { return p->GetLinkedObjectsWithValuesA(v, k); }},
      {"linkedB",
       {"p2"},
       {2},
       {3},
       [](P p, D v, I k) { return p->GetLinkedObjectsWithValuesB(v, k); }},
      {"other", {"p3"}, {}, {}, [](P p, D, I) { return p->GetOtherLinkedObjects(); }},
      {"otherValue",
       {"p4"},
       {4},
       {},
       [](P p, D v, I) { return p->GetOtherLinkedObjectsWithValue(v); }},
      {"otherA",
       {"p5"},
       {5},
       {5},
       [](P p, D v, I k) { return p->GetOtherLinkedObjectsWithValuesA(v, k); }},
      {"otherB",
       {"p6"},
       {6},
       {6},
       [](P p, D v, I k) { return p->GetOtherLinkedObjectsWithValuesB(v, k); }},
      {"start", {"p7"}, {}, {}, [](P p, D, I) { return p->GetStartLinkedObjects(); }},
      {"end", {"p8"}, {}, {}, [](P p, D, I) { return p->GetEndLinkedObjects(); }},
      {"cycle", {"p9"}, {}, {}, [](P p, D, I) { return p->GetCycleLinkedObjects(); }},
      {"extra", {"p10"}, {}, {}, [](P p, D, I) { return p->GetExtraLinkedObjects(); }},
      {"extraB", {"p11"}, {}, {}, [](P p, D, I) { return p->GetExtraLinkedObjectsB(); }},
  };
}

TEST(LinkFamilies, EachFamilyHasItsGetterOnOccurrencesAndOwnRows) {
  auto model = ppr_host::PlantModel::LoadText(kFamilyModel);
  for (bool onRow : {false, true}) {
    // Row and occurrence are asked through the same interface, so one loop body serves both. Just
    // the expected ids and the identity check depend on onRow.
    TEVITimedPrecedence_var holder = onRow ? RowAs<TEVITimedPrecedence>(*model, "h")
                                           : ObjectAs<TEVITimedPrecedence>(*model, "h");
    for (const FamilyCase& c : FamilyCases(onRow)) {
      SCOPED_TRACE(std::string(c.family) + (onRow ? " on the row" : " on the occurrence"));
      ZORRawColldouble values;
      ZORRawCollint kinds;
      // The entry already in the list must survive the call: linkedA on h has to give {-1, 1}, and
      // a getter without values must leave {-1}. A getter that cleared the list first would fail
      // the comparison.
      values.Append(-1.0);  // the getters append
      ZORListValZORBaseUnknown_var linked = c.get(holder, values, kinds);
      std::vector<std::string> ids;
      for (const auto& entry : linked) {
        ids.push_back(model->IdOf(entry));
        // Occurrences give occurrences, rows give the own rows of that type.
        if (onRow) {
          // Equal ids would not be enough, since an occurrence and its row share one id. ZORComCmp
          // tells whether both handles stand for the same object.
          EXPECT_EQ(1, ZORComCmp(entry, model->Row(model->IdOf(entry), 3)));
        } else {
          EXPECT_EQ(1, ZORComCmp(entry, model->Object(model->IdOf(entry))));
        }
      }
      EXPECT_EQ(c.linked, ids);
      std::vector<double> expectedValues = {-1.0};
      expectedValues.insert(expectedValues.end(), c.values.begin(), c.values.end());
      EXPECT_EQ(expectedValues, std::vector<double>(values.begin(), values.end()));
      EXPECT_EQ(c.kinds, std::vector<int>(kinds.begin(), kinds.end()));
    }
  }
}

// The one-call reader against the getters: for every family but the
// cycle one, the same predecessors (by identity) with the same values, in
// the same order.
void ExpectReaderMatchesGetters(const ZORBaseUnknown_var& row) {
  // The conversion gives null when the row does not offer the interface. A failed ASSERT here
  // leaves this helper alone, and the calling test goes on with its next step.
  TEVITimedStoredLinks_var reader(row);
  ASSERT_TRUE(reader != nullptr);
  ZORList<TEVStoredLink> links;
  ASSERT_EQ(S_OK, reader->AppendStoredLinks(links));
  TEVITimedPrecedence_var getters(row);
  // Counts the links that were matched to a family. The total at the end shows up a link whose
  // family number lies outside the table, which the loop would otherwise pass over in silence.
  size_t given = 0;
  // FamilyCases lists the families in the order of TEVStoredLinkFamily.
  const std::vector<FamilyCase> cases = FamilyCases(true);
  for (size_t index = 0; index < cases.size(); ++index) {
    const FamilyCase& c = cases[index];
    SCOPED_TRACE(c.family);
    ZORRawColldouble values;
    ZORRawCollint kinds;
    const ZORListValZORBaseUnknown_var expected = c.get(getters, values, kinds);
    std::vector<const TEVStoredLink*> read;
    for (const TEVStoredLink& link : links) {
      if (static_cast<size_t>(link.family) == index) read.push_back(&link);
    }
    // The getter does return p9 for this family, but the reader must not report it, so the two are
    // not compared and nothing is added to the count.
    if (std::string(c.family) == "cycle") {
      EXPECT_TRUE(read.empty());
      continue;
    }
    given += read.size();
    // Has to stop the helper on a mismatch, because the loop below indexes read by the size of
    // expected.
    ASSERT_EQ(static_cast<size_t>(expected.Size()), read.size());
    // The host lists count from 1 and the vector from 0, so expected[1] belongs to read[0].
    for (int position = 1; position <= expected.Size(); ++position) {
      EXPECT_EQ(expected[position].Identity(), read[position - 1]->predecessor);
      // Families without values leave the list empty, and then the stored value of the link is not
      // compared.
      if (values.Size() > 0) {
        EXPECT_EQ(values[position], read[position - 1]->value);
      }
    }
  }
  // For the untouched model this is 11: twelve families with one predecessor each, less the cycle
  // one. The link from norow does not count, as rows leave it out.
  EXPECT_EQ(static_cast<size_t>(links.Size()), given);
}

TEST(LinkFamilies, TheOneCallReaderGivesWhatTheGettersGive) {
  auto model = ppr_host::PlantModel::LoadText(kFamilyModel);
  SCOPED_TRACE("every family");
  ExpectReaderMatchesGetters(model->Row("h", 3));
  {
    SCOPED_TRACE("a treated link");
    int first = 0, second = 0;
    // Marks the otherA predecessor and does not prepare anything afterwards, so the comparison
    // that follows runs with the mark in force. Getters and reader have to agree on it.
    RowAs<TEVITimedPrecedence>(*model, "h")->TreatLinkedObject(model->Row("p5", 3), first, second);
    ExpectReaderMatchesGetters(model->Row("h", 3));
  }
  // A segment gives none, as its getters do.
  TEVIPPRPlanningGanttProxied_var h = ObjectAs<TEVIPPRPlanningGanttProxied>(*model, "h");
  TEVIPPRPlanningGanttProxy_var parent(model->Row("p0", 3).get());
  // Asking the occurrence for a proxy under another object's row gives a segment, which is a
  // different holder from the row h has of its own.
  TEVITimedStoredLinks_var segment(h->GetGanttProxy(3, parent));
  ZORList<TEVStoredLink> links;
  // Having no links is a success with an empty list, not a failure code.
  EXPECT_EQ(S_OK, segment->AppendStoredLinks(links));
  EXPECT_EQ(0, links.Size());
}

// Each test loads its own model, because added links and marks live on in the model and would leak
// from one test into the next.
class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override { model_ = LoadModel("host/host-line.json"); }
  // Runs after the locals of the test body are gone, so their handles are released before the
  // model is.
  void TearDown() override { model_.reset(); }

  std::vector<std::string> Ids(const ZORListValZORBaseUnknown_var& list) {
    std::vector<std::string> ids;
    for (const auto& entry : list) ids.push_back(model_->IdOf(entry));
    return ids;
  }
  TEVIPPRPlanningGanttProxy_var OwnRow(const std::string& id) {
    return TEVIPPRPlanningGanttProxy_var(model_->Row(id, 3).get());
  }

  // Parallel lists: the entries at one position describe the same link, and positions count from
  // 1.
  struct Details {
    ZORListValZORBaseUnknown_var linked;
    ZORRawCollint types, firstFlags, secondFlags, further;
    ZORRawColldouble values;
  };
  // Takes a snapshot into fresh lists, so results of two calls can be compared before and after a
  // change. The holder may be an own row or a segment.
  Details Describe(const ZORBaseUnknown_var& holder) {
    Details details;
    TEVITimedPrecedence_var(holder.get())
        ->GetPrecedenceDetails(details.linked, details.types, details.values, details.firstFlags,
                               details.secondFlags, details.further);
    return details;
  }

  std::unique_ptr<ppr_host::PlantModel> model_;
};

TEST_F(LinkTest, PathItemsLinkToItems) {
  TEVITimedPrecedence_var item = ObjectAs<TEVITimedPrecedence>(*model_, "i2");
  ZORListValZORBaseUnknown_var linked = item->GetLinkedObjects();
  // A link is stored with its successor: i2 names i1 and gets it back, while i1 itself has nothing
  // to give.
  ASSERT_EQ(1, linked.Size());
  EXPECT_EQ(1, ZORComCmp(linked[1], model_->Object("i1")));
  EXPECT_EQ(0, ObjectAs<TEVITimedPrecedence>(*model_, "i1")->GetLinkedObjects().Size());
}

TEST_F(LinkTest, OwnRowDetailsHoldStoredThenAddedLinks) {
  Details stored = Describe(model_->Row("op3", 3));
  ASSERT_EQ(2, stored.linked.Size());
  // Stored links keep one order across all lists. Position 1 is op2 with type 2, value 1.5, flags
  // 1 and 0, and 3 in further; position 2 is op1 with type 1 and zeros elsewhere.
  EXPECT_EQ((std::vector<std::string>{"op2", "op1"}), Ids(stored.linked));
  EXPECT_EQ(1, ZORComCmp(stored.linked[1], model_->Row("op2", 3)));
  EXPECT_EQ((std::vector<int>{2, 1}), std::vector<int>(stored.types.begin(), stored.types.end()));
  EXPECT_EQ((std::vector<double>{1.5, 0.0}),
            std::vector<double>(stored.values.begin(), stored.values.end()));
  EXPECT_EQ((std::vector<int>{1, 0}),
            std::vector<int>(stored.firstFlags.begin(), stored.firstFlags.end()));
  EXPECT_EQ((std::vector<int>{0, 0}),
            std::vector<int>(stored.secondFlags.begin(), stored.secondFlags.end()));
  EXPECT_EQ((std::vector<int>{3, 0}),
            std::vector<int>(stored.further.begin(), stored.further.end()));

  unsigned char second = 1, notify = 1;
  TEVITimedPrecedence_var row(model_->Row("op3", 3).get());
  // The arguments come back in the details as type 4, value 2.5, first flag 1, second flag 1 and
  // further 7. They are all different from the stored links' values at positions 1 and 2 taken
  // together, so a mixed-up position would show.
  EXPECT_EQ(S_OK, row->AddPrecedence(OwnRow("op4"), 4, 2.5, 1, second, 7, 0, notify));
  Details both = Describe(model_->Row("op3", 3));
  // The two stored links keep positions 1 and 2, and the added one takes position 3.
  ASSERT_EQ(3, both.linked.Size());
  EXPECT_EQ(1, ZORComCmp(both.linked[3], OwnRow("op4")));
  EXPECT_EQ(4, both.types[3]);
  EXPECT_DOUBLE_EQ(2.5, both.values[3]);
  EXPECT_EQ(1, both.firstFlags[3]);
  EXPECT_EQ(1, both.secondFlags[3]);
  EXPECT_EQ(7, both.further[3]);
  // Added links are described only, never given by the family getters.
  EXPECT_EQ(0, row->GetLinkedObjects().Size());
}

TEST_F(LinkTest, SegmentsHoldOnlyTheLinksAddedToThem) {
  TEVIPPRPlanningGanttProxied_var op3 = ObjectAs<TEVIPPRPlanningGanttProxied>(*model_, "op3");
  TEVIPPRPlanningGanttProxy_var segment = op3->GetGanttProxy(3, OwnRow("st1"));
  TEVITimedPrecedence_var links(segment.get());
  // The own row of op3 describes two stored links, but its segment under st1 starts with none,
  // neither in the details nor through the getters.
  EXPECT_EQ(0, Describe(segment).linked.Size());
  ZORRawColldouble values;
  ZORRawCollint kinds;
  EXPECT_EQ(0, links->GetLinkedObjectsWithValuesA(values, kinds).Size());
  EXPECT_EQ(0, links->GetStartLinkedObjects().Size());

  unsigned char second = 0, notify = 1;
  links->AddPrecedence(OwnRow("op1"), 1, 0.0, 0, second, 0, 0, notify);
  Details details = Describe(segment);
  EXPECT_EQ((std::vector<std::string>{"op1"}), Ids(details.linked));
  // The addition stays with the segment: the own row still describes its two stored links.
  EXPECT_EQ(2, Describe(model_->Row("op3", 3)).linked.Size());
}

TEST_F(LinkTest, TreatedLinksLeaveTheFamiliesUntilTheRootIsPrepared) {
  TEVITimedPrecedence_var st2Row(model_->Row("st2", 3).get());
  TEVITimedPrecedence_var st2 = ObjectAs<TEVITimedPrecedence>(*model_, "st2");
  TEVITimedPrecedence_var op3Row(model_->Row("op3", 3).get());
  ZORRawColldouble values;
  ZORRawCollint kinds;
  // Makes sure there is a link to lose, or the zero counts below would prove nothing.
  ASSERT_EQ(1, st2Row->GetLinkedObjects().Size());

  // The mark is per linked object: made through the row, it holds on the
  // occurrence as well.
  int first = 5, second = 5;
  st2Row->TreatLinkedObject(model_->Row("st1", 3), first, second);
  EXPECT_EQ(0, st2Row->GetLinkedObjects().Size());
  EXPECT_EQ(0, st2->GetLinkedObjects().Size());
  // Marks leave the link description alone.
  EXPECT_EQ(1, Describe(model_->Row("st2", 3)).linked.Size());

  // Here the roles are swapped: the call goes through a row and names the predecessor by its
  // occurrence.
  op3Row->TreatLinkedObject(model_->Object("op2"), first, second);
  EXPECT_EQ(0, op3Row->GetLinkedObjectsWithValuesA(values, kinds).Size());
  // The mark names op2, so the start link of op3, which comes from another predecessor, is still
  // given.
  EXPECT_EQ(1, op3Row->GetStartLinkedObjects().Size());
  unsigned char flag = 0, notify = 1;
  // Raises the description of op3 from two links to three, which gives the later preparation an
  // added link to clear.
  op3Row->AddPrecedence(OwnRow("op4"), 1, 0.0, 0, flag, 0, 0, notify);

  // Preparing a view rooted outside st2 leaves st2's subtree alone.
  RowAs<TEVITimedPrecedence>(*model_, "st1")->PrepareTimedObject();
  ObjectAs<TEVITimedPrecedence>(*model_, "op1")->PrepareTimedObject();
  EXPECT_EQ(0, st2->GetLinkedObjects().Size());
  // Three links means that the added one outlived both preparations.
  EXPECT_EQ(3, Describe(model_->Row("op3", 3)).linked.Size());

  // A view rooted at st2 clears the marks and added links below it.
  st2Row->PrepareTimedObject();
  EXPECT_EQ(1, st2Row->GetLinkedObjects().Size());
  EXPECT_EQ(1, st2->GetLinkedObjects().Size());
  EXPECT_EQ(1, op3Row->GetLinkedObjectsWithValuesA(values, kinds).Size());
  // Back from three to two: clearing removes the added link and leaves the stored ones.
  EXPECT_EQ(2, Describe(model_->Row("op3", 3)).linked.Size());

  // The root occurrence drops the marks of the whole model, as its row
  // does (its build reads the occurrences' links).
  st2->TreatLinkedObject(model_->Object("st1"), first, second);
  ObjectAs<TEVITimedPrecedence>(*model_, "i2")
      ->TreatLinkedObject(model_->Object("i1"), first, second);
  // The mark was made through the occurrence this time and has to hold on the row as well.
  EXPECT_EQ(0, st2Row->GetLinkedObjects().Size());
  EXPECT_EQ(0, ObjectAs<TEVITimedPrecedence>(*model_, "i2")->GetLinkedObjects().Size());
  // The root lies above both st2 and the path item i2, so this one call must bring both links
  // back.
  ObjectAs<TEVITimedPrecedence>(*model_, "line")->PrepareTimedObject();
  EXPECT_EQ(1, st2Row->GetLinkedObjects().Size());
  EXPECT_EQ(1, ObjectAs<TEVITimedPrecedence>(*model_, "i2")->GetLinkedObjects().Size());
}

}  // namespace
