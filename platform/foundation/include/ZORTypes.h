// Basic types of the component object model: result codes, interface
// identifiers and the boolean type used across every interface.
//
// The result codes, HRESULT, ULONG and IID/CLSID carry names that a host
// platform may define itself. Each is defined here only when it is not
// defined yet, so that a platform header included first wins: macros are
// tested by name; HRESULT, ULONG and IID/CLSID by the marker macros that
// such platforms set with them (_HRESULT_DEFINED, BASETYPES,
// __IID_DEFINED__), which are set here too. A platform's definitions must
// keep the sizes and layout used here (32-bit HRESULT and ULONG; IID of
// Data1..Data4 with equality), since the library is built against them.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "PPRExport.h"

#ifndef _HRESULT_DEFINED
// Set with HRESULT.
#define _HRESULT_DEFINED
// A 32-bit signed result code. Negative values are failures.
typedef int32_t HRESULT;
#endif

#ifndef S_OK
// Success.
#define S_OK ((HRESULT)0)
#endif
#ifndef S_FALSE
// Success with a negative answer (nothing done, not found).
#define S_FALSE ((HRESULT)1)
#endif
#ifndef E_FAIL
// Unspecified failure.
#define E_FAIL ((HRESULT)0x80004005L)
#endif
#ifndef E_INVALIDARG
// A null required handle or inconsistent arguments.
#define E_INVALIDARG ((HRESULT)0x80070057L)
#endif
#ifndef E_NOINTERFACE
// The object does not offer the queried interface.
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#endif
#ifndef E_OUTOFMEMORY
// Memory could not be had.
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#endif
#ifndef E_NOTIMPL
// The operation is not implemented.
#define E_NOTIMPL ((HRESULT)0x80004001L)
#endif

#ifndef SUCCEEDED
// True for a success code (zero or positive).
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#endif
#ifndef FAILED
// True for a failure code (negative).
#define FAILED(hr) (((HRESULT)(hr)) < 0)
#endif

// The boolean of the interfaces: 0 false, anything else true.
typedef unsigned char ZORBoolean;

#ifndef BASETYPES
// Set with ULONG.
#define BASETYPES
// A 32-bit unsigned count (reference counts).
typedef uint32_t ULONG;
#endif

#ifndef __IID_DEFINED__
// Set with IID and CLSID.
#define __IID_DEFINED__
// A 16-byte interface or class identifier.
struct IID {
  // The first 4 bytes.
  uint32_t Data1;
  // The next 2 bytes.
  uint16_t Data2;
  // The next 2 bytes.
  uint16_t Data3;
  // The last 8 bytes.
  uint8_t Data4[8];
};
// A class identifier: an IID naming a class.
typedef IID CLSID;

// Identifiers are equal when all 16 bytes are.
inline bool operator==(const IID& a, const IID& b) { return std::memcmp(&a, &b, sizeof(IID)) == 0; }
// The negation of ==.
inline bool operator!=(const IID& a, const IID& b) { return !(a == b); }
#endif
