// TEVMPCheckServices: the host's checks on process structures.
#pragma once

#include "ZORIPLMNavOccurrence.h"

// The general operation structure mode of an operation; 1 asks for the
// sequencing of its children.
enum TEVOperationStructureModeEnum : int {
  TEVOperationStructureModeNone = 0,
  TEVOperationStructureModeSequence = 1,
};

class PPR_API TEVMPCheckServices {
 public:
  // The general operation structure mode of `occurrence` in `mode`, which
  // the caller presets.
  [[nodiscard]] static HRESULT GetGeneralOperationStructureMode(
      const ZORIPLMNavOccurrence_var& occurrence, TEVOperationStructureModeEnum& mode);
};
