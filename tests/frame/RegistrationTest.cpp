// Meta classes, interface identifiers, dictionary entries, the exported
// records and the module marker.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TEVIPPRPlanningGanttDriftingObject.h"
#include "TEVIPPRPlanningGanttWrapObject.h"
#include "TEVPPRClassicSolveView.h"
#include "TEVPPRModuleMarker.h"
#include "TEVPPRPlanningSolverViewInfo.h"
#include "TEVPPRPlanningSolverViewServices.h"
#include "TEVPPRSystemZeroSolveView.h"
#include "TEVPPRTimeSystemOpeServices.h"
#include "TEVWrapSystemInfo.h"
#include "ZORListValZORMathInterval.h"
#include "strategies/product_flow/TEVPPRProductFlowCycleTimeSolveView.h"

namespace {

// Holds one class's static functions as plain pointers, so that classes with no common static
// interface fit one table. Nothing is called while the table is built; the loop makes the calls.
struct ClassAnswers {
  const char* expectedName;
  ZORMetaClass* (*metaObject)();
  const char* (*className)();
  const CLSID& (*classId)();
};

// The name is passed as separate text rather than read from C, so the later comparison with
// ClassName() checks it against an independent spelling.
template <class C>
ClassAnswers AnswersOf(const char* name) {
  return {name, &C::MetaObject, &C::ClassName, &C::ClassId};
}

TEST(Registration, ImplementationClassesHaveTheirOwnMetaClass) {
  const ClassAnswers classes[] = {
      AnswersOf<TEVPPRPlanningSolverViewServices>("TEVPPRPlanningSolverViewServices"),
      AnswersOf<TEVPPRTimeSystemOpeServices>("TEVPPRTimeSystemOpeServices"),
      AnswersOf<TEVPPRPlanningSolverViewInfo>("TEVPPRPlanningSolverViewInfo"),
      AnswersOf<TEVPPRClassicSolveView>("TEVPPRClassicSolveView"),
      AnswersOf<TEVPPRProductFlowCycleTimeSolveView>("TEVPPRProductFlowCycleTimeSolveView"),
      AnswersOf<TEVPPRSystemZeroSolveView>("TEVPPRSystemZeroSolveView"),
      AnswersOf<TEVWrapSystemInfo>("TEVWrapSystemInfo"),
  };
  for (const ClassAnswers& answers : classes) {
    SCOPED_TRACE(answers.expectedName);
    ZORMetaClass* meta = answers.metaObject();
    // ASSERT leaves the whole test on a null meta class, since the lines below dereference it; the
    // classes after it in the table are then not checked.
    ASSERT_NE(meta, nullptr);
    // The second call must hand back the same pointer, because callers compare meta classes by
    // address, as the parent check below does.
    EXPECT_EQ(meta, answers.metaObject()) << "made once";
    EXPECT_STREQ(answers.className(), answers.expectedName);
    EXPECT_EQ(answers.classId(), meta->GetClassId());
    // Implementation classes answer 1 here, while the interfaces tested further down answer 8.
    EXPECT_EQ(meta->GetKind(), 1);
    EXPECT_EQ(meta->GetParent(), ZORBaseUnknown::MetaObject());
    EXPECT_STREQ(meta->GetLateTypeName(), "ZORNull");
    EXPECT_STREQ(meta->GetFWname(), "TEVPPRAuthFoundationTools");
    EXPECT_GT(meta->GetClassSize(), 0u);
  }
}

TEST(Registration, InstancesAnswerFromTheirMetaClass) {
  auto strategy = ZORAdopt(new TEVPPRClassicSolveView());
  EXPECT_STREQ(strategy->IsA(), TEVPPRClassicSolveView::ClassName());
  EXPECT_EQ(strategy->GetMetaObject(), TEVPPRClassicSolveView::MetaObject());
  // The query goes by class name: the object's own name and that of its meta class's parent both
  // answer 1.
  EXPECT_EQ(strategy->IsAKindOf("TEVPPRClassicSolveView"), 1);
  EXPECT_EQ(strategy->IsAKindOf("ZORBaseUnknown"), 1);
  // The strategy base has no meta class of its own.
  EXPECT_EQ(strategy->IsAKindOf("TEVPPRSolveView"), 0);
  // A sibling strategy and an unknown name both give a plain 0, so a caller cannot tell the two
  // cases apart.
  EXPECT_EQ(strategy->IsAKindOf("TEVPPRSystemZeroSolveView"), 0);
  EXPECT_EQ(strategy->IsAKindOf("NoSuchClass"), 0);

  auto record = ZORAdopt(new TEVPPRPlanningSolverViewInfo());
  EXPECT_STREQ(record->IsA(), "TEVPPRPlanningSolverViewInfo");
  EXPECT_EQ(record->IsAKindOf("ZORBaseUnknown"), 1);

  // CreateItself() gives null for these three classes even though they can be constructed: the
  // record above was made with new.
  EXPECT_EQ(TEVPPRPlanningSolverViewServices::CreateItself(), nullptr);
  EXPECT_EQ(TEVPPRTimeSystemOpeServices::CreateItself(), nullptr);
  EXPECT_EQ(TEVPPRPlanningSolverViewInfo::CreateItself(), nullptr);
}

// A class of its own, so that no other test has made its meta class yet.
class LazilyRegistered : public ZORBaseUnknown {
  TEVPPR_DECLARE_META_CLASS()

 protected:
  // With a protected destructor the test can neither delete the object nor put it on the stack, so
  // it is held through ZORAdopt.
  ~LazilyRegistered() override = default;
};
TEVPPR_DEFINE_META_CLASS(LazilyRegistered)

TEST(Registration, FirstQueryOfAnyKindMakesTheMetaClass) {
  auto object = ZORAdopt(new LazilyRegistered());
  // This check has to stand between construction and the first query: it shows that constructing
  // an object leaves the meta class unmade, and any query placed before it would make it fail.
  ASSERT_EQ(LazilyRegistered::meta_object, nullptr);
  // The name query comes first on purpose of the check: it must make the meta class by itself,
  // without an earlier MetaObject() or IsA() call.
  EXPECT_EQ(object->IsAKindOf("LazilyRegistered"), 1);
  EXPECT_NE(LazilyRegistered::meta_object, nullptr);
  EXPECT_STREQ(object->IsA(), LazilyRegistered::ClassName());
  EXPECT_EQ(LazilyRegistered::ClassId(), object->GetMetaObject()->GetClassId());
}

// The solver reports the meta class of TEVModelCustomizedTimeSolver as its own, so neither its
// meta object nor its name tells it apart from that class.
TEST(Registration, SolverAnswersAsTheEngineClass) {
  auto solver = ZORAdopt(new TEVPPRSolveViewTimeSolver(nullptr, 1, 0));
  EXPECT_EQ(solver->GetMetaObject(), TEVModelCustomizedTimeSolver::MetaObject());
  EXPECT_STREQ(solver->IsA(), TEVModelCustomizedTimeSolver::MetaObject()->GetName());
}

TEST(Registration, InterfacesCarryTheirIdentifiersAndDictionaryEntries) {
  // Unlike ClassAnswers, this table stores results: each MetaObject() call has already run by the
  // time the loop starts. The identifiers are held by reference.
  struct InterfaceAnswers {
    const char* name;
    const IID& iid;
    ZORMetaClass* meta;
    const char* className;
    const CLSID& classId;
  } interfaces[] = {
      {"TEVIPPRPlanningGanttDriftingObject", IID_TEVIPPRPlanningGanttDriftingObject,
       TEVIPPRPlanningGanttDriftingObject::MetaObject(),
       TEVIPPRPlanningGanttDriftingObject::ClassName(),
       TEVIPPRPlanningGanttDriftingObject::ClassId()},
      {"TEVIPPRPlanningGanttWrapObject", IID_TEVIPPRPlanningGanttWrapObject,
       TEVIPPRPlanningGanttWrapObject::MetaObject(), TEVIPPRPlanningGanttWrapObject::ClassName(),
       TEVIPPRPlanningGanttWrapObject::ClassId()},
  };
  // The identifiers are spelled out here because the loop only compares ClassId() with the same
  // IID constants; a changed constant would pass there and fails only against these literals.
  const IID drifting = {
      0x0CC1F128, 0x6FE4, 0x449A, {0xBF, 0xFB, 0xCB, 0x76, 0xC2, 0x71, 0x36, 0x3F}};
  const IID wrap = {0xCECABB97, 0x5110, 0x42A8, {0x93, 0xDC, 0xD6, 0x0E, 0xAC, 0x8A, 0x21, 0xD5}};
  EXPECT_EQ(IID_TEVIPPRPlanningGanttDriftingObject, drifting);
  EXPECT_EQ(IID_TEVIPPRPlanningGanttWrapObject, wrap);

  for (const InterfaceAnswers& answers : interfaces) {
    SCOPED_TRACE(answers.name);
    EXPECT_STREQ(answers.className, answers.name);
    EXPECT_EQ(answers.classId, answers.iid);
    ASSERT_NE(answers.meta, nullptr);
    EXPECT_EQ(answers.meta->GetKind(), 8);
    EXPECT_EQ(answers.meta->GetParent(), ZORBaseUnknown::MetaObject());
    EXPECT_EQ(answers.meta->GetSecondParent(), nullptr);
    EXPECT_STREQ(answers.meta->GetFWname(), "TEVPPRAuthFoundationTools");
    EXPECT_EQ(answers.meta->IsAKindOf("ZORBaseUnknown"), 1);

    // The dictionary entry names the interface's own meta class.
    const ZORDictionaryEntry* entry = ZORFindDictionaryEntry(answers.iid);
    // The entry is looked up by the interface's identifier and must exist before its fields are
    // read.
    ASSERT_NE(entry, nullptr);
    // The entry's clsid is that of the meta class type, not of the interface, whose identifier
    // served as the lookup key.
    EXPECT_EQ(entry->clsid, CLSID_ZORMetaClass);
    EXPECT_STREQ(entry->name, answers.name);
    EXPECT_STREQ(entry->functionName, "MetaObject");
    EXPECT_EQ(entry->metaClass, answers.meta);
    EXPECT_EQ(entry->numbers[0], 1);
    EXPECT_EQ(entry->numbers[1], 0);
    EXPECT_EQ(entry->numbers[2], 2);
  }
}

TEST(Registration, ModuleMarkerIsOne) {
  EXPECT_EQ(VARNOK_KSX2_INTERNAL_TEVPPRPlanningSolverView(), 1);
}

TEST(SolverViewInfo, NewRecordIsEmptyAndPairsAccumulate) {
  auto record = ZORAdopt(new TEVPPRPlanningSolverViewInfo());
  ZORRawColldouble starts;
  ZORRawColldouble ends;
  // The 99.0 makes replacing visible: a getter that appended to the list would leave a size of 1
  // instead of 0.
  starts.Append(99.0);
  EXPECT_EQ(record->GetStartEndTime(starts, ends), S_OK);
  EXPECT_EQ(starts.Size(), 0) << "the argument is replaced, not appended to";
  EXPECT_EQ(ends.Size(), 0);

  record->AddStartEndTime(1.0, 2.0);
  record->AddStartEndTime(3.0, 5.0);
  // Both lists are reused from the first call, so the sizes of 2 hold only if each call starts
  // afresh.
  record->GetStartEndTime(starts, ends);
  ASSERT_EQ(starts.Size(), 2);
  ASSERT_EQ(ends.Size(), 2);
  // Positions count from 1, so [2] is the second pair, 3.0 to 5.0.
  EXPECT_EQ(starts[2], 3.0);
  EXPECT_EQ(ends[2], 5.0);

  // A copy is a new component with the same pairs; later pairs stay apart.
  auto copy = ZORAdopt(new TEVPPRPlanningSolverViewInfo(*record));
  // The copy now has three pairs and the record still two; shared storage would show three in
  // both.
  copy->AddStartEndTime(7.0, 8.0);
  record->GetStartEndTime(starts, ends);
  EXPECT_EQ(starts.Size(), 2);
  copy->GetStartEndTime(starts, ends);
  EXPECT_EQ(starts.Size(), 3);
  *copy = *record;
  // Assignment drops the extra pair 7.0 to 8.0, bringing the copy from three pairs back to two.
  copy->GetStartEndTime(starts, ends);
  EXPECT_EQ(ends.Size(), 2);
}

// Appends in the order given, which the comparisons below depend on.
ZORListValZORMathInterval Intervals(std::initializer_list<ZORMathInterval> values) {
  ZORListValZORMathInterval list;
  for (const ZORMathInterval& value : values) list.Append(value);
  return list;
}

// Writes the list as text, so one comparison covers size, order and bounds: {1, 2} and {3, 4} give
// "[1,2][3,4]", an empty list gives "". The casts cut off fractions, so use whole bounds in tests
// that rely on it.
std::string Describe(const ZORListValZORMathInterval& list) {
  std::string text;
  for (int position = 1; position <= list.Size(); ++position) {
    text += "[" + std::to_string(static_cast<int>(list[position].GetLow())) + "," +
            std::to_string(static_cast<int>(list[position].GetHigh())) + "]";
  }
  return text;
}

TEST(IntervalList, ComparesBySizeThenElementsInOrder) {
  const ZORListValZORMathInterval first = Intervals({{0, 10}, {10, 20}});
  EXPECT_TRUE(first == Intervals({{0, 10}, {10, 20}}));
  EXPECT_FALSE(first != Intervals({{0, 10}, {10, 20}}));
  EXPECT_TRUE(first == first);
  EXPECT_TRUE(first != Intervals({{0, 10}}));
  // Same size, and only the last upper bound differs, 20 against 21, so the comparison must reach
  // the final element.
  EXPECT_TRUE(first != Intervals({{0, 10}, {10, 21}}));
  EXPECT_TRUE(first != Intervals({{10, 20}, {0, 10}}));
  // A list built with (5, 7) equals a default one: neither number adds an element or counts in the
  // comparison.
  EXPECT_TRUE(ZORListValZORMathInterval() == ZORListValZORMathInterval(5, 7));
}

TEST(IntervalList, KeepsItsOwnCopies) {
  ZORListValZORMathInterval list = Intervals({{1, 2}, {3, 4}, {5, 6}});
  ZORListValZORMathInterval& self = list;
  // An assignment that cleared the target before copying would lose all three intervals here.
  list = self;
  EXPECT_EQ(Describe(list), "[1,2][3,4][5,6]") << "assigned to itself";

  ZORListValZORMathInterval copy(list);
  // Writes through the element access of the copy; if elements were shared, the original would
  // also read [0,2] first.
  copy[1].SetLow(0.0);
  EXPECT_EQ(Describe(list), "[1,2][3,4][5,6]");
  EXPECT_EQ(Describe(copy), "[0,2][3,4][5,6]");

  // Assigning one interval over three must leave none of the old ones behind.
  copy = Intervals({{9, 9}});
  EXPECT_EQ(Describe(copy), "[9,9]");

  list.RemovePosition(1);
  EXPECT_EQ(Describe(list), "[3,4][5,6]");
  // Inserting at position 1 puts the interval in front and moves [3,4] and [5,6] back by one.
  list.InsertAt(1, ZORMathInterval(7, 8));
  list.InsertAt(5, ZORMathInterval(0, 1));  // past the end: nothing
  EXPECT_EQ(Describe(list), "[7,8][3,4][5,6]");
  // Position 9 of a list of three is ignored, like the insertion past the end.
  list.RemovePosition(9);
  EXPECT_EQ(list.Size(), 3);
  list.RemoveAll(0);
  EXPECT_EQ(list.Size(), 0);
}

}  // namespace
