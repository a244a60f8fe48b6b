// The rule registry of the reference host's knowledge base.
//
// TEVKweServices::ExecuteComputationRule runs the C++ callable registered
// under the rule identifier it is given. The rules of a loaded plant model
// belong to that model (a model file's `rules` give its drifting-system
// selector "TEVPPRDriftingSystemSelector_ID") and answer for a context that
// is one of the model's occurrences, rows or path items. The process-wide
// registry below answers every other call; programs and tests register
// rules of their own there. An identifier that neither knows is a failure (E_FAIL). The
// registry is not guarded by a lock.
#pragma once

#include <functional>
#include <string>

#include "ZORICkeParm.h"
#include "ZORIValue.h"

namespace ppr_host {

// The identifier of the drifting-system selector rule.
inline constexpr const char* kDriftingSelectorRuleId = "TEVPPRDriftingSystemSelector_ID";

// A rule reads its inputs, writes its results into them (Valuate) and
// appends the parameters it gives back to `outputs`.
using ComputationRule =
    std::function<HRESULT(ZORBaseUnknown_var& context, ZORListValZORICkeParm_var& inputs,
                          ZORListValZORICkeParm_var& outputs)>;

// Registers (or replaces) the process-wide rule of that identifier.
PPR_API void RegisterComputationRule(const std::string& ruleId, ComputationRule rule);
// Removes the process-wide rule of that identifier, when there is one.
PPR_API void UnregisterComputationRule(const std::string& ruleId);
// Whether a process-wide rule of that identifier is registered.
PPR_API bool HasComputationRule(const std::string& ruleId);

// Values for ZORICkeParm::Valuate of integer and string parameters, with
// one reference for the caller.
PPR_API ZORIValue_var MakeIntegerValue(int value);
PPR_API ZORIValue_var MakeStringValue(const std::string& value);

}  // namespace ppr_host
