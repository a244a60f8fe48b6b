// A host platform that defines the result codes, HRESULT and IID itself,
// before the foundation's headers: its definitions stand, the names it
// leaves out come from ZORTypes.h, and components still answer queries.
#include <cstdint>
#include <cstring>
#include <type_traits>

// The platform's own definitions (S_OK and FAILED spelled differently from
// ZORTypes.h, so that a redefinition would show in their type or warn).
#define _HRESULT_DEFINED
typedef int32_t HRESULT;
#define S_OK 0L
#define E_FAIL ((HRESULT)0x80004005L)
#define FAILED(hr) ((hr) < 0)
#define __IID_DEFINED__
struct IID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
typedef IID CLSID;
inline bool operator==(const IID& a, const IID& b) { return std::memcmp(&a, &b, sizeof(IID)) == 0; }
inline bool operator!=(const IID& a, const IID& b) { return !(a == b); }

#include <gtest/gtest.h>

#include "ZORHandle.h"

namespace {

static_assert(std::is_same<decltype(S_OK), long>::value, "the platform's S_OK stands");

TEST(PlatformTypesTest, PlatformDefinitionsWinAndTheRestIsFilledIn) {
  EXPECT_TRUE(FAILED(E_FAIL));
  EXPECT_TRUE(SUCCEEDED(S_OK));
  EXPECT_TRUE(FAILED(E_INVALIDARG));
  EXPECT_EQ(E_NOINTERFACE, static_cast<HRESULT>(0x80004002L));

  ZORBaseUnknown_var component = ZORAdopt(new ZORBaseUnknown());
  void* queried = nullptr;
  ASSERT_EQ(S_OK, component->QueryInterface(IID_ZORBaseUnknown, &queried));
  static_cast<ZORBaseUnknown*>(queried)->Release();
  EXPECT_EQ(E_NOINTERFACE, component->QueryInterface(IID{1, 2, 3, {4}}, &queried));
}

}  // namespace
