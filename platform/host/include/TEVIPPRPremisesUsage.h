// TEVIPPRPremisesUsage: whether a system uses premises.
#pragma once

#include "ZORHandle.h"


// The interface identifier of TEVIPPRPremisesUsage.
inline const IID IID_TEVIPPRPremisesUsage = {0x7E2D000B, 0x5A31, 0x4F0C, {0xB7, 0x2E, 0x61, 0x0C, 0x9D, 0x44, 0x0B, 0x0B}};

class PPR_API TEVIPPRPremisesUsage : public virtual ZORBaseUnknown {
 public:
  // The identifier that handles query for this interface.
  static const IID& InterfaceId() { return IID_TEVIPPRPremisesUsage; }

  // Nonzero when the system uses premises.
  virtual unsigned char IsPremisesUsed() = 0;

 protected:
  ~TEVIPPRPremisesUsage() override = default;
};

// The smart handle of TEVIPPRPremisesUsage.
typedef ZORHandle<TEVIPPRPremisesUsage> TEVIPPRPremisesUsage_var;

