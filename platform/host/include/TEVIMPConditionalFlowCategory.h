// TEVIMPConditionalFlowCategory: the conditional-flow category of an occurrence.
#pragma once

#include "ZORHandle.h"


// The interface identifier of TEVIMPConditionalFlowCategory.
inline const IID IID_TEVIMPConditionalFlowCategory = {0x7E2D0004, 0x5A31, 0x4F0C, {0xB7, 0x2E, 0x61, 0x0C, 0x9D, 0x44, 0x04, 0x04}};

class PPR_API TEVIMPConditionalFlowCategory : public virtual ZORBaseUnknown {
 public:
  // The identifier that handles query for this interface.
  static const IID& InterfaceId() { return IID_TEVIMPConditionalFlowCategory; }

  // 2 marks the happy path, 0 none.
  virtual int GetConditionalFlowCategory() = 0;

 protected:
  ~TEVIMPConditionalFlowCategory() override = default;
};

// The smart handle of TEVIMPConditionalFlowCategory.
typedef ZORHandle<TEVIMPConditionalFlowCategory> TEVIMPConditionalFlowCategory_var;

