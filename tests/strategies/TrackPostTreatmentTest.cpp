// Path items re-timed below track rows: the sort, the layout cases and the
// walk over the rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "FakeRow.h"
#include "TEVPPRTrackPostTreatment.h"

namespace {

using fake::Entry;
using fake::FakeHost;
using fake::FakeRow;
using fake::Names;

// Writes each item as name=start-end followed by a space, so every expected string below also ends
// in a space. One comparison then checks all items and shows the whole layout when it fails.
std::string Times(std::initializer_list<FakeRow*> items) {
  std::ostringstream text;
  for (FakeRow* item : items) text << item->name_ << "=" << item->start << "-" << item->end << " ";
  return text.str();
}

ZORListValZORBaseUnknown_var ListOf(std::initializer_list<FakeRow*> rows) {
  ZORListValZORBaseUnknown_var list;
  for (FakeRow* row : rows) list.Append(Entry(row));
  return list;
}

class PathItems : public ::testing::Test {
 protected:
  FakeHost host;
  // Items start where the engine left them: here all at 100, so the layout
  // shows what the re-timing wrote.
  FakeRow* Item(const std::string& name, double duration) {
    return host.MakeItem(name, 100.0, duration);
  }
  static void Retime(std::initializer_list<FakeRow*> items, double baseStart) {
    RetimePathItems(ListOf(items), baseStart);
  }
};

// P has no link and starts at the base, 10, and ends at 12. Q starts at P's end and runs to 15. R
// starts at Q's end plus the lag, 15 + 1 = 16, and runs to 20.
TEST_F(PathItems, WorkedExampleAfterAndLaggedLinks) {
  FakeRow* p = Item("P", 2);
  FakeRow* q = Item("Q", 3);
  FakeRow* r = Item("R", 4);
  q->after.Append(Entry(p));
  r->lagged.Append(Entry(q));
  r->lagValues.Append(1.0);
  Retime({p, q, r}, 10.0);
  EXPECT_EQ(Times({p, q, r}), "P=10-12 Q=12-15 R=16-20 ");
}

TEST_F(PathItems, UnlinkedItemsAllStartWithTheOperation) {
  FakeRow* first = Item("a", 2);
  FakeRow* second = Item("b", 5);
  // A lagged link with no lag value counts as no link: c starts at the base, 4, and not at a's
  // end, 6.
  FakeRow* laggedWithoutValue = Item("c", 1);
  laggedWithoutValue->lagged.Append(Entry(first));
  Retime({first, second, laggedWithoutValue}, 4.0);
  EXPECT_EQ(Times({first, second, laggedWithoutValue}), "a=4-6 b=4-9 c=4-5 ");
}

// The start links point to x, which is not in the re-timed list, so the members cannot take a time
// from it. s1 comes first and takes the base, and s2 shares it instead of following at 8.
TEST_F(PathItems, StartGroupAtTheOperationStartSharesThatStart) {
  FakeRow* elsewhere = Item("x", 1);
  FakeRow* first = Item("s1", 2);
  FakeRow* second = Item("s2", 4);
  FakeRow* loose = Item("l", 3);
  for (FakeRow* member : {first, second}) member->startLinks.Append(Entry(elsewhere));
  Retime({first, second, loose}, 6.0);
  EXPECT_EQ(Times({first, second, loose}), "s1=6-8 s2=6-10 l=6-9 ");
}

TEST_F(PathItems, StartLinkedItemsFollowThePreviousOneUntilAnchored) {
  FakeRow* head = Item("h", 3);
  FakeRow* first = Item("s1", 2);
  FakeRow* second = Item("s2", 4);
  FakeRow* anchor = Item("t", 1);
  FakeRow* anchored = Item("u", 2);
  for (FakeRow* member : {first, second, anchor, anchored}) member->startLinks.Append(Entry(head));
  // The after link makes t the anchor: it starts at h's end, 3, not at s2's end, 9. Without it, t
  // would follow s2 as s2 follows s1.
  anchor->after.Append(Entry(head));
  Retime({head, first, second, anchor, anchored}, 0.0);
  // s1 and s2 each start at the end of the item before; t takes its start
  // from its after link, and u keeps t's start from then on.
  EXPECT_EQ(Times({head, first, second, anchor, anchored}), "h=0-3 s1=3-5 s2=5-9 t=3-4 u=3-5 ");
}

// Both items hang on h, which ends at 3. b1 has a start link, so the lag places its start: 3 + 2 =
// 5. b2 has an end link, so the lag and its duration give the end of the group, and its start is
// counted back from there.
TEST_F(PathItems, LaggedItemsWithStartOrEndLinks) {
  FakeRow* head = Item("h", 3);
  FakeRow* startLagged = Item("b1", 2);
  FakeRow* endLagged = Item("b2", 4);
  startLagged->lagged.Append(Entry(head));
  startLagged->lagValues.Append(2.0);
  startLagged->startLinks.Append(Entry(head));
  endLagged->lagged.Append(Entry(head));
  // Two values for one link show which is used: taking 0.5 would end b2 at 7.5, and adding both
  // would end it at 8.5.
  endLagged->lagValues.Append(0.5);
  endLagged->lagValues.Append(1.0);  // the last value is the lag
  endLagged->endLinks.Append(Entry(head));
  Retime({head, startLagged, endLagged}, 0.0);
  // b2: the group ends at 3 + 1 + 4 and b2 ends there.
  EXPECT_EQ(Times({head, startLagged, endLagged}), "h=0-3 b1=5-7 b2=4-8 ");
}

// e1 has both an after link and an end link, so it opens the group: it starts at 5 and fixes the
// common end at 7. The others count back from that end, e2 from 7 - 3 = 4 and e3 from 7 - 1 = 6.
// Following their after links would start them at 7.
TEST_F(PathItems, EndGroupEndsTogetherOnceOpened) {
  FakeRow* head = Item("h", 5);
  FakeRow* opener = Item("e1", 2);
  FakeRow* member = Item("e2", 3);
  FakeRow* last = Item("e3", 1);
  opener->after.Append(Entry(head));
  opener->endLinks.Append(Entry(head));
  for (FakeRow* item : {member, last}) {
    item->endLinks.Append(Entry(head));
    item->after.Append(Entry(opener));  // ignored: the group is open
  }
  Retime({head, opener, member, last}, 0.0);
  EXPECT_EQ(Times({head, opener, member, last}), "h=0-5 e1=5-7 e2=4-7 e3=6-7 ");
}

// e has only an end link and is not the first item, so nothing before it fixes the end of the
// group. The layout has to look ahead to n, whose after link gives 2 + 3 = 5, and then starts e at
// 5 - 1 = 4.
TEST_F(PathItems, EndGroupTakesItsEndFromTheNextItem) {
  FakeRow* head = Item("h", 2);
  FakeRow* member = Item("e", 1);
  FakeRow* next = Item("n", 3);
  member->endLinks.Append(Entry(head));
  next->after.Append(Entry(head));
  next->endLinks.Append(Entry(head));
  Retime({head, member, next}, 0.0);
  // The group ends at the end of h plus n's duration.
  EXPECT_EQ(Times({head, member, next}), "h=0-2 e=4-5 n=2-5 ");
}

TEST_F(PathItems, FirstItemOfAnEndGroupStartsWithTheOperation) {
  FakeRow* first = Item("e1", 2);
  FakeRow* second = Item("e2", 1);
  FakeRow* elsewhere = Item("x", 1);
  for (FakeRow* item : {first, second}) item->endLinks.Append(Entry(elsewhere));
  Retime({first, second}, 10.0);
  // Not ending at 0.0 (which would start e1 at -2): e1 is laid out from the
  // operation's start and e2 ends with it.
  EXPECT_EQ(Times({first, second}), "e1=10-12 e2=11-12 ");
}

TEST_F(PathItems, ItemsWithoutLinksOrTimesAreLeftAlone) {
  FakeRow* timed = Item("t", 2);
  // This row is an activity without precedence links, so it keeps 50-51. It also does not use up
  // the first place: t, second in the list, still starts at the base, 3.
  FakeRow* notPrecedence = host.Make("a", fake::kActivity);
  notPrecedence->start = 50;
  notPrecedence->end = 51;
  FakeRow* brokenLink = Item("b", 1);
  // The after link leads to a row that is no activity and so has no end time to read. The item
  // keeps its old 100-101 and is not moved to the base.
  brokenLink->after.Append(Entry(host.Make("notActivity", fake::kProxy)));
  Retime({notPrecedence, timed, brokenLink}, 3.0);
  EXPECT_EQ(Times({notPrecedence, timed, brokenLink}), "a=50-51 t=3-5 b=100-101 ");
}

TEST(SortByStartTime, StableByStartDroppingNonActivities) {
  FakeHost host;
  FakeRow* late = host.MakeItem("late", 9, 1);
  FakeRow* early = host.MakeItem("early", 1, 1);
  FakeRow* tieFirst = host.MakeItem("tie1", 5, 1);
  FakeRow* tieSecond = host.MakeItem("tie2", 5, 1);
  FakeRow* notActivity = host.Make("N", fake::kProxy);

  // The output list starts out filled and the flag starts at 7, so the checks show that the call
  // replaces the old entries and writes the flag itself.
  ZORListValZORBaseUnknown_var sorted = ListOf({early});
  unsigned char changed = 7;
  EXPECT_EQ(SortByStartTime(ListOf({late, tieFirst, early, tieSecond}), sorted, changed), S_OK);
  EXPECT_EQ(Names(sorted), "early,tie1,tie2,late");
  EXPECT_EQ(changed, 1);

  // The input is already in order, so the flag goes back to 0: it reports whether sorting changed
  // the order.
  EXPECT_EQ(SortByStartTime(ListOf({early, late}), sorted, changed), S_OK);
  EXPECT_EQ(Names(sorted), "early,late");
  EXPECT_EQ(changed, 0);

  // The first entry is kept whatever it is; later non-activities are dropped.
  EXPECT_EQ(SortByStartTime(ListOf({notActivity, late, notActivity}), sorted, changed), E_FAIL);
  // E_FAIL does not mean an empty result here: the kept entries are still delivered.
  EXPECT_EQ(Names(sorted), "N,late");

  // An empty input also fails, but it clears the entries left from the call before.
  EXPECT_EQ(SortByStartTime(ZORListValZORBaseUnknown_var(), sorted, changed), E_FAIL);
  EXPECT_EQ(sorted.Size(), 0);
}

// Many equal starts behind a lead that is no activity: the order is the one
// the defining insertion gives (each item before the first placed item that
// starts strictly later).
TEST(SortByStartTime, ManyTiesKeepTheInsertionOrder) {
  FakeHost host;
  std::vector<FakeRow*> items = {host.Make("N", fake::kProxy)};
  // 7919 leaves 2 when divided by 13, so the starts run 0, 2, 4 and so on, wrapping within 0 to
  // 12. The 300 items share 13 start values, which gives at least 23 items for each, in mixed
  // order.
  for (int i = 0; i < 300; ++i) {
    items.push_back(host.MakeItem("i" + std::to_string(i), (i * 7919) % 13, 1));
  }
  std::vector<FakeRow*> expected = {items[0]};
  for (size_t i = 1; i < items.size(); ++i) {
    // The search begins after N, so N stays in front and its start is never compared. The strict
    // comparison places an item behind those with the same start.
    auto before = std::find_if(expected.begin() + 1, expected.end(),
                               [&](FakeRow* placed) { return placed->start > items[i]->start; });
    expected.insert(before, items[i]);
  }
  ZORListValZORBaseUnknown_var input;
  for (FakeRow* item : items) input.Append(Entry(item));
  ZORListValZORBaseUnknown_var sorted;
  unsigned char changed = 0;
  EXPECT_EQ(SortByStartTime(input, sorted, changed), S_OK);
  ZORListValZORBaseUnknown_var want;
  for (FakeRow* item : expected) want.Append(Entry(item));
  EXPECT_EQ(Names(sorted), Names(want));
  EXPECT_EQ(changed, 1);
}

// A track row with systems and operations below it.
class TrackRows : public ::testing::Test {
 protected:
  FakeHost host;
  FakeRow* track = host.MakeSelfRow("track", 3);

  // The start matters because the path items of this row are laid out from it.
  FakeRow* Operation(FakeRow* parent, const std::string& name, double start) {
    FakeRow* operation = host.MakeSelfRow(name, 4);
    operation->start = start;
    parent->children.Append(Entry(operation));
    return operation;
  }
  FakeRow* System(FakeRow* parent, const std::string& name) {
    FakeRow* system = host.MakeSelfRow(name, 3);
    parent->children.Append(Entry(system));
    return system;
  }
  // Items go into the path list of the operation, not among its children. They begin at 100, so an
  // item that was not re-timed still shows 100 in the result.
  FakeRow* Items(FakeRow* operation, const std::string& name, double duration) {
    FakeRow* item = host.MakeItem(name, 100.0, duration);
    operation->pathItems.Append(Entry(item));
    return item;
  }
};

// The walk goes down through operations, listing each before those nested in it, but stops at a
// system: S is listed and the operation below it is not.
TEST_F(TrackRows, ClassifySeparatesSystemsFromOperationsInPreOrder) {
  FakeRow* op1 = Operation(track, "op1", 0);
  FakeRow* sub = Operation(op1, "op1.1", 0);
  FakeRow* system = System(track, "S");
  Operation(system, "hidden", 0);
  // This row is made with 6, neither the 3 used for systems nor the 4 used for operations here. It
  // lands in neither list, and the operation below it is not reached.
  FakeRow* other = host.MakeSelfRow("other", 6);
  Operation(other, "belowOther", 0);
  track->children.Append(Entry(other));
  Operation(track, "op2", 0);
  (void)sub;

  ZORListValZORBaseUnknown_var systems;
  ZORListValZORBaseUnknown_var operations;
  ClassifyChildProxies(TEVIPPRPlanningGanttProxy_var(Entry(track)), systems, operations);
  EXPECT_EQ(Names(systems), "S");
  EXPECT_EQ(Names(operations), "op1,op1.1,op2");
}

TEST_F(TrackRows, EveryOperationOfTheTreeIsRetimedFromItsOwnStart) {
  FakeRow* op = Operation(track, "op", 10);
  FakeRow* first = Items(op, "i1", 2);
  FakeRow* second = Items(op, "i2", 3);
  second->after.Append(Entry(first));
  FakeRow* system = System(track, "S");
  // This operation sits two systems below the track, so its item moves to 40-41 only if the walk
  // enters nested systems.
  FakeRow* deep = Operation(System(system, "S2"), "deep", 40);
  FakeRow* deepItem = Items(deep, "d", 1);
  // An operation row with the path role masked out. It has a start, 70, and a path item, yet the
  // item must stay at 100-101.
  FakeRow* noPath = host.MakeSelfRow("noPath", 4, fake::kSelfRow & ~fake::kPath);
  noPath->start = 70;
  track->children.Append(Entry(noPath));
  FakeRow* untouched = host.MakeItem("u", 100, 1);
  noPath->pathItems.Append(Entry(untouched));
  // A cycle in the system rows ends the walk.
  system->children.Append(Entry(system));

  PostTreatTrackRow(TEVIPPRPlanningGanttProxy_var(Entry(track)), 0);
  EXPECT_EQ(Times({first, second, deepItem, untouched}), "i1=10-12 i2=12-15 d=40-41 u=100-101 ");
}

}  // namespace
