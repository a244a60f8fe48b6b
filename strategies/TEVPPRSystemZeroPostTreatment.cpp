// System-zero post-treatment: every system row re-based at zero with its
// operations, then parent systems sized by their child systems.
#include "strategies/TEVPPRSystemZeroPostTreatment.h"

#include "TEVIMPObject.h"
#include "ZORIgnoreResult.h"
#include "model/TEVPPRDescentGuard.h"
#include "model/TEVPPRDomainCodes.h"
#include "strategies/TEVPPRTrackPostTreatment.h"
#include "strategies/TEVPPRViewTimes.h"

using namespace pprsolve_detail;

namespace {

// Starts not greater than this count as already at zero.
constexpr double kShiftThreshold = 1e-06;

// A row that is no planning proxy, or whose proxied object is no process object, counts as not a
// system, so callers may pass any child. The type test is the one ClassifyChildProxies uses to
// fill its system list.
bool IsSystemRow(const ZORBaseUnknown_var& entry) {
  TEVIPPRPlanningGanttProxy_var row(entry);
  if (row == nullptr) return false;
  TEVIMPObject_var processObject(row->GetProxiedObject());
  if (processObject == nullptr) return false;
  const int processType = ProcessTypeOf(*processObject);
  return processType == kProductionSystemType;
}

void ShiftSystemsOnPath(const TEVIPPRPlanningGanttProxy_var& row,
                        const TEVITimedActivityTimeType& timeType, DescentPath& path) {
  if (row == nullptr) return;
  DescentStep step(path, row.Identity());
  if (!step.Entered()) return;

  ZORListValZORBaseUnknown_var systemRows;
  ZORListValZORBaseUnknown_var operationRows;
  // Operations nested in operations land in the same flat list, but the search stops at a system
  // row, so what lies inside a child system is left to that system's own pass.
  ClassifyChildProxies(row, systemRows, operationRows);

  TEVITimedActivity_var activity(row);
  if (activity != nullptr) {
    // The start has to be read before it is overwritten with zero, as it is also the amount the
    // operations move by. With a system at 10, an operation at 12 goes to 2.
    const double shift = ReadViewStart(activity, timeType);
    if (shift > kShiftThreshold) {
      WriteViewStart(activity, timeType, 0.0);
      for (const ZORBaseUnknown_var& operation : operationRows) {
        TEVITimedActivity_var operationActivity(operation);
        if (operationActivity == nullptr) continue;
        WriteViewStart(operationActivity, timeType,
                       ReadViewStart(operationActivity, timeType) - shift);
      }
    }
  }
  // Child systems were not moved with the operations above, so each still has its own start to
  // shift by. The descent goes on even when this row needed no shift.
  for (const ZORBaseUnknown_var& systemRow : systemRows) {
    ShiftSystemsOnPath(TEVIPPRPlanningGanttProxy_var(systemRow), timeType, path);
  }
}

void SetSystemEndsOnPath(const TEVIPPRPlanningGanttProxy_var& row,
                         const TEVITimedActivityTimeType& timeType, DescentPath& path) {
  if (row == nullptr) return;
  DescentStep step(path, row.Identity());
  if (!step.Entered()) return;

  TEVITimedActivity_var activity(row);
  ZORListValZORBaseUnknown_var childSystems;
  if (activity != nullptr) {
    ZORListValZORBaseUnknown_var children = activity->GetChildren();
    for (const ZORBaseUnknown_var& child : children) {
      // Only direct children count here, not systems below an operation. A child already on the
      // path is left out, so its end cannot size a row beneath it.
      if (IsSystemRow(child) && !path.Contains(child.Identity())) childSystems.Append(child);
    }
  }
  if (childSystems.Size() > 0) {
    double greatestEnd = 0.0;
    for (const ZORBaseUnknown_var& childSystem : childSystems) {
      // The child is sized first, because its end may change with its own child systems.
      SetSystemEndsOnPath(TEVIPPRPlanningGanttProxy_var(childSystem), timeType, path);
      TEVITimedActivity_var childActivity(childSystem);
      if (childActivity == nullptr) continue;
      const double childEnd = ReadViewEnd(childActivity, timeType);
      if (childEnd > greatestEnd) greatestEnd = childEnd;
    }
    // The latest end serves as a duration because the systems were shifted to zero beforehand:
    // child ends of 30 and 45 give 45.
    WriteViewDuration(activity, timeType, greatestEnd);
  }
}

}  // namespace

void ShiftSystemsToZero(const TEVIPPRPlanningGanttProxy_var& row,
                        const TEVITimedActivityTimeType& timeType) {
  DescentPath path;
  ShiftSystemsOnPath(row, timeType, path);
}

void SetSystemEndsFromChildren(const TEVIPPRPlanningGanttProxy_var& row,
                               const TEVITimedActivityTimeType& timeType) {
  DescentPath path;
  SetSystemEndsOnPath(row, timeType, path);
}
