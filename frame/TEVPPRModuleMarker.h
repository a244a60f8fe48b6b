// The module marker: tells a host that this library is loaded.
#pragma once

// Always 1.
extern "C" int VARNOK_KSX2_INTERNAL_TEVPPRPlanningSolverView();
