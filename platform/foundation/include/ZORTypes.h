// Basic types of the component object model: result codes, interface
// identifiers and the boolean type used across every interface.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>

// A 32-bit signed result code. Negative values are failures.
typedef int32_t HRESULT;

#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#define E_FAIL ((HRESULT)0x80004005L)
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#define E_NOTIMPL ((HRESULT)0x80004001L)

#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

typedef unsigned char ZORBoolean;
typedef uint32_t ULONG;

// A 16-byte interface or class identifier.
struct IID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
};
typedef IID CLSID;

inline bool operator==(const IID& a, const IID& b) { return std::memcmp(&a, &b, sizeof(IID)) == 0; }
inline bool operator!=(const IID& a, const IID& b) { return !(a == b); }
