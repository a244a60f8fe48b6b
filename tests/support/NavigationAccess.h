// Tests reach the private operations of TEVPPRTimeSystemOpeServices
// through this friend. Every test file of this folder that needs one of
// them includes this header, so the friend has one definition.
#pragma once

#include "TEVPPRTimeSystemOpeServices.h"

// Forwards each call to the private static operation of the same name, adding no checks or state,
// so a test sees exactly the results the library gives. Access rests on the friend declaration
// matching this struct's name and scope: renaming it or moving it into a namespace would stop
// these calls compiling.
struct TEVPPRTimeSystemOpeServicesAccess {
  // The int is passed on as it comes, not narrowed to bool, so a test can tell apart any values
  // beyond 0 and 1.
  static int IsALeafSystem(const ZORIPLMNavOccurrence_var& system) {
    return TEVPPRTimeSystemOpeServices::IsALeafSystem(system);
  }
  static HRESULT GetAllFatherSystem(const ZORListValZORIPLMNavOccurrence_var& systems,
                                    ZORListValZORIPLMNavOccurrence_var& fathers) {
    return TEVPPRTimeSystemOpeServices::GetAllFatherSystem(systems, fathers);
  }
  static HRESULT FindMaterialFlowSystemsTo(const ZORIPLMNavOccurrence_var& target,
                                           const ZORListValZORIPLMNavOccurrence_var& candidates,
                                           ZORListValZORIPLMNavOccurrence_var& found) {
    return TEVPPRTimeSystemOpeServices::FindMaterialFlowSystemsTo(target, candidates, found);
  }
  static HRESULT GetDriftingTargetSystemBL(const ZORIPLMNavOccurrence_var& leafSystem,
                                           const ZORListValZORIPLMNavOccurrence_var& candidates,
                                           ZORListValZORIPLMNavOccurrence_var& targets) {
    return TEVPPRTimeSystemOpeServices::GetDriftingTargetSystemBL(leafSystem, candidates, targets);
  }
  // The outcome comes back through the HRESULT, `selected`, `status` and `errorMessage`, and none
  // is folded into another here, so a test must check each one it relies on.
  static HRESULT TEVPPRDriftingSystemSelectorBL(const ZORIPLMNavOccurrence_var& leafSystem,
                                                ZORListValZORIPLMNavOccurrence_var proposed,
                                                ZORIPLMNavOccurrence_var& selected, int& status,
                                                ZORUnicodeString& errorMessage) {
    return TEVPPRTimeSystemOpeServices::TEVPPRDriftingSystemSelectorBL(
        leafSystem, proposed, selected, status, errorMessage);
  }
};
