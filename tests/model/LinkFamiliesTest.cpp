// Reading a row's links family by family: the one-call reader of the
// reference host's rows gives what the family getters give, in the order
// asked, marks and all.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "PlantModel.h"
#include "TEVITimedPrecedence.h"
#include "model/TEVPPRLinkFamilies.h"

namespace {

using Family = TEVStoredLinkFamily;
using pprsolve_detail::AppendLinkFamilies;

// One predecessor per family, two in the linked family.
const char* const kModel = R"({"root": {"id": "r", "kind": "system", "children": [
  {"id": "p0"}, {"id": "p1"}, {"id": "p2"}, {"id": "p3"}, {"id": "p4"}, {"id": "p5"},
  {"id": "p6"}, {"id": "p7"}, {"id": "p8"}, {"id": "p9"}, {"id": "p10"}, {"id": "p11"},
  {"id": "q0"}, {"id": "norow", "row": false},
  {"id": "h", "links": [
    {"from": "p0"}, {"from": "p1", "family": "linkedA", "value": 1, "type": 2},
    {"from": "p2", "family": "linkedB", "value": 2, "type": 3},
    {"from": "p3", "family": "other"}, {"from": "p4", "family": "otherValue", "value": 4},
    {"from": "p5", "family": "otherA", "value": 5, "type": 5},
    {"from": "p6", "family": "otherB", "value": 6, "type": 6},
    {"from": "p7", "family": "start"}, {"from": "p8", "family": "end"},
    {"from": "p9", "family": "cycle"}, {"from": "p10", "family": "extra"},
    {"from": "p11", "family": "extraB"}, {"from": "norow"}, {"from": "q0"}]}]}})";

ZORListValZORBaseUnknown_var ByGetter(TEVITimedPrecedence& object, Family family) {
  ZORRawColldouble values;
  ZORRawCollint kinds;
  switch (family) {
    case Family::Linked:
      return object.GetLinkedObjects();
    case Family::LinkedA:
      return object.GetLinkedObjectsWithValuesA(values, kinds);
    case Family::LinkedB:
      return object.GetLinkedObjectsWithValuesB(values, kinds);
    case Family::Other:
      return object.GetOtherLinkedObjects();
    case Family::OtherValue:
      return object.GetOtherLinkedObjectsWithValue(values);
    case Family::OtherA:
      return object.GetOtherLinkedObjectsWithValuesA(values, kinds);
    case Family::OtherB:
      return object.GetOtherLinkedObjectsWithValuesB(values, kinds);
    case Family::Start:
      return object.GetStartLinkedObjects();
    case Family::End:
      return object.GetEndLinkedObjects();
    case Family::Cycle:
      return object.GetCycleLinkedObjects();
    case Family::Extra:
      return object.GetExtraLinkedObjects();
    case Family::ExtraB:
      return object.GetExtraLinkedObjectsB();
  }
  return ZORListValZORBaseUnknown_var();
}

std::vector<std::string> Ids(const ppr_host::PlantModel& model,
                             const ZORListValZORBaseUnknown_var& list) {
  std::vector<std::string> ids;
  for (const ZORBaseUnknown_var& entry : list) ids.push_back(model.IdOf(entry));
  return ids;
}

void ExpectAsGetters(const ppr_host::PlantModel& model, const TEVITimedPrecedence_var& object,
                     std::initializer_list<Family> families) {
  ZORListValZORBaseUnknown_var expected;
  for (const Family family : families) expected.Append(ByGetter(*object, family));
  ZORListValZORBaseUnknown_var read;
  read.Append(ZORBaseUnknown_var(object));  // appended to, not replaced
  AppendLinkFamilies(object, families, read);
  const std::vector<std::string> ids = Ids(model, read);
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(std::vector<std::string>(ids.begin() + 1, ids.end()), Ids(model, expected));
}

TEST(LinkFamilyReading, ReadsWhatTheGettersGiveInTheOrderAsked) {
  auto model = ppr_host::PlantModel::LoadText(kModel);
  const TEVITimedPrecedence_var row(model->Row("h", 3).get());
  const TEVITimedPrecedence_var occurrence(model->Object("h"));
  ASSERT_NE(row, nullptr);
  ASSERT_NE(occurrence, nullptr);
  const auto check = [&model](const TEVITimedPrecedence_var& object) {
    SCOPED_TRACE("every family but the cycle, in an order of no family's own");
    ExpectAsGetters(*model, object,
                    {Family::Other, Family::OtherValue, Family::Linked, Family::Extra,
                     Family::ExtraB, Family::LinkedA, Family::OtherA, Family::LinkedB,
                     Family::OtherB, Family::Start, Family::End});
    SCOPED_TRACE("a few, the cycle among them");
    ExpectAsGetters(*model, object, {Family::Cycle, Family::Linked, Family::End});
  };
  {
    SCOPED_TRACE("the row");
    check(row);
  }
  {
    SCOPED_TRACE("the occurrence");
    check(occurrence);
  }
  int first = 0, second = 0;
  ASSERT_TRUE(SUCCEEDED(row->TreatLinkedObject(model->Row("p0", 3), first, second)));
  {
    SCOPED_TRACE("the row, with a treated link");
    check(row);
  }

  ZORListValZORBaseUnknown_var none;
  AppendLinkFamilies(TEVITimedPrecedence_var(), {Family::Linked}, none);
  EXPECT_EQ(0, none.Size());
}

}  // namespace
