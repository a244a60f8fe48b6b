/*
 * Pins down the behaviour of the project's list, pointer-keyed hash table, string and interval
 * value types. The list cases build a list from literal values, change it through its own methods,
 * then copy it into a vector so the whole content and order are checked at once. The hash cases
 * use addresses of ints as keys and walk the table with Begin followed by repeated Next calls.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "ZORHashObject.h"
#include "ZORList.h"
#include "ZORMath.h"
#include "ZORUnicodeString.h"

namespace {

std::vector<int> Items(const ZORRawCollint& list) { return std::vector<int>(list.begin(), list.end()); }

ZORRawCollint Make(std::initializer_list<int> values) {
  ZORRawCollint list;
  for (int value : values) list.Append(value);
  return list;
}

TEST(List, PositionsAreOneBased) {
  ZORRawCollint list = Make({10, 20, 30});
  EXPECT_EQ(list.Size(), 3);
  EXPECT_EQ(list[1], 10);
  EXPECT_EQ(list[3], 30);
  // Locate answers with a position, and since positions start at 1, 0 is free to mean "not found".
  EXPECT_EQ(list.Locate(10), 1);
  EXPECT_EQ(list.Locate(30), 3);
  EXPECT_EQ(list.Locate(40), 0);
}

TEST(List, InsertAtAndRemovePositionAtTheEdges) {
  ZORRawCollint list = Make({2, 3});
  EXPECT_EQ(list.InsertAt(1, 1), 1);           // before the first
  EXPECT_EQ(list.InsertAt(4, 4), 1);           // Size() + 1 appends
  EXPECT_EQ(list.InsertAt(0, 99), 0);          // refused, unchanged
  EXPECT_EQ(list.InsertAt(6, 99), 0);          // refused, unchanged
  EXPECT_EQ(Items(list), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(list.RemovePosition(1), 1);
  // Each removal shifts the rest down: after {1,2,3,4} loses position 1, position 3 holds 4. The
  // list then has two elements, so the same call again is refused with 0.
  EXPECT_EQ(list.RemovePosition(3), 1);
  EXPECT_EQ(list.RemovePosition(3), 0);
  EXPECT_EQ(list.RemovePosition(0), 0);
  EXPECT_EQ(Items(list), (std::vector<int>{2, 3}));
}

TEST(List, LocateSearchesFromTheStartPosition) {
  ZORRawCollint list = Make({5, 6, 5, 6});
  EXPECT_EQ(list.Locate(5, 1), 1);
  // The answer counts from the start of the list, not from the start position: searching from 2
  // finds the second 5 at 3.
  EXPECT_EQ(list.Locate(5, 2), 3);
  EXPECT_EQ(list.Locate(5, 4), 0);
  EXPECT_EQ(list.Locate(6, 0), 2);  // a start before 1 searches from 1
}

TEST(List, RemoveDuplicatesKeepsTheFirst) {
  ZORRawCollint list = Make({3, 1, 3, 2, 1});
  EXPECT_EQ(list.RemoveDuplicates(), 2);
  EXPECT_EQ(Items(list), (std::vector<int>{3, 1, 2}));
}

TEST(List, AppendListCopyAndAssignment) {
  ZORRawCollint list = Make({1, 2});
  // The source grows while it is being read, so the append has to stop at the original two
  // elements.
  list.Append(list);
  EXPECT_EQ(Items(list), (std::vector<int>{1, 2, 1, 2}));
  ZORRawCollint copy(list);
  copy.RemoveAll(1);
  EXPECT_EQ(copy.Size(), 0);
  EXPECT_EQ(list.Size(), 4);
  copy = list;
  EXPECT_EQ(Items(copy), Items(list));
}

TEST(List, AppendAListAboutToGo) {
  ZORRawCollint list;
  list.Append(Make({1, 2}));  // empty: takes the list over
  list.Append(Make({3}));     // not empty: appends after what it holds
  list.Append(ZORRawCollint());
  EXPECT_EQ(Items(list), (std::vector<int>{1, 2, 3}));
  list.Append(std::move(list));  // itself: appended once more, as a copy
  EXPECT_EQ(Items(list), (std::vector<int>{1, 2, 3, 1, 2, 3}));
  ZORRawCollint empty;
  empty.Append(std::move(empty));
  EXPECT_EQ(empty.Size(), 0);
}

TEST(HashObject, WalksInInsertionOrderAndSurvivesRemoval) {
  int keys[5] = {};
  ZORHashObject table(200);
  for (int& key : keys) table.Insert(&key, &key);
  EXPECT_EQ(table.Size(), 5);
  // Insert returns 0 when the key was already there. Get then gives null for a stored null as well
  // as for an absent key; only Contains tells them apart.
  EXPECT_EQ(table.Insert(&keys[1], nullptr), 0);  // replaced, keeps its place
  EXPECT_EQ(table.Get(&keys[1]), nullptr);
  EXPECT_EQ(table.Contains(&keys[1]), 1);
  EXPECT_EQ(table.RemoveValue(&keys[2]), &keys[2]);
  EXPECT_EQ(table.RemoveValue(&keys[2]), nullptr);
  EXPECT_EQ(table.Get(&keys[2]), nullptr);

  std::vector<void*> walked;
  void* key = nullptr;
  void* value = nullptr;
  table.Begin();
  while (table.Next(key, value)) walked.push_back(key);
  EXPECT_EQ(walked, (std::vector<void*>{&keys[0], &keys[1], &keys[3], &keys[4]}));

  table.RemoveAll();
  EXPECT_EQ(table.Size(), 0);
  table.Begin();
  EXPECT_EQ(table.Next(key, value), 0);
}

TEST(HashObject, RemovalDuringAWalkKeepsTheWalkGoing) {
  // The vector gets its full size at once, because the keys are element addresses and growth would
  // move them.
  std::vector<int> keys(100);
  ZORHashObject table;
  for (int& key : keys) table.Insert(&key, &key);
  int visited = 0;
  void* key = nullptr;
  void* value = nullptr;
  table.Begin();
  while (table.Next(key, value)) {
    ++visited;
    table.RemoveValue(key);  // compaction may happen mid-walk
  }
  EXPECT_EQ(visited, 100);
  EXPECT_EQ(table.Size(), 0);
}

TEST(Values, StringIntervalAndTolerance) {
  ZORUnicodeString text = "circular";
  EXPECT_TRUE(text == "circular");
  EXPECT_LT(text.Compare("dependency"), 0);
  EXPECT_EQ(ZORUnicodeString().IsEmpty(), 1);
  EXPECT_EQ(ZORMathInterval(1.0, 2.0) != ZORMathInterval(1.0, 2.0), 0);
  EXPECT_EQ(ZORMathInterval(1.0, 2.0) != ZORMathInterval(1.0, 3.0), 1);
  EXPECT_GT(ZORFunctionEpsg(), 0.0);
}

}  // namespace
