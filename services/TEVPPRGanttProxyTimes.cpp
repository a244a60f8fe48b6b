// Gantt row time accessors of TEVPPRTimeSystemOpeServices.
//
// Only time type 5 reads the type-5 set; every other type (12 included)
// reads the plain set.
#include "services/TEVPPRTimeSystemOpeServices.h"

HRESULT TEVPPRTimeSystemOpeServices::GetStartTimeGanttProxy(
    const TEVITimedActivityTimeType& timeType, const TEVIPPRPlanningGanttProxy_var& row,
    double& start) {
  start = 0.0;
  TEVITimedActivity_var activity(row);
  if (activity == nullptr) return E_INVALIDARG;
  start = timeType == 5 ? activity->GetStartTimeType5(0) : activity->GetStartTime(0);
  return S_OK;
}

HRESULT TEVPPRTimeSystemOpeServices::GetEndTimeGanttProxy(const TEVITimedActivityTimeType& timeType,
                                                          const TEVIPPRPlanningGanttProxy_var& row,
                                                          double& end) {
  end = 0.0;
  TEVITimedActivity_var activity(row);
  if (activity == nullptr) return E_INVALIDARG;
  end = timeType == 5 ? activity->GetEndTimeType5(0) : activity->GetEndTime(0);
  return S_OK;
}
