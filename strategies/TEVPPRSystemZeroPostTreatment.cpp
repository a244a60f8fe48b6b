// Placeholder bodies; replaced by the implementation of this part.
#include "TEVPPRSystemZeroPostTreatment.h"

void ShiftSystemsToZero(const TEVIPPRPlanningGanttProxy_var&, const TEVITimedActivityTimeType&) {}
void SetSystemEndsFromChildren(const TEVIPPRPlanningGanttProxy_var&, const TEVITimedActivityTimeType&) {}
