// TEVIPLMLmMaterialFlows: offered by objects that take part in material flows.
#pragma once

#include "ZORHandle.h"


// The interface identifier of TEVIPLMLmMaterialFlows.
inline const IID IID_TEVIPLMLmMaterialFlows = {0x7E2D0007, 0x5A31, 0x4F0C, {0xB7, 0x2E, 0x61, 0x0C, 0x9D, 0x44, 0x07, 0x07}};

class PPR_API TEVIPLMLmMaterialFlows : public virtual ZORBaseUnknown {
 public:
  // The identifier that handles query for this interface.
  static const IID& InterfaceId() { return IID_TEVIPLMLmMaterialFlows; }

 protected:
  ~TEVIPLMLmMaterialFlows() override = default;
};

// The smart handle of TEVIPLMLmMaterialFlows.
typedef ZORHandle<TEVIPLMLmMaterialFlows> TEVIPLMLmMaterialFlows_var;

