// TEVIPPRCacheSystem: the planning cache of a system.
#pragma once

#include "ZORHandle.h"
#include "TEVIPPRCacheObject.h"
#include "ZORList.h"

// The interface identifier of TEVIPPRCacheSystem.
inline const IID IID_TEVIPPRCacheSystem = {0x7E2D0009, 0x5A31, 0x4F0C, {0xB7, 0x2E, 0x61, 0x0C, 0x9D, 0x44, 0x09, 0x09}};

class PPR_API TEVIPPRCacheSystem : public virtual ZORBaseUnknown {
 public:
  // The identifier that handles query for this interface.
  static const IID& InterfaceId() { return IID_TEVIPPRCacheSystem; }

  // Appends the cache objects of the systems whose material flows lead into
  // this system.
  [[nodiscard]] virtual HRESULT GetMaterialFlowCacheObjects(
      ZORList<TEVIPPRCacheObject_var>& objects) = 0;

 protected:
  ~TEVIPPRCacheSystem() override = default;
};

// The smart handle of TEVIPPRCacheSystem.
typedef ZORHandle<TEVIPPRCacheSystem> TEVIPPRCacheSystem_var;

// A list of handles of cache objects.
typedef ZORList<TEVIPPRCacheObject_var> ZORListValTEVIPPRCacheObject_var;
