// TEVPPRGlobalCacheServices: the host's planning-cache services.
#pragma once

#include "ZORIPLMNavOccurrence.h"

class PPR_API TEVPPRGlobalCacheServices {
 public:
  // The cycle time of a system; a failure (and `cycleTime` untouched) when
  // the system has none.
  [[nodiscard]] static HRESULT RetrieveCycleTimeSystem(const ZORIPLMNavOccurrence_var& system,
                                                       double& cycleTime);
};
