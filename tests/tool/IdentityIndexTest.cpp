// The identity index the model outline and the row walk share: every entry
// found again after the table has grown many times, duplicates refused,
// absent keys absent.
#include <gtest/gtest.h>

#include <vector>

#include "read/IdentityIndex.h"

namespace {

TEST(IdentityIndex, FindsEveryEntryAcrossGrowthAndRefusesDuplicates) {
  // Addresses a few bytes apart, as objects' identities are, and far more
  // entries than reserved, so that the table grows again and again.
  std::vector<double> objects(5000);
  auto identity = [&objects](size_t at) {
    return reinterpret_cast<const ZORBaseUnknown*>(&objects[at]);
  };
  pprsolve::IdentityIndex index;
  index.Reserve(10);
  for (size_t at = 0; at < objects.size(); ++at) {
    ASSERT_TRUE(index.Insert(identity(at), static_cast<int>(at * 3)));
  }
  for (size_t at = 0; at < objects.size(); ++at) {
    EXPECT_FALSE(index.Insert(identity(at), 0));
    EXPECT_EQ(index.Find(identity(at)), static_cast<int>(at * 3));
  }
  double elsewhere = 0.0;
  EXPECT_EQ(index.Find(reinterpret_cast<const ZORBaseUnknown*>(&elsewhere)), -1);
  EXPECT_EQ(index.Find(nullptr), -1);
}

}  // namespace
