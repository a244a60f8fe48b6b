// Effective child lists, the walk over them, and the drifting reset.
#include <gtest/gtest.h>

#include "FakeRow.h"
#include "TEVPPRDriftedChildren.h"

namespace {

using fake::Entry;
using fake::FakeHost;
using fake::FakeRow;
using fake::Names;

// Each test gets a new instance with `row` holding the own children A, B and C, so edits to the
// removed, prepended and appended lists never carry over. `host` must stay declared first, since
// the initialisers of the rows below it call `host.Make` in declaration order.
class DriftedChildren : public ::testing::Test {
 protected:
  FakeHost host;
  FakeRow* row = host.Make("row");
  FakeRow* a = host.Make("A");
  FakeRow* b = host.Make("B");
  FakeRow* c = host.Make("C");

  void SetUp() override {
    for (FakeRow* child : {a, b, c}) row->children.Append(Entry(child));
  }

  // Starts from an empty list on each call; the result reads as comma-separated names, in list
  // order.
  std::string Effective(FakeRow* of) {
    ZORListValZORBaseUnknown_var children;
    EXPECT_EQ(GetDriftedChildren(Entry(of), children), S_OK);
    return Names(children);
  }
};

TEST_F(DriftedChildren, PrependedThenOwnLessRemovedThenAppended) {
  // A,B,C less B leaves A,C; X and Y go in front in the order they were added, Z behind.
  row->removed.Append(Entry(b));
  row->prepended.Append(Entry(host.Make("X")));
  row->prepended.Append(Entry(host.Make("Y")));
  row->appended.Append(Entry(host.Make("Z")));
  EXPECT_EQ(Effective(row), "X,Y,A,C,Z");
}

TEST_F(DriftedChildren, RemovedChildrenTakeOutOnlyTheirFirstOccurrence) {
  // The own children are now A,B,C,A: one removal of A takes the first and leaves the last.
  // "stranger" is not among them, and removing it changes nothing.
  row->children.Append(Entry(a));
  row->removed.Append(Entry(a));
  row->removed.Append(Entry(host.Make("stranger")));
  EXPECT_EQ(Effective(row), "B,C,A");
}

TEST_F(DriftedChildren, NoDuplicateCheckAgainstDriftedRows) {
  row->appended.Append(Entry(a));
  EXPECT_EQ(Effective(row), "A,B,C,A");
}

TEST_F(DriftedChildren, RowThatIsNotBothDriftingAndActivityLeavesTheListAlone) {
  // Each row lacks one of the two kinds needed: the first cannot drift, the second is no activity.
  FakeRow* plainActivity = host.Make("plain", fake::kActivity);
  FakeRow* driftingOnly = host.Make("drifting", fake::kDrifting | fake::kProxy);
  for (FakeRow* notDrifting : {plainActivity, driftingOnly}) {
    ZORListValZORBaseUnknown_var children;
    // The entry put in beforehand shows that a refused call neither clears the list nor adds to
    // it.
    children.Append(Entry(a));
    EXPECT_EQ(GetDriftedChildren(Entry(notDrifting), children), E_INVALIDARG);
    EXPECT_EQ(Names(children), "A");
  }
  ZORListValZORBaseUnknown_var children;
  EXPECT_EQ(GetDriftedChildren(nullptr, children), E_INVALIDARG);
}

TEST_F(DriftedChildren, CollectWalksEffectiveChildrenInPreOrder) {
  FakeRow* a1 = host.Make("A1");
  FakeRow* x = host.Make("X");
  // Without the activity kind N must not be entered, so "hidden" may not turn up in the result.
  FakeRow* notActivity = host.Make("N", fake::kProxy);
  notActivity->children.Append(Entry(host.Make("hidden")));
  a->children.Append(Entry(a1));
  a->prepended.Append(Entry(x));
  row->removed.Append(Entry(c));
  row->appended.Append(Entry(notActivity));

  ZORListValZORBaseUnknown_var activities;
  CollectDriftedActivities(TEVITimedActivity_var(Entry(row)), activities);
  // A child that is not an activity stands as a null entry, not entered.
  EXPECT_EQ(Names(activities), "row,A,X,A1,B,-");

  // A null root gives one null entry, not an empty list.
  ZORListValZORBaseUnknown_var none;
  CollectDriftedActivities(nullptr, none);
  EXPECT_EQ(Names(none), "-");
}

TEST_F(DriftedChildren, CollectEndsOnACycle) {
  // Two loops: row stands below its own child A, and B below itself. The repeated row is listed
  // where it is met but not entered again, hence the second "row" and the second "B".
  a->children.Append(Entry(row));
  b->appended.Append(Entry(b));
  ZORListValZORBaseUnknown_var activities;
  CollectDriftedActivities(TEVITimedActivity_var(Entry(row)), activities);
  EXPECT_EQ(Names(activities), "row,A,row,B,B,C");
}

// Objects with their own rows, shown in a tree of segment-like rows.
class PrepareDrifting : public ::testing::Test {
 protected:
  FakeHost host;

  // A planning object with `rowCount` rows; the first is its own row.
  FakeRow* MakeObject(const std::string& name, int rowCount) {
    // Links run both ways: each row names its object, and the object lists its rows. The lists
    // count from 1 while the name suffix counts from 0, so `rows[1]` is "S#0" for object S.
    // `rowCount` must be at least 1, as `rows[1]` is read after the loop.
    FakeRow* object = host.Make(name, fake::kProxied);
    for (int index = 0; index < rowCount; ++index) {
      FakeRow* row = host.Make(name + "#" + std::to_string(index));
      row->proxiedObject = Entry(object);
      object->rows.Append(Entry(row));
    }
    object->ownRow = object->rows[1];
    return object;
  }
  // `index` counts from 1, as in the object's row list.
  FakeRow* RowOf(FakeRow* object, int index) {
    return dynamic_cast<FakeRow*>(object->rows[index].Identity());
  }
  // Compares a count, not a flag, so a row reset twice fails just as a row left out does.
  void ExpectResets(FakeRow* object, int expected) {
    for (const ZORBaseUnknown_var& row : object->rows) {
      EXPECT_EQ(dynamic_cast<FakeRow*>(row.Identity())->resetDrifting, expected)
          << fake::Names(object->rows);
    }
  }
};

TEST_F(PrepareDrifting, EveryRowOfEveryObjectMetIsResetOnce) {
  FakeRow* system = MakeObject("S", 1);
  FakeRow* operation = MakeObject("O", 3);  // rows 1 and 2 in the tree, 3 elsewhere
  FakeRow* drifted = MakeObject("D", 2);
  FakeRow* outside = MakeObject("U", 1);
  FakeRow* root = RowOf(system, 1);
  root->children.Append(Entry(RowOf(operation, 1)));
  root->children.Append(Entry(RowOf(operation, 2)));
  // D hangs only on the prepended list, so its reset shows that the walk follows drifted children
  // as well as own ones. Its first row is nowhere in the tree and is reached through the object.
  root->prepended.Append(Entry(RowOf(drifted, 2)));

  PrepareDriftingObjects(3, TEVIPPRPlanningGanttProxy_var(Entry(root)));
  ExpectResets(system, 1);
  ExpectResets(operation, 1);
  ExpectResets(drifted, 1);
  ExpectResets(outside, 0);
}

TEST_F(PrepareDrifting, RootThatIsNotDriftingResetsOnlyItsOwnObject) {
  FakeRow* system = MakeObject("S", 1);
  FakeRow* child = MakeObject("C", 1);
  // Lacking the drifting kind, the root has no effective children to walk: S is reached through
  // `proxiedObject`, C not at all.
  FakeRow* plainRoot = host.Make("root", fake::kActivity | fake::kProxy);
  plainRoot->proxiedObject = Entry(system);
  plainRoot->children.Append(Entry(RowOf(child, 1)));

  PrepareDriftingObjects(3, TEVIPPRPlanningGanttProxy_var(Entry(plainRoot)));
  ExpectResets(system, 1);
  ExpectResets(child, 0);
}

TEST_F(PrepareDrifting, EndsOnACycleAndSkipsRowsThatCannotDrift) {
  FakeRow* system = MakeObject("S", 1);
  FakeRow* operation = MakeObject("O", 1);
  FakeRow* root = RowOf(system, 1);
  FakeRow* operationRow = RowOf(operation, 1);
  root->children.Append(Entry(operationRow));
  // Closes the loop root, operationRow, root; both counts must still end at 1.
  operationRow->children.Append(Entry(root));
  FakeRow* fixedRow = host.Make("fixed", fake::kActivity | fake::kProxy);
  fixedRow->proxiedObject = Entry(operation);
  // fixedRow is listed among O's rows but has no drifting kind, so it is passed over while its
  // sibling operationRow is reset.
  operation->rows.Append(Entry(fixedRow));

  PrepareDriftingObjects(3, TEVIPPRPlanningGanttProxy_var(Entry(root)));
  EXPECT_EQ(root->resetDrifting, 1);
  EXPECT_EQ(operationRow->resetDrifting, 1);
  EXPECT_EQ(fixedRow->resetDrifting, 0);
}

}  // namespace
