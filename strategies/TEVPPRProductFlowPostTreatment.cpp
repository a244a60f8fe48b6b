// Placeholder bodies; replaced by the implementation of this part.
#include "TEVPPRProductFlowCycleTimeSolveView.h"

HRESULT TEVPPRProductFlowCycleTimeSolveView::PostTreatment(const TEVIPPRPlanningGanttProxy_var&, const TEVITimedActivityTimeType&) { return E_NOTIMPL; }
