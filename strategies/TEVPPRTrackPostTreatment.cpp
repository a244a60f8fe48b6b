// Placeholder bodies; replaced by the implementation of this part.
#include "TEVPPRTrackPostTreatment.h"

void PostTreatTrackRow(const TEVIPPRPlanningGanttProxy_var&, const TEVITimedActivityTimeType&) {}
void ClassifyChildProxies(const TEVIPPRPlanningGanttProxy_var&, ZORListValZORBaseUnknown_var&, ZORListValZORBaseUnknown_var&) {}
HRESULT SortByStartTime(ZORListValZORBaseUnknown_var, ZORListValZORBaseUnknown_var&, unsigned char& c) { c = 0; return E_NOTIMPL; }
void RetimePathItems(ZORListValZORBaseUnknown_var, const double&) {}
