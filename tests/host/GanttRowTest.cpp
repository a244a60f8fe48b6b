// Gantt rows of the reference host: own rows, segments under parent rows,
// times in the three sets, drifting state and wrap segments.
#include <gtest/gtest.h>

#include <functional>

#include "HostTestSupport.h"
#include "TEVIPPRPlanningGanttDriftingObject.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVIPPRPlanningGanttViewState.h"
#include "TEVIPPRPlanningGanttWrapObject.h"
#include "TEVITimedActivity.h"
#include "TEVITimedPrecedence.h"

using host_test::LoadModel;
using host_test::ObjectAs;
using host_test::RowAs;

namespace {

// Checks the Gantt rows that a plant model gives its objects, through the interfaces a view would
// use. An object yields its own row for a proxy type when no parent is passed, and a separate
// segment when a parent row is passed. Times written on a row, segment or occurrence are read back
// on it and on its siblings to show what is shared: an unwritten segment reads its own row, while
// rows and occurrences stay apart. Drifting and wrap state lie on top until their own reset, and
// preparing a root clears what was left below it.
class GanttRowTest : public ::testing::Test {
 protected:
  // Rows, segments, marks and written times stay on the model, so each test loads its own copy; a
  // shared one would make results depend on test order.
  void SetUp() override { model_ = LoadModel("host/host-line.json"); }
  void TearDown() override { model_.reset(); }

  TEVIPPRPlanningGanttProxied_var Proxied(const std::string& id) {
    return ObjectAs<TEVIPPRPlanningGanttProxied>(*model_, id);
  }
  // The null parent is what asks for the own row instead of a segment. Type 3 is also the default
  // of RowAs, so both helpers reach the same row.
  TEVIPPRPlanningGanttProxy_var OwnRow(const std::string& id, int type = 3) {
    return Proxied(id)->GetGanttProxy(type, nullptr);
  }
  // Keeps the list's order, so comparing the result with a vector checks the sequence as well as
  // the members.
  std::vector<std::string> Ids(const ZORListValZORBaseUnknown_var& list) {
    std::vector<std::string> ids;
    for (const ZORBaseUnknown_var& entry : list) ids.push_back(model_->IdOf(entry));
    return ids;
  }

  std::unique_ptr<ppr_host::PlantModel> model_;
};

// Asking twice must give the same row, because state written through one handle has to be visible
// through the next. ZORComCmp gives 1 for the same object and 0 for different ones.
TEST_F(GanttRowTest, OwnRowsAreMadeOncePerProxyTypeAndKept) {
  TEVIPPRPlanningGanttProxy_var row = OwnRow("op1");
  ASSERT_NE(nullptr, row.get());
  EXPECT_EQ(row, OwnRow("op1"));
  // The model's lookup by id and the occurrence's GetGanttProxy must lead to one and the same row.
  EXPECT_EQ(1, ZORComCmp(row, model_->Row("op1", 3)));
  EXPECT_EQ(3, row->GetProxyType());
  EXPECT_EQ(1, ZORComCmp(row->GetProxiedObject(), model_->Object("op1")));

  TEVIPPRPlanningGanttProxy_var track = OwnRow("op1", 2);
  EXPECT_EQ(2, track->GetProxyType());
  // The proxy type is part of a row's identity: types 2 and 3 of op1 are two objects, although
  // both stand for the same occurrence.
  EXPECT_EQ(0, ZORComCmp(track, row));

  // A row is its own activity proxy; an occurrence's proxy is its own row of
  // the view's proxy type.
  EXPECT_EQ(1, ZORComCmp(TEVITimedActivity_var(row.get())->GetActivityProxy(), row));
  EXPECT_EQ(1, ZORComCmp(ObjectAs<TEVITimedActivity>(*model_, "op1")->GetActivityProxy(), row));
  EXPECT_EQ("op1", std::string(TEVITimedActivity_var(row.get())->GetName().str()));
}

TEST_F(GanttRowTest, ObjectsWithoutRowAndChildRows) {
  // Three cases under one root: a has no row but does have a child, b is plain, and c has a row
  // but is marked as not expandable.
  auto model = ppr_host::PlantModel::LoadText(R"({"root": {"id": "r", "kind": "system",
      "children": [{"id": "a", "kind": "system", "row": false,
                    "children": [{"id": "a1"}]},
                   {"id": "b"}, {"id": "c", "expandable": false}]}})");
  TEVIPPRPlanningGanttProxied_var a = ObjectAs<TEVIPPRPlanningGanttProxied>(*model, "a");
  EXPECT_EQ(nullptr, a->GetGanttProxy(3, nullptr).get());
  EXPECT_EQ(nullptr, model->Row("a", 3).get());
  ZORListValZORBaseUnknown_var rows, parents;
  a->GetGanttProxies(3, rows, parents);
  // An object without a row gives an empty list, not a list with a null entry.
  EXPECT_EQ(0, rows.Size());

  // Child rows skip objects without rows; occurrences list every child.
  TEVITimedActivity_var rootRow = RowAs<TEVITimedActivity>(*model, "r");
  std::vector<std::string> ids;
  for (const auto& child : rootRow->GetChildren()) ids.push_back(model->IdOf(child));
  // a drops out with its row, and its child a1 does not move up to take its place, so b and c
  // remain.
  EXPECT_EQ((std::vector<std::string>{"b", "c"}), ids);
  EXPECT_EQ(2, rootRow->GetChildActivities().Size());
  // The occurrence counts a, b and c. The grandchild a1 is not included, or this would be 4.
  EXPECT_EQ(3, ObjectAs<TEVITimedActivity>(*model, "r")->GetAllChildren().Size());
  EXPECT_EQ(1, rootRow->IsExpandable());
  EXPECT_EQ(0, RowAs<TEVITimedActivity>(*model, "c")->IsExpandable());
  EXPECT_EQ(0, ObjectAs<TEVITimedActivity>(*model, "c")->IsExpandable());
}

// A segment is identified by object, proxy type and parent row. The test makes the segment under
// st2 before the one under st1, so the listing order can be told apart from the stations' order.
TEST_F(GanttRowTest, SegmentsAreMadeUnderParentRowsAndListedAfterTheOwnRow) {
  TEVIPPRPlanningGanttProxy_var st1 = OwnRow("st1");
  TEVIPPRPlanningGanttProxy_var st2 = OwnRow("st2");
  TEVIPPRPlanningGanttProxied_var op2 = Proxied("op2");

  TEVIPPRPlanningGanttProxy_var under2 = op2->GetGanttProxy(3, st2);
  TEVIPPRPlanningGanttProxy_var under1 = op2->GetGanttProxy(3, st1);
  ASSERT_NE(nullptr, under2.get());
  // The same parent gives the segment made before, not a second one.
  EXPECT_EQ(under2, op2->GetGanttProxy(3, st2));
  EXPECT_NE(under1, under2);
  EXPECT_NE(under2, OwnRow("op2"));
  EXPECT_EQ("op2", model_->IdOf(under2));
  EXPECT_EQ(1, ZORComCmp(under2->GetProxiedObject(), model_->Object("op2")));

  ZORListValZORBaseUnknown_var rows, parents;
  // Fills two parallel lists: the parent at an index belongs to the row at that index. Both are
  // indexed from 1.
  op2->GetGanttProxies(3, rows, parents);
  ASSERT_EQ(3, rows.Size());
  ASSERT_EQ(3, parents.Size());
  EXPECT_EQ(1, ZORComCmp(rows[1], OwnRow("op2")));
  // The own row comes first and has a null parent, which is how a reader tells it from the
  // segments.
  EXPECT_EQ(nullptr, parents[1].get());
  // Segments follow in the order they were made: the one under st2, then the one under st1.
  EXPECT_EQ(1, ZORComCmp(rows[2], under2));
  EXPECT_EQ(1, ZORComCmp(parents[2], st2));
  EXPECT_EQ(1, ZORComCmp(rows[3], under1));
  EXPECT_EQ(1, ZORComCmp(parents[3], st1));

  // Other proxy types have their own rows and segments.
  ZORListValZORBaseUnknown_var trackRows, trackParents;
  op2->GetGanttProxies(2, trackRows, trackParents);
  // The two segments made for type 3 do not show up under type 2, or the count would be 3.
  EXPECT_EQ(1, trackRows.Size());

  // A segment shows the same child rows as the own row.
  TEVIPPRPlanningGanttProxy_var lineRow = OwnRow("line");
  TEVIPPRPlanningGanttProxy_var st1Segment = Proxied("st1")->GetGanttProxy(3, lineRow);
  EXPECT_EQ((std::vector<std::string>{"op1", "op2"}),
            Ids(TEVITimedActivity_var(st1Segment.get())->GetChildren()));
  // The children are own rows, not new segments made beneath the segment, so changing a child here
  // changes it wherever it is shown.
  EXPECT_EQ(1, ZORComCmp(TEVITimedActivity_var(st1Segment.get())->GetChildren()[1], OwnRow("op1")));
}

// Runs the same writes on a row, an occurrence and an item. The first two are both op1, so the
// zero start expected of the occurrence also shows that the row's writes did not reach it.
TEST_F(GanttRowTest, TimesStartAtZeroWithTheStoredDurationsAndFollowTheWriters) {
  for (const char* kind : {"row", "occurrence", "item"}) {
    SCOPED_TRACE(kind);
    TEVITimedActivity_var activity =
        std::string(kind) == "row"          ? RowAs<TEVITimedActivity>(*model_, "op1")
        : std::string(kind) == "occurrence" ? ObjectAs<TEVITimedActivity>(*model_, "op1")
                                            : ObjectAs<TEVITimedActivity>(*model_, "i2");
    // Read before any write, so the end of the loop can compare the stored durations with their
    // first values.
    const double plain = activity->GetDuration();
    const double type5 = activity->GetDurationType5();
    const double type7 = activity->GetDurationType7();
    EXPECT_DOUBLE_EQ(0.0, activity->GetStartTime(0));
    EXPECT_DOUBLE_EQ(plain, activity->GetEndTime(0));
    EXPECT_DOUBLE_EQ(type5, activity->GetEndTimeType5(0));
    EXPECT_DOUBLE_EQ(type7, activity->GetEndTimeType7ByFlag(1));

    // For op1, with a stored duration of 4, the end moves from 4 to 14.
    activity->WriteStartTime(10.0, 0);  // keeps the duration
    EXPECT_DOUBLE_EQ(10.0, activity->GetStartTimeByFlag(1));
    EXPECT_DOUBLE_EQ(10.0 + plain, activity->GetEndTimeByFlag(1));
    activity->WriteDuration(7.0, 0);  // keeps the start
    // 10 + 7: the written duration counts from the start of 10 and replaces the stored one in the
    // solved times.
    EXPECT_DOUBLE_EQ(17.0, activity->GetEndTime(0));
    activity->WriteEndTime(12.0, 0);
    // Writing the end leaves the start in place, so the solved duration shrinks from 7 to 2.
    EXPECT_DOUBLE_EQ(10.0, activity->GetStartTime(0));
    EXPECT_DOUBLE_EQ(12.0, activity->GetEndTime(0));

    // Each set has its own solved times.
    activity->SetStartTimeType5(20.0, 0);
    activity->SetDurationType5(1.0, 0);
    activity->SetStartTimeType7(30.0, 0);
    activity->SetDurationType7(2.0, 0);
    EXPECT_DOUBLE_EQ(20.0, activity->GetStartTimeType5(0));
    // 20 + 1. Type 7 gives 30 + 2 = 32 in the same way, and the plain start of 10 below stays
    // untouched by either set.
    EXPECT_DOUBLE_EQ(21.0, activity->GetEndTimeType5ByFlag(0));
    EXPECT_DOUBLE_EQ(30.0, activity->GetStartTimeType7ByFlag(0));
    EXPECT_DOUBLE_EQ(32.0, activity->GetEndTimeType7ByFlag(0));
    EXPECT_DOUBLE_EQ(10.0, activity->GetStartTime(0));

    // The stored durations never change.
    EXPECT_DOUBLE_EQ(plain, activity->GetDuration());
    EXPECT_DOUBLE_EQ(type5, activity->GetDurationType5());
    EXPECT_DOUBLE_EQ(type7, activity->GetDurationType7());
  }
  // Read through a new handle after all three passes: op1 still stores 4, 5 and 6 for the three
  // sets.
  EXPECT_DOUBLE_EQ(4.0, RowAs<TEVITimedActivity>(*model_, "op1")->GetDuration());
  EXPECT_DOUBLE_EQ(5.0, RowAs<TEVITimedActivity>(*model_, "op1")->GetDurationType5());
  EXPECT_DOUBLE_EQ(6.0, RowAs<TEVITimedActivity>(*model_, "op1")->GetDurationType7());
}

// Three carriers of op2's times: its own row, its occurrence, and a segment under st2. Writes to
// one are checked against the others.
TEST_F(GanttRowTest, RowOccurrenceAndSegmentTimesAreSeparate) {
  TEVITimedActivity_var row = RowAs<TEVITimedActivity>(*model_, "op2");
  TEVITimedActivity_var occurrence = ObjectAs<TEVITimedActivity>(*model_, "op2");
  TEVIPPRPlanningGanttProxy_var segmentRow = Proxied("op2")->GetGanttProxy(3, OwnRow("st2"));
  TEVITimedActivity_var segment(segmentRow.get());

  row->WriteStartTime(5.0, 0);
  EXPECT_DOUBLE_EQ(0.0, occurrence->GetStartTime(0));
  // An unplaced segment shows its own row's times.
  EXPECT_DOUBLE_EQ(5.0, segment->GetStartTime(0));
  // op2 lasts 3, so its own row runs from 5 to 8 and the unplaced segment shows the same.
  EXPECT_DOUBLE_EQ(8.0, segment->GetEndTime(0));

  TEVIPPRPlanningGanttDriftingObject_var drifting(segmentRow.get());
  // Only the start is set here, so the end is still the own row's 8.
  drifting->SetStart(6.0);
  EXPECT_DOUBLE_EQ(6.0, segment->GetStartTime(0));
  // A drifting start is one value for the time sets, unlike the solved starts: the type 5 start
  // also reads 6.
  EXPECT_DOUBLE_EQ(6.0, segment->GetStartTimeType5(0));
  EXPECT_DOUBLE_EQ(8.0, segment->GetEndTime(0));
  drifting->SetEnd(7.5);
  // The drifting end likewise shows in the type 7 set.
  EXPECT_DOUBLE_EQ(7.5, segment->GetEndTimeType7ByFlag(0));
  EXPECT_DOUBLE_EQ(5.0, row->GetStartTime(0));

  // Without drifting values the segment falls back to its own row, so the start returns to 5 and
  // not to 0.
  drifting->ResetDrifting();
  EXPECT_DOUBLE_EQ(5.0, segment->GetStartTime(0));
}

// A segment shows its own row's solved times until written; a writer then
// changes only what it writes, in its own set.
TEST_F(GanttRowTest, ASegmentsFirstWriteStartsFromItsOwnRowsTimes) {
  TEVITimedActivity_var row = RowAs<TEVITimedActivity>(*model_, "op1");
  row->WriteStartTime(5.0, 0);
  row->WriteDuration(8.0, 0);  // solved 5 to 13; stored duration 4
  row->SetStartTimeType5(1.0, 0);
  // Each parent gives a fresh segment that has not been written yet, so the two cases below both
  // begin from the own row's times.
  auto segmentUnder = [this](const char* parent) {
    return TEVITimedActivity_var(Proxied("op1")->GetGanttProxy(3, OwnRow(parent)).get());
  };

  TEVITimedActivity_var moved = segmentUnder("st1");
  moved->WriteStartTime(6.0, 0);
  EXPECT_DOUBLE_EQ(6.0, moved->GetStartTime(0));
  // 6 + 8: the first write takes over the solved duration of 8. Starting from the stored 4 would
  // give 10.
  EXPECT_DOUBLE_EQ(14.0, moved->GetEndTime(0));
  EXPECT_DOUBLE_EQ(1.0, moved->GetStartTimeType5(0));
  // The plain write leaves type 5 alone: start 1 from the own row plus op1's type 5 duration of 5.
  EXPECT_DOUBLE_EQ(6.0, moved->GetEndTimeType5(0));

  TEVITimedActivity_var stretched = segmentUnder("st2");
  stretched->WriteDuration(2.0, 0);
  EXPECT_DOUBLE_EQ(5.0, stretched->GetStartTime(0));
  // The start of 5 comes from the own row and the duration of 2 from the write.
  EXPECT_DOUBLE_EQ(7.0, stretched->GetEndTime(0));

  // Written segments keep their times when the own row moves again.
  row->WriteStartTime(0.0, 0);
  EXPECT_DOUBLE_EQ(6.0, moved->GetStartTime(0));
}

// Drifting state is the start, end, segment kind and three child lists held on a row. The value -1
// means that a start, end or kind is not set.
TEST_F(GanttRowTest, DriftingStateIsKeptUntilReset) {
  TEVIPPRPlanningGanttProxy_var st2 = OwnRow("st2");
  TEVIPPRPlanningGanttDriftingObject_var drifting(st2.get());
  ASSERT_NE(nullptr, drifting.get());
  EXPECT_DOUBLE_EQ(-1.0, drifting->GetStart());
  EXPECT_DOUBLE_EQ(-1.0, drifting->GetEnd());
  EXPECT_EQ(-1, drifting->GetSegmentKind());

  TEVIPPRPlanningGanttProxy_var segment = Proxied("op2")->GetGanttProxy(3, st2);
  drifting->AddPrependedChild(segment);
  drifting->AddAppendedChild(OwnRow("op1"));
  drifting->AddAppendedChild(OwnRow("op2"));
  drifting->AddRemovedChild(OwnRow("op3"));
  drifting->SetStart(2.0);
  drifting->SetEnd(9.0);
  drifting->SetSegmentKind(3);

  ZORListValZORBaseUnknown_var prepended, appended, removed;
  drifting->GetPrependedChildren(prepended);
  drifting->GetAppendedChildren(appended);
  drifting->GetRemovedChildren(removed);
  ASSERT_EQ(1, prepended.Size());
  // The segment itself comes back, not op2's own row; comparing ids alone would not show the
  // difference, as both give op2.
  EXPECT_EQ(1, ZORComCmp(prepended[1], segment));
  EXPECT_EQ((std::vector<std::string>{"op1", "op2"}), Ids(appended));
  EXPECT_EQ((std::vector<std::string>{"op3"}), Ids(removed));
  EXPECT_DOUBLE_EQ(2.0, drifting->GetStart());
  EXPECT_DOUBLE_EQ(9.0, drifting->GetEnd());
  EXPECT_EQ(3, drifting->GetSegmentKind());
  // An own row with a drifting start and end shows them.
  EXPECT_DOUBLE_EQ(2.0, TEVITimedActivity_var(st2.get())->GetStartTime(0));
  EXPECT_DOUBLE_EQ(9.0, TEVITimedActivity_var(st2.get())->GetEndTime(0));

  drifting->ResetDrifting();
  // The lists still hold the entries read above, so the zero total also requires the readers to
  // replace a list's contents rather than append.
  drifting->GetPrependedChildren(prepended);
  drifting->GetAppendedChildren(appended);
  drifting->GetRemovedChildren(removed);
  EXPECT_EQ(0, prepended.Size() + appended.Size() + removed.Size());
  EXPECT_DOUBLE_EQ(-1.0, drifting->GetStart());
  EXPECT_EQ(-1, drifting->GetSegmentKind());
  // No solve has run on this model, so the time beneath the drifting start is still 0.
  EXPECT_DOUBLE_EQ(0.0, TEVITimedActivity_var(st2.get())->GetStartTime(0));
}

// Wrap state is a count and three parallel lists. Here two segments are stored: 5 to 12 of kind 1,
// and 0 to 2 of kind 4.
TEST_F(GanttRowTest, WrapSegmentsAreKeptUntilResetWrap) {
  TEVIPPRPlanningGanttWrapObject_var wrap(OwnRow("op3").get());
  ASSERT_NE(nullptr, wrap.get());
  EXPECT_EQ(0, wrap->GetWrapCount());
  ZORRawColldouble starts, ends;
  ZORRawCollint kinds;
  starts.Append(5.0);
  starts.Append(0.0);
  ends.Append(12.0);
  ends.Append(2.0);
  kinds.Append(1);
  kinds.Append(4);
  wrap->SetWrapCount(2);
  wrap->SetWrapStarts(starts);
  wrap->SetWrapEnds(ends);
  wrap->SetWrapKinds(kinds);

  ZORRawColldouble readStarts, readEnds;
  ZORRawCollint readKinds;
  readStarts.Append(99.0);  // the readers replace what the list held
  wrap->GetWrapStarts(readStarts);
  wrap->GetWrapEnds(readEnds);
  wrap->GetWrapKinds(readKinds);
  EXPECT_EQ(2, wrap->GetWrapCount());
  EXPECT_EQ((std::vector<double>{5.0, 0.0}),
            std::vector<double>(readStarts.begin(), readStarts.end()));
  EXPECT_EQ((std::vector<double>{12.0, 2.0}),
            std::vector<double>(readEnds.begin(), readEnds.end()));
  EXPECT_EQ((std::vector<int>{1, 4}), std::vector<int>(readKinds.begin(), readKinds.end()));

  // Drifting resets leave wraps alone.
  TEVIPPRPlanningGanttDriftingObject_var(OwnRow("op3").get())->ResetDrifting();
  EXPECT_EQ(2, wrap->GetWrapCount());

  wrap->ResetWrap();
  wrap->GetWrapStarts(readStarts);
  EXPECT_EQ(0, wrap->GetWrapCount());
  // readStarts held two values from the earlier read, so reading after the reset must empty it.
  EXPECT_EQ(0, readStarts.Size());
}

TEST_F(GanttRowTest, AnyRowTellsWhetherARowOfTheModelMayHoldDriftingOrWrapState) {
  // The question is put to line's row while the state is set on st2 and op1, so the answer has to
  // cover the model and not just the row asked.
  TEVIPPRPlanningGanttViewState_var state(OwnRow("line").get());
  ASSERT_NE(nullptr, state.get());
  EXPECT_EQ(0, state->MayHoldDriftingState());
  EXPECT_EQ(0, state->MayHoldWrapState());
  TEVIPPRPlanningGanttProxy_var st2 = OwnRow("st2");
  TEVIPPRPlanningGanttProxy_var op1 = OwnRow("op1");
  TEVIPPRPlanningGanttDriftingObject_var drifting(st2.get());
  TEVIPPRPlanningGanttWrapObject_var wrap(op1.get());
  ZORRawColldouble times;
  ZORRawCollint kinds;
  // One entry per setter, since each must raise the flag by itself. A new drifting setter needs an
  // entry here; the text names the failing case.
  const struct {
    const char* what;
    std::function<void()> set;
  } drifts[] = {
      {"start", [&] { drifting->SetStart(1.0); }},
      {"end", [&] { drifting->SetEnd(1.0); }},
      {"segment kind", [&] { drifting->SetSegmentKind(2); }},
      {"appended", [&] { drifting->AddAppendedChild(op1); }},
      {"prepended", [&] { drifting->AddPrependedChild(op1); }},
      {"removed", [&] { drifting->AddRemovedChild(op1); }},
  };
  for (const auto& drift : drifts) {
    SCOPED_TRACE(drift.what);
    drift.set();
    drift.set();  // counted once
    EXPECT_EQ(1, state->MayHoldDriftingState());
    EXPECT_EQ(0, state->MayHoldWrapState());
    // One reset must undo both calls. If each call were counted, the flag would still be 1 here.
    drifting->ResetDrifting();
    EXPECT_EQ(0, state->MayHoldDriftingState());
  }
  const struct {
    const char* what;
    std::function<void()> set;
  } wraps[] = {
      {"count", [&] { wrap->SetWrapCount(1); }},
      {"starts", [&] { wrap->SetWrapStarts(times); }},
      {"ends", [&] { wrap->SetWrapEnds(times); }},
      {"kinds", [&] { wrap->SetWrapKinds(kinds); }},
  };
  // The lists passed are empty, yet setting one still counts as holding wrap state: the flag
  // follows the call, not the contents.
  for (const auto& wrapped : wraps) {
    SCOPED_TRACE(wrapped.what);
    wrapped.set();
    EXPECT_EQ(1, state->MayHoldWrapState());
    EXPECT_EQ(0, state->MayHoldDriftingState());
    wrap->ResetWrap();
    EXPECT_EQ(0, state->MayHoldWrapState());
  }
  // Held as long as one row holds it.
  drifting->SetStart(1.0);
  TEVIPPRPlanningGanttDriftingObject_var(op1.get())->SetEnd(2.0);
  drifting->ResetDrifting();
  // op1 still holds its end of 2, so clearing st2 alone must not lower the flag.
  EXPECT_EQ(1, state->MayHoldDriftingState());
  TEVIPPRPlanningGanttDriftingObject_var(op1.get())->ResetDrifting();
  EXPECT_EQ(0, state->MayHoldDriftingState());
}

// The offset is stored on the row or occurrence it was set on; st2's occurrence keeps 0 when its
// row gets 12.5.
TEST_F(GanttRowTest, StartOffsetsAreKeptPerActivity) {
  TEVITimedActivity_var row = RowAs<TEVITimedActivity>(*model_, "st2");
  TEVITimedActivity_var occurrence = ObjectAs<TEVITimedActivity>(*model_, "st2");
  EXPECT_DOUBLE_EQ(0.0, row->GetStartOffset());
  row->SetStartOffset(12.5);
  EXPECT_DOUBLE_EQ(12.5, row->GetStartOffset());
  EXPECT_DOUBLE_EQ(0.0, occurrence->GetStartOffset());
  // The offset does not move the row by itself: the engine applies it.
  EXPECT_DOUBLE_EQ(0.0, row->GetStartTime(0));
}

// Preparing a view puts every time below its root back to the stored state,
// so that a solve never starts from what the last one wrote; what lies
// outside the root is left alone.
TEST_F(GanttRowTest, PreparationPutsTheTimesBelowTheRootBack) {
  TEVITimedActivity_var row = RowAs<TEVITimedActivity>(*model_, "op1");
  TEVITimedActivity_var occurrence = ObjectAs<TEVITimedActivity>(*model_, "op1");
  TEVITimedActivity_var item = ObjectAs<TEVITimedActivity>(*model_, "i2");
  // This segment sits under st2 but belongs to op1, which is below st1. Preparing st1 must still
  // reach it, so the object decides and not the parent row.
  TEVITimedActivity_var segment(Proxied("op1")->GetGanttProxy(3, OwnRow("st2")).get());
  TEVITimedActivity_var outside = RowAs<TEVITimedActivity>(*model_, "op3");
  // Gives each carrier values that differ from the stored state in the three sets and in the
  // offset, so that a missed reset shows up.
  for (const TEVITimedActivity_var& timed : {row, occurrence, item, segment, outside}) {
    timed->WriteStartTime(7.0, 0);
    timed->WriteDuration(1.0, 0);
    timed->SetStartTimeType5(8.0, 0);
    timed->SetStartTimeType7(9.0, 0);
    timed->SetStartOffset(3.0);
  }

  // Called on st1's row. op1 and i2 are put back, while op3, outside st1, must keep what was
  // written.
  RowAs<TEVITimedPrecedence>(*model_, "st1")->PrepareTimedObject();
  for (const TEVITimedActivity_var& timed : {row, occurrence, segment}) {
    EXPECT_DOUBLE_EQ(0.0, timed->GetStartTime(0));
    // op1's stored duration is back: 0 + 4 here and 0 + 5 for type 5, in place of the written 7 to
    // 8.
    EXPECT_DOUBLE_EQ(4.0, timed->GetEndTime(0));
    EXPECT_DOUBLE_EQ(5.0, timed->GetEndTimeType5(0));
    EXPECT_DOUBLE_EQ(0.0, timed->GetStartTimeType7ByFlag(0));
    EXPECT_DOUBLE_EQ(0.0, timed->GetStartOffset());
  }
  // Checked apart from the loop because i2 stores a duration of 2, not op1's 4.
  EXPECT_DOUBLE_EQ(0.0, item->GetStartTime(0));
  EXPECT_DOUBLE_EQ(2.0, item->GetEndTime(0));
  // A segment shows its own row's times again until it is written.
  row->WriteStartTime(2.0, 0);
  EXPECT_DOUBLE_EQ(2.0, segment->GetStartTime(0));

  EXPECT_DOUBLE_EQ(7.0, outside->GetStartTime(0));
  EXPECT_DOUBLE_EQ(3.0, outside->GetStartOffset());
}

// Preparing an occurrence (the root of a happy-path or configuration build)
// drops the links a view marked and the occurrences' start offsets below
// it, and leaves every time alone: the rows keep the view they show, the
// occurrences the last happy path.
TEST_F(GanttRowTest, PreparingAnOccurrenceDropsMarksAndOffsetsAndKeepsTheTimes) {
  TEVITimedActivity_var row = RowAs<TEVITimedActivity>(*model_, "op1");
  TEVITimedActivity_var occurrence = ObjectAs<TEVITimedActivity>(*model_, "op1");
  for (const TEVITimedActivity_var& timed : {row, occurrence}) {
    timed->WriteStartTime(7.0, 0);
    timed->SetStartOffset(3.0);
  }
  TEVITimedPrecedence_var st2 = ObjectAs<TEVITimedPrecedence>(*model_, "st2");
  // Fixes the starting point, so that the 0 after the next call can only come from marking the
  // link.
  ASSERT_EQ(1, st2->GetLinkedObjects().Size());
  int first = 0, second = 0;
  // Marks st2's link to st1 as treated, which hides it from GetLinkedObjects. The two integers are
  // required by the call and not checked here.
  st2->TreatLinkedObject(model_->Object("st1"), first, second);
  ASSERT_EQ(0, st2->GetLinkedObjects().Size());

  // Called on the occurrence, not the row. That choice is why the marks and occurrence offsets go
  // while the written starts of 7 and the row's offset of 3 stay.
  ObjectAs<TEVITimedPrecedence>(*model_, "line")->PrepareTimedObject();
  EXPECT_EQ(1, st2->GetLinkedObjects().Size());
  EXPECT_DOUBLE_EQ(0.0, occurrence->GetStartOffset());
  EXPECT_DOUBLE_EQ(3.0, row->GetStartOffset());
  EXPECT_DOUBLE_EQ(7.0, occurrence->GetStartTime(0));
  EXPECT_DOUBLE_EQ(7.0, row->GetStartTime(0));
}

}  // namespace
