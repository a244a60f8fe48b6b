// Placeholder bodies; replaced by the reference host's static services.
#include "TEVKweServices.h"
#include "TEVMPCheckServices.h"
#include "TEVPLMOccurenceFilterServices.h"
#include "TEVPPREnvVariableMngt.h"
#include "TEVPPRGlobalCacheServices.h"
#include "ZORCkeGlobalFunctions.h"

// Answers calls into the host's static services with bodies that do no work. The HRESULT ones
// return E_NOTIMPL and leave their output arguments as the caller passed them, so a caller that
// ignores the result goes on with its own earlier values.
HRESULT TEVPPRGlobalCacheServices::RetrieveCycleTimeSystem(const ZORIPLMNavOccurrence_var&, double&) { return E_NOTIMPL; }
HRESULT TEVMPCheckServices::GetGeneralOperationStructureMode(const ZORIPLMNavOccurrence_var&, TEVOperationStructureModeEnum&) { return E_NOTIMPL; }
HRESULT TEVPLMOccurenceFilterServices::IsConfigurationEffectiveOn(const ZORListValZORIPLMNavOccurrence_var&, const ZORBaseUnknown_var&, ZORListValZORBoolean&) { return E_NOTIMPL; }
// Zero lets the classic strategy's PostTreatment go on to re-time track rows.
unsigned char TEVPPREnvVariableMngt::Q1881z_FD03_TEVFIT_GANTT_OPERATION_TIME() { return 0; }
ZORICkeParmFactory_var ZORCkeGlobalFunctions::GetVolatileFactory() { return nullptr; }
HRESULT TEVKweServices::ExecuteComputationRule(ZORBaseUnknown_var&, ZORUnicodeString, ZORListValZORICkeParm_var&, ZORListValZORICkeParm_var&) { return E_NOTIMPL; }
