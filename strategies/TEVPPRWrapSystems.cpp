// Placeholder bodies; replaced by the implementation of this part.
#include "TEVPPRWrapSystems.h"

HRESULT TimeWrapSystems(const TEVIPPRPlanningGanttProxy_var&, const TEVITimedActivityTimeType&) { return E_NOTIMPL; }
