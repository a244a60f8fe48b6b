// TEVIPLMLmOperationAttributeMgt: the attributes of an operation.
#pragma once

#include "ZORHandle.h"


// The interface identifier of TEVIPLMLmOperationAttributeMgt.
inline const IID IID_TEVIPLMLmOperationAttributeMgt = {0x7E2D0006, 0x5A31, 0x4F0C, {0xB7, 0x2E, 0x61, 0x0C, 0x9D, 0x44, 0x06, 0x06}};

class PPR_API TEVIPLMLmOperationAttributeMgt : public virtual ZORBaseUnknown {
 public:
  // The identifier that handles query for this interface.
  static const IID& InterfaceId() { return IID_TEVIPLMLmOperationAttributeMgt; }

  // The driftable attribute: nonzero when the operation may drift into a
  // later system.
  [[nodiscard]] virtual HRESULT GetDriftable(unsigned char& driftable) = 0;

 protected:
  ~TEVIPLMLmOperationAttributeMgt() override = default;
};

// The smart handle of TEVIPLMLmOperationAttributeMgt.
typedef ZORHandle<TEVIPLMLmOperationAttributeMgt> TEVIPLMLmOperationAttributeMgt_var;

