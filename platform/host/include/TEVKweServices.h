// TEVKweServices: runs the computation rules of the knowledge base.
#pragma once

#include "ZORICkeParm.h"
#include "ZORUnicodeString.h"

class PPR_API TEVKweServices {
 public:
  // Runs the rule registered under `ruleId` on `inputs` and appends its
  // output parameters to `outputs`. A failure when no rule has that id.
  [[nodiscard]] static HRESULT ExecuteComputationRule(ZORBaseUnknown_var& context,
                                                      ZORUnicodeString ruleId,
                                                      ZORListValZORICkeParm_var& inputs,
                                                      ZORListValZORICkeParm_var& outputs);
};
