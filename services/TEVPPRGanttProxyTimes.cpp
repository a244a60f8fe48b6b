// Gantt row time accessors of TEVPPRTimeSystemOpeServices, in the time set
// of GanttRowTimeSet.
#include "model/TEVPPRTimeSets.h"
#include "services/TEVPPRTimeSystemOpeServices.h"

using namespace pprsolve_detail;

// Reads a Gantt row's start or end by viewing the row as a timed activity and letting the time
// type pick which of two stored sets of times is read. The output is zeroed before the row is
// tested, so a caller that gets E_INVALIDARG holds 0.0, not an old value.
HRESULT TEVPPRTimeSystemOpeServices::GetStartTimeGanttProxy(
    const TEVITimedActivityTimeType& timeType, const TEVIPPRPlanningGanttProxy_var& row,
    double& start) {
  start = 0.0;
  TEVITimedActivity_var activity(row);
  if (activity == nullptr) return E_INVALIDARG;
  // Time types that GanttRowTimeSet does not map to Type5 all fall back to the plain start time.
  start = GanttRowTimeSet(timeType) == TimeSet::Type5 ? activity->GetStartTimeType5(0)
                                                      : activity->GetStartTime(0);
  return S_OK;
}

HRESULT TEVPPRTimeSystemOpeServices::GetEndTimeGanttProxy(const TEVITimedActivityTimeType& timeType,
                                                          const TEVIPPRPlanningGanttProxy_var& row,
                                                          double& end) {
  end = 0.0;
  TEVITimedActivity_var activity(row);
  if (activity == nullptr) return E_INVALIDARG;
  end = GanttRowTimeSet(timeType) == TimeSet::Type5 ? activity->GetEndTimeType5(0)
                                                    : activity->GetEndTime(0);
  return S_OK;
}
