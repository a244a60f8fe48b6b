// ZORICkeType: a knowledge type.
#pragma once

#include "ZORHandle.h"


// The interface identifier of ZORICkeType.
inline const IID IID_ZORICkeType = {0x7E2D000E, 0x5A31, 0x4F0C, {0xB7, 0x2E, 0x61, 0x0C, 0x9D, 0x44, 0x0E, 0x0E}};

class PPR_API ZORICkeType : public virtual ZORBaseUnknown {
 public:
  // The identifier that handles query for this interface.
  static const IID& InterfaceId() { return IID_ZORICkeType; }

 protected:
  ~ZORICkeType() override = default;
};

// The smart handle of ZORICkeType.
typedef ZORHandle<ZORICkeType> ZORICkeType_var;

