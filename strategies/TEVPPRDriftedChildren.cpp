// Placeholder bodies; replaced by the implementation of this part.
#include "TEVPPRDriftedChildren.h"

HRESULT GetDriftedChildren(const ZORBaseUnknown_var&, ZORListValZORBaseUnknown_var&) { return E_NOTIMPL; }
void CollectDriftedActivities(const TEVITimedActivity_var&, ZORListValZORBaseUnknown_var&) {}
void PrepareDriftingObjects(const int&, const TEVIPPRPlanningGanttProxy_var&) {}
