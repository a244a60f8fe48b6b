// ZORIValue: a knowledge value (also the value of a parameter).
#pragma once

#include "ZORHandle.h"
#include "ZORUnicodeString.h"

// The interface identifier of ZORIValue.
inline const IID IID_ZORIValue = {0x7E2D000F, 0x5A31, 0x4F0C, {0xB7, 0x2E, 0x61, 0x0C, 0x9D, 0x44, 0x0F, 0x0F}};

class PPR_API ZORIValue : public virtual ZORBaseUnknown {
 public:
  // The identifier that handles query for this interface.
  static const IID& InterfaceId() { return IID_ZORIValue; }

  // The value as an integer, a text or an object; a failure when it is not
  // of that kind.
  [[nodiscard]] virtual HRESULT GetIntegerValue(int& value) = 0;
  [[nodiscard]] virtual HRESULT GetStringValue(ZORUnicodeString& value) = 0;
  [[nodiscard]] virtual HRESULT GetObjectValue(ZORBaseUnknown_var& value) = 0;
  // The value as a number.
  virtual double AsReal() = 0;

 protected:
  ~ZORIValue() override = default;
};

// The smart handle of ZORIValue.
typedef ZORHandle<ZORIValue> ZORIValue_var;

