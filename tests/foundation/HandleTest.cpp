/*
 * Checks that handles to different interfaces of one object query it correctly, share its identity
 * and keep it alive exactly as long as needed.
 */
#include <gtest/gtest.h>

#include "ZORHandle.h"

namespace {

// The three identifiers differ only in their last byte, so a comparison that stopped early would
// confuse them.
const IID IID_IFirst = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
const IID IID_ISecond = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 12}};
const IID IID_IThird = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 13}};

class IFirst : public virtual ZORBaseUnknown {
 public:
  static const IID& InterfaceId() { return IID_IFirst; }
  virtual int First() = 0;
};
class ISecond : public virtual ZORBaseUnknown {
 public:
  static const IID& InterfaceId() { return IID_ISecond; }
  virtual int Second() = 0;
};
class IThird : public virtual ZORBaseUnknown {
 public:
  static const IID& InterfaceId() { return IID_IThird; }
};

class Both : public IFirst, public ISecond {
 public:
  HRESULT QueryInterface(const IID& iid, void** out) override {
    // Only the interfaces listed here are offered, which is why the query for IThird leaves an
    // empty handle.
    return ZORQueryInterfaces<IFirst, ISecond>(this, iid, out);
  }
  int First() override { return 1; }
  int Second() override { return 2; }
};

TEST(Handle, QueriesOfferedInterfacesAndSharesIdentity) {
  const long before = ZORBaseUnknown::LiveObjectCount();
  {
    ZORHandle<IFirst> first = ZORAdopt<IFirst>(new Both);
    ZORHandle<ISecond> second = first;
    ZORHandle<IThird> third = first;
    ASSERT_TRUE(second);
    EXPECT_FALSE(third);
    EXPECT_EQ(second->Second(), 2);
    EXPECT_EQ(first.Identity(), second.Identity());
    EXPECT_EQ(ZORComCmp(first, second), 1);
    ZORBaseUnknown_var viaFirst = first;
    ZORBaseUnknown_var viaSecond = second;
    EXPECT_EQ(viaFirst, viaSecond);
    // Five handles are filled by now, yet the count rose by one, since it counts objects and not
    // references.
    EXPECT_EQ(ZORBaseUnknown::LiveObjectCount(), before + 1);
  }
  EXPECT_EQ(ZORBaseUnknown::LiveObjectCount(), before);
}

}  // namespace
