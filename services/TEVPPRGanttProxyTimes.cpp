// Placeholder bodies; replaced by the implementation of this part.
#include "TEVPPRTimeSystemOpeServices.h"

HRESULT TEVPPRTimeSystemOpeServices::GetStartTimeGanttProxy(const TEVITimedActivityTimeType&, const TEVIPPRPlanningGanttProxy_var&, double& v) { v = 0.0; return E_NOTIMPL; }
HRESULT TEVPPRTimeSystemOpeServices::GetEndTimeGanttProxy(const TEVITimedActivityTimeType&, const TEVIPPRPlanningGanttProxy_var&, double& v) { v = 0.0; return E_NOTIMPL; }
