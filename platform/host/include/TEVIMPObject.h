// TEVIMPObject: a process object, qualified by process type and category.
#pragma once

#include "ZORHandle.h"
#include "ZORIgnoreResult.h"

// The interface identifier of TEVIMPObject.
inline const IID IID_TEVIMPObject = {0x7E2D0003, 0x5A31, 0x4F0C, {0xB7, 0x2E, 0x61, 0x0C, 0x9D, 0x44, 0x03, 0x03}};

class PPR_API TEVIMPObject : public virtual ZORBaseUnknown {
 public:
  // The identifier that handles query for this interface.
  static const IID& InterfaceId() { return IID_TEVIMPObject; }

  // 2 and 3 are system kinds, 4 and 6 operation kinds.
  [[nodiscard]] virtual HRESULT GetProcessType(int& processType) = 0;
  [[nodiscard]] virtual HRESULT GetProcessCategory(int& category, int& subCategory) = 0;

 protected:
  ~TEVIMPObject() override = default;
};

// The smart handle of TEVIMPObject.
typedef ZORHandle<TEVIMPObject> TEVIMPObject_var;

// The process type of `object` (TEVIMPProcessCodes.h). A failed read gives
// 0, which is no kind of object: neither a system nor an operation, as the
// callers treat an object whose type they cannot tell.
inline int ProcessTypeOf(TEVIMPObject& object) {
  int processType = 0;
  IgnoreResult(object.GetProcessType(processType));
  return processType;
}
