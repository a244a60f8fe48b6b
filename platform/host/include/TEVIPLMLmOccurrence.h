// TEVIPLMLmOccurrence: an occurrence of the process structure as configuration
// solving receives it. Offered by every occurrence; it has no operation of its own.
#pragma once

#include "ZORHandle.h"


// The interface identifier of TEVIPLMLmOccurrence.
inline const IID IID_TEVIPLMLmOccurrence = {0x7E2D0002, 0x5A31, 0x4F0C, {0xB7, 0x2E, 0x61, 0x0C, 0x9D, 0x44, 0x02, 0x02}};

class PPR_API TEVIPLMLmOccurrence : public virtual ZORBaseUnknown {
 public:
  // The identifier that handles query for this interface.
  static const IID& InterfaceId() { return IID_TEVIPLMLmOccurrence; }

 protected:
  ~TEVIPLMLmOccurrence() override = default;
};

// The smart handle of TEVIPLMLmOccurrence.
typedef ZORHandle<TEVIPLMLmOccurrence> TEVIPLMLmOccurrence_var;

