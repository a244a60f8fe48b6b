// The static services of the reference host: planning cache, structure
// checks, configuration filter and feature flags.
#include <cstdlib>
#include <cstring>

#include "HostObjects.h"
#include "TEVMPCheckServices.h"
#include "TEVPLMOccurenceFilterServices.h"
#include "TEVPPREnvVariableMngt.h"
#include "TEVPPRGlobalCacheServices.h"

using ppr_host::AsConfiguration;
using ppr_host::AsPlantObject;
using ppr_host::HostConfiguration;
using ppr_host::PlantObject;

// Fails with E_FAIL both when the occurrence is no plant object and when the object has no cycle
// time, so a caller cannot tell the two apart. `cycleTime` is written only on success.
HRESULT TEVPPRGlobalCacheServices::RetrieveCycleTimeSystem(const ZORIPLMNavOccurrence_var& system,
                                                           double& cycleTime) {
  PlantObject* object = AsPlantObject(system.get());
  if (object == nullptr || !object->Attributes().hasCycleTime) return E_FAIL;
  cycleTime = object->Attributes().cycleTime;
  return S_OK;
}

// The stored number becomes the enumerator of the same value by a plain cast, so the model's
// numbers have to agree with TEVOperationStructureModeEnum.
HRESULT TEVMPCheckServices::GetGeneralOperationStructureMode(
    const ZORIPLMNavOccurrence_var& occurrence, TEVOperationStructureModeEnum& mode) {
  PlantObject* object = AsPlantObject(occurrence.get());
  if (object == nullptr) return E_INVALIDARG;
  mode = static_cast<TEVOperationStructureModeEnum>(object->Attributes().structureMode);
  return S_OK;
}

// Appends one answer per occurrence in list order and keeps what `effective` already holds. The
// model check runs over the whole list first, so a refused call has appended nothing.
HRESULT TEVPLMOccurenceFilterServices::IsConfigurationEffectiveOn(
    const ZORListValZORIPLMNavOccurrence_var& occurrences, const ZORBaseUnknown_var& configuration,
    ZORListValZORBoolean& effective) {
  HostConfiguration* known = nullptr;
  if (configuration != nullptr) {
    known = AsConfiguration(configuration.get());
    if (known == nullptr || known->Model() == nullptr) return E_INVALIDARG;
    // Every occurrence must come from the configuration's model.
    for (const ZORIPLMNavOccurrence_var& occurrence : occurrences) {
      PlantObject* object = AsPlantObject(occurrence.get());
      if (object != nullptr && object->Model() != known->Model()) return E_INVALIDARG;
    }
  }
  for (const ZORIPLMNavOccurrence_var& occurrence : occurrences) {
    PlantObject* object = AsPlantObject(occurrence.get());
    bool isEffective = true;
    // Without a configuration everything counts as effective, as does an occurrence that is no
    // plant object. Otherwise the name decides: with effectiveIn {"A", "B"}, configuration "C"
    // gives 0.
    if (known != nullptr && object != nullptr && !object->Attributes().effectiveEverywhere) {
      isEffective = object->Attributes().effectiveIn.count(known->Name()) != 0;
    }
    effective.Append(isEffective ? 1 : 0);
  }
  return S_OK;
}

unsigned char TEVPPREnvVariableMngt::Q1881z_FD03_TEVFIT_GANTT_OPERATION_TIME() {
  const char* value = std::getenv("Q1881z_FD03_TEVFIT_GANTT_OPERATION_TIME");
  if (value == nullptr) return 0;
  // The match is exact: "TRUE" or "yes" gives 0.
  return (std::strcmp(value, "1") == 0 || std::strcmp(value, "true") == 0) ? 1 : 0;
}
