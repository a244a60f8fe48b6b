/*
 * Walks the drifted objects, reads the span of each one's own row once and measures the object's
 * segment rows against it with ClassifySegment. The row and parent lists are parallel, so the
 * parent at a position belongs to the row at that position. What cannot be compared is passed
 * over, and the walk goes on with the next row or object.
 */
#include "strategies/product_flow/TEVPPRSegmentKinds.h"

#include "TEVIPPRPlanningGanttDriftingObject.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "ZORIgnoreResult.h"
#include "strategies/TEVPPRViewTimes.h"

using namespace pprsolve_detail;

namespace pprsolve_detail {
// For an object from 10 to 50, a segment 10 to 30 is a head, 30 to 40 a middle and 40 to 50 a
// tail. There is no tolerance: the smallest difference counts as a cut.
int ClassifySegment(double objectStart, double objectEnd, double segmentStart, double segmentEnd) {
  const bool cutAtStart = segmentStart > objectStart;
  const bool cutAtEnd = objectEnd > segmentEnd;
  if (cutAtStart) return cutAtEnd ? TEVPPRSegmentMiddle : TEVPPRSegmentTail;
  return cutAtEnd ? TEVPPRSegmentHead : TEVPPRSegmentWhole;
}
}  // namespace pprsolve_detail

void ClassifySegments(const int& proxyType, const TEVITimedActivityTimeType& timeType,
                      ZORHashObject& driftedSet) {
  void* key = nullptr;
  void* value = nullptr;
  // The table itself keeps the position of the walk, so nothing called in the loop may restart it.
  driftedSet.Begin();
  while (driftedSet.Next(key, value)) {
    TEVIPPRPlanningGanttProxied_var object(static_cast<ZORBaseUnknown*>(key));
    if (object == nullptr) continue;
    ZORListValZORBaseUnknown_var rows;
    ZORListValZORBaseUnknown_var parents;
    // A failed read leaves the preset output, which the code below takes as none.
    IgnoreResult(object->GetGanttProxies(proxyType, rows, parents));
    if (rows.Size() != parents.Size()) continue;
    TEVIPPRPlanningGanttProxy_var ownRow = object->GetGanttProxy(proxyType, nullptr);
    if (ownRow == nullptr) continue;
    const double objectStart = ReadViewStart(TEVITimedActivity_var(ownRow), timeType);
    const double objectEnd = ReadViewEnd(TEVITimedActivity_var(ownRow), timeType);

    for (int position = 1; position <= rows.Size(); ++position) {
      if (TEVIPPRPlanningGanttProxy_var(parents[position]) == nullptr) continue;
      TEVIPPRPlanningGanttDriftingObject_var segment(rows[position]);
      if (segment == nullptr) continue;
      const double segmentStart = segment->GetStart();
      const double segmentEnd = segment->GetEnd();
      if (segmentStart < 0.0 || segmentEnd < 0.0 || segmentEnd < segmentStart) continue;
      // A row that refuses the write keeps its earlier value, a time it can still show.
      IgnoreResult(segment->SetSegmentKind(
          ClassifySegment(objectStart, objectEnd, segmentStart, segmentEnd)));
    }
  }
}
