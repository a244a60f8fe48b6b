// The owner of tables of heap lists: a replaced list is freed, a released
// entry keeps its key, and clearing after releasing frees nothing twice.
// The leak check after the test catches a list that was never freed (its
// handles would keep the plant's objects alive).
#include <gtest/gtest.h>

#include <memory>

#include "PostTreatmentSupport.h"
#include "model/TEVPPROwnedLists.h"

using namespace pprsolve_detail;

namespace {

using pt_test::Plant;

TEST(OwnedLists, ReplaceFreesTheOldListAndReleaseKeepsTheKeys) {
  Plant plant("shared/pt-update.json");
  ZORHashObject table(kTableSizeHint);
  ZORBaseUnknown* s1 = plant.Model().Object("S1").Identity();
  ZORBaseUnknown* s2 = plant.Model().Object("S2").Identity();

  OccurrenceLists::FindOrCreate(table, s1).Append(plant.Occurrences({"O1"}));
  OccurrenceLists::FindOrCreate(table, s1).Append(plant.Occurrences({"O2"}));
  ASSERT_NE(OccurrenceLists::Find(table, s1), nullptr);
  EXPECT_EQ(OccurrenceLists::Find(table, s1)->Size(), 2);

  OccurrenceLists::Replace(
      table, s1, std::make_unique<ZORListValZORIPLMNavOccurrence_var>(plant.Occurrences({"O3"})));
  EXPECT_EQ(OccurrenceLists::Find(table, s1)->Size(), 1);
  EXPECT_EQ(OccurrenceLists::Find(table, s2), nullptr);

  OccurrenceLists::ReleaseLists(table);
  EXPECT_EQ(table.Size(), 1);
  EXPECT_EQ(OccurrenceLists::Find(table, s1), nullptr);
  OccurrenceLists::Clear(table);
  EXPECT_EQ(table.Size(), 0);
}

TEST(OwnedListTable, FreesItsListsWhenItGoes) {
  Plant plant("shared/pt-update.json");
  int visited = 0;
  {
    OwnedListTable<ZORListValZORIPLMNavOccurrence_var> table;
    ZORBaseUnknown* s1 = plant.Model().Object("S1").Identity();
    table.FindOrCreate(s1).Append(plant.Occurrences({"O1", "O2"}));
    table.ForEach([&](void* key, const ZORListValZORIPLMNavOccurrence_var& list) {
      EXPECT_EQ(key, s1);
      visited += list.Size();
    });
  }
  EXPECT_EQ(visited, 2);
}

}  // namespace
