// The host's static services, which the library calls by name: a program
// that loads the library defines them. The example's answers are the
// plainest that keep every view solve working.
#include "ExampleNode.h"
#include "TEVKweServices.h"
#include "TEVMPCheckServices.h"
#include "TEVPLMOccurenceFilterServices.h"
#include "TEVPPREnvVariableMngt.h"
#include "TEVPPRGlobalCacheServices.h"
#include "ZORCkeGlobalFunctions.h"

// No knowledge base: no rule runs (drifting selection then proposes nothing).
HRESULT TEVKweServices::ExecuteComputationRule(ZORBaseUnknown_var&, ZORUnicodeString,
                                               ZORListValZORICkeParm_var&,
                                               ZORListValZORICkeParm_var&) {
  return E_FAIL;
}

ZORICkeParmFactory_var ZORCkeGlobalFunctions::GetVolatileFactory() { return nullptr; }

// No operation asks for the sequencing of its children.
HRESULT TEVMPCheckServices::GetGeneralOperationStructureMode(const ZORIPLMNavOccurrence_var&,
                                                             TEVOperationStructureModeEnum& mode) {
  mode = TEVOperationStructureModeNone;
  return S_OK;
}

// Every occurrence takes part in every configuration.
HRESULT TEVPLMOccurenceFilterServices::IsConfigurationEffectiveOn(
    const ZORListValZORIPLMNavOccurrence_var& occurrences, const ZORBaseUnknown_var&,
    ZORListValZORBoolean& effective) {
  for (int position = 1; position <= occurrences.Size(); ++position) effective.Append(1);
  return S_OK;
}

// The classic track post-treatment stays on.
unsigned char TEVPPREnvVariableMngt::Q1881z_FD03_TEVFIT_GANTT_OPERATION_TIME() { return 0; }

// A system node's cycle time; a failure for anything else.
HRESULT TEVPPRGlobalCacheServices::RetrieveCycleTimeSystem(const ZORIPLMNavOccurrence_var& system,
                                                           double& cycleTime) {
  auto* node = dynamic_cast<example_host::ExampleNode*>(system.get());
  if (node == nullptr || node->CycleTime() < 0.0) return E_FAIL;
  cycleTime = node->CycleTime();
  return S_OK;
}
