// ZORICkeListParm: a list parameter.
#pragma once

#include "ZORHandle.h"


// The interface identifier of ZORICkeListParm.
inline const IID IID_ZORICkeListParm = {0x7E2D0012, 0x5A31, 0x4F0C, {0xB7, 0x2E, 0x61, 0x0C, 0x9D, 0x44, 0x12, 0x12}};

class PPR_API ZORICkeListParm : public virtual ZORBaseUnknown {
 public:
  // The identifier that handles query for this interface.
  static const IID& InterfaceId() { return IID_ZORICkeListParm; }

  // Puts `object` at the 1-based position, growing the list as needed.
  [[nodiscard]] virtual HRESULT SetItem(int position, ZORBaseUnknown* object) = 0;

 protected:
  ~ZORICkeListParm() override = default;
};

// The smart handle of ZORICkeListParm.
typedef ZORHandle<ZORICkeListParm> ZORICkeListParm_var;

