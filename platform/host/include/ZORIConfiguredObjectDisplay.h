// ZORIConfiguredObjectDisplay: the display status of a configured object.
#pragma once

#include "ZORHandle.h"


// The interface identifier of ZORIConfiguredObjectDisplay.
inline const IID IID_ZORIConfiguredObjectDisplay = {0x7E2D0005, 0x5A31, 0x4F0C, {0xB7, 0x2E, 0x61, 0x0C, 0x9D, 0x44, 0x05, 0x05}};

class PPR_API ZORIConfiguredObjectDisplay : public virtual ZORBaseUnknown {
 public:
  // The identifier that handles query for this interface.
  static const IID& InterfaceId() { return IID_ZORIConfiguredObjectDisplay; }

  // 0 means that the object takes part.
  virtual int GetDisplayStatus() = 0;

 protected:
  ~ZORIConfiguredObjectDisplay() override = default;
};

// The smart handle of ZORIConfiguredObjectDisplay.
typedef ZORHandle<ZORIConfiguredObjectDisplay> ZORIConfiguredObjectDisplay_var;

