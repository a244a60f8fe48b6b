// TEVPPREnvVariableMngt: the host's feature flags.
#pragma once

#include "PPRExport.h"

class PPR_API TEVPPREnvVariableMngt {
 public:
  // True when the environment variable of this name is "1" or "true": it
  // switches the classic track post-treatment off.
  static unsigned char Q1881z_FD03_TEVFIT_GANTT_OPERATION_TIME();
};
