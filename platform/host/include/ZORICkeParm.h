// ZORICkeParm: a knowledge parameter. Parameters also offer ZORIValue.
#pragma once

#include "ZORHandle.h"
#include "ZORList.h"
#include "ZORUnicodeString.h"

// The interface identifier of ZORICkeParm.
inline const IID IID_ZORICkeParm = {0x7E2D0011, 0x5A31, 0x4F0C, {0xB7, 0x2E, 0x61, 0x0C, 0x9D, 0x44, 0x11, 0x11}};

class PPR_API ZORICkeParm : public virtual ZORBaseUnknown {
 public:
  // The identifier that handles query for this interface.
  static const IID& InterfaceId() { return IID_ZORICkeParm; }

  // The parameter's name.
  virtual ZORUnicodeString GetName() = 0;
  // Sets the parameter's value to the object (null clears it).
  [[nodiscard]] virtual HRESULT Valuate(const ZORBaseUnknown_var& value) = 0;

 protected:
  ~ZORICkeParm() override = default;
};

// The smart handle of ZORICkeParm.
typedef ZORHandle<ZORICkeParm> ZORICkeParm_var;

// A list of handles of parameters (a rule's inputs and outputs).
typedef ZORList<ZORICkeParm_var> ZORListValZORICkeParm_var;
