// TEVIMPOperationPathDefinition: the path of an operation (track views).
#pragma once

#include "ZORHandle.h"
#include "ZORList.h"

// The interface identifier of TEVIMPOperationPathDefinition.
inline const IID IID_TEVIMPOperationPathDefinition = {0x7E2D000A, 0x5A31, 0x4F0C, {0xB7, 0x2E, 0x61, 0x0C, 0x9D, 0x44, 0x0A, 0x0A}};

class PPR_API TEVIMPOperationPathDefinition : public virtual ZORBaseUnknown {
 public:
  // The identifier that handles query for this interface.
  static const IID& InterfaceId() { return IID_TEVIMPOperationPathDefinition; }

  // Appends the timed items of the operation's path; `flag` is 1.
  [[nodiscard]] virtual HRESULT GetPathItems(ZORList<ZORBaseUnknown_var>& items, int flag) = 0;

 protected:
  ~TEVIMPOperationPathDefinition() override = default;
};

// The smart handle of TEVIMPOperationPathDefinition.
typedef ZORHandle<TEVIMPOperationPathDefinition> TEVIMPOperationPathDefinition_var;

