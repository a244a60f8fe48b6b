// Segment classification: every segment of a drifted object is told which
// part of the object's time span it shows, from an exact comparison of its
// start and end with those of the object's own row.
#pragma once

#include "TEVITimedActivity.h"
#include "ZORHashObject.h"

// The kinds given to SetSegmentKind.
enum TEVPPRSegmentKind {
  TEVPPRSegmentWhole = 0,   // starts with the object and ends with it
  TEVPPRSegmentHead = 1,    // starts with the object, cut before its end
  TEVPPRSegmentMiddle = 2,  // cut at both ends
  TEVPPRSegmentTail = 3     // cut after its start, ends with the object
};

namespace pprsolve_detail {
// The kind of a segment [segmentStart, segmentEnd] of an object that runs
// from objectStart to objectEnd.
int ClassifySegment(double objectStart, double objectEnd, double segmentStart, double segmentEnd);
}  // namespace pprsolve_detail

// Gives a kind to every placed segment (start and end not negative, end not
// before start) of every object of `driftedSet` (identity -> identity).
// Segments not wholly placed are left without a kind.
void ClassifySegments(const int& proxyType, const TEVITimedActivityTimeType& timeType,
                      ZORHashObject& driftedSet);
