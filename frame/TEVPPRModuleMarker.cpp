/*
 * Defines an unmangled C symbol, so lookup by plain name works.
 */
#include "TEVPPRModuleMarker.h"

extern "C" int VARNOK_KSX2_INTERNAL_TEVPPRPlanningSolverView() { return 1; }
