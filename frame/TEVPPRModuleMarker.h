// The module marker: tells a host that this library is loaded.
#pragma once

#include "PPRExport.h"

// Always 1.
extern "C" PPR_API int VARNOK_KSX2_INTERNAL_TEVPPRPlanningSolverView();
