// ZORICkeParmFactory: makes knowledge parameters.
#pragma once

#include "ZORHandle.h"
#include "ZORICkeListParm.h"
#include "ZORICkeParm.h"

// The interface identifier of ZORICkeParmFactory.
inline const IID IID_ZORICkeParmFactory = {0x7E2D0013, 0x5A31, 0x4F0C, {0xB7, 0x2E, 0x61, 0x0C, 0x9D, 0x44, 0x13, 0x13}};

class PPR_API ZORICkeParmFactory : public virtual ZORBaseUnknown {
 public:
  // The identifier that handles query for this interface.
  static const IID& InterfaceId() { return IID_ZORICkeParmFactory; }

  // A new parameter of that name: a text of that value, an integer of that
  // value, an object parameter of knowledge type `type`, or a list; each
  // with one reference for the caller, or null.
  virtual ZORICkeParm_var CreateString(const ZORUnicodeString& name, const ZORUnicodeString& value) = 0;
  virtual ZORICkeParm_var CreateInteger(const ZORUnicodeString& name, int value) = 0;
  virtual ZORICkeParm_var CreateObjectParm(const ZORBaseUnknown_var& type, const ZORUnicodeString& name) = 0;
  virtual ZORICkeListParm_var CreateList(const ZORUnicodeString& name) = 0;

 protected:
  ~ZORICkeParmFactory() override = default;
};

// The smart handle of ZORICkeParmFactory.
typedef ZORHandle<ZORICkeParmFactory> ZORICkeParmFactory_var;

