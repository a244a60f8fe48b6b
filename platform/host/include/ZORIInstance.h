// ZORIInstance: an object seen by the knowledge layer.
#pragma once

#include "ZORHandle.h"
#include "ZORIValue.h"
#include "ZORUnicodeString.h"

// The interface identifier of ZORIInstance.
inline const IID IID_ZORIInstance = {0x7E2D0010, 0x5A31, 0x4F0C, {0xB7, 0x2E, 0x61, 0x0C, 0x9D, 0x44, 0x10, 0x10}};

class PPR_API ZORIInstance : public virtual ZORBaseUnknown {
 public:
  // The identifier that handles query for this interface.
  static const IID& InterfaceId() { return IID_ZORIInstance; }

  // The knowledge type, with a reference for the caller.
  virtual ZORBaseUnknown* GetType() = 0;
  // The value of the attribute, with a reference for the caller, or null.
  virtual ZORIValue* GetValue(const ZORUnicodeString& attributeName) = 0;

 protected:
  ~ZORIInstance() override = default;
};

// The smart handle of ZORIInstance.
typedef ZORHandle<ZORIInstance> ZORIInstance_var;

