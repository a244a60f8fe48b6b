// TEVIPPRCacheObject: an entry of a planning cache; it names a system.
#pragma once

#include "ZORHandle.h"


// The interface identifier of TEVIPPRCacheObject.
inline const IID IID_TEVIPPRCacheObject = {0x7E2D0008, 0x5A31, 0x4F0C, {0xB7, 0x2E, 0x61, 0x0C, 0x9D, 0x44, 0x08, 0x08}};

class PPR_API TEVIPPRCacheObject : public virtual ZORBaseUnknown {
 public:
  // The identifier that handles query for this interface.
  static const IID& InterfaceId() { return IID_TEVIPPRCacheObject; }

 protected:
  ~TEVIPPRCacheObject() override = default;
};

// The smart handle of TEVIPPRCacheObject.
typedef ZORHandle<TEVIPPRCacheObject> TEVIPPRCacheObject_var;

