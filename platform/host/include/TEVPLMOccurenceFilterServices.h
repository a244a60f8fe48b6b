// TEVPLMOccurenceFilterServices: the host's configuration filter.
#pragma once

#include "ZORIPLMNavOccurrence.h"

class PPR_API TEVPLMOccurenceFilterServices {
 public:
  // Appends one boolean per occurrence: 1 when it is effective in
  // `configuration`. Fails for a configuration the host does not know.
  [[nodiscard]] static HRESULT IsConfigurationEffectiveOn(
      const ZORListValZORIPLMNavOccurrence_var& occurrences,
      const ZORBaseUnknown_var& configuration, ZORListValZORBoolean& effective);
};
