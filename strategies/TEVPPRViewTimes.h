// Times of a row in the time set of the view's time type.
//
// The engine solves the time set of the time type it is given (5 and 12 the
// type-5 set, 7 and 14 the type-7 set, every other type the plain set), so
// the views that read back solved times and write derived ones (system
// intervals, product flow, system zero, wrap) use that same set. Reading
// another set would see rows that this solve never timed.
#pragma once

#include "TEVITimedActivity.h"

namespace pprsolve_detail {
// Start of `activity` in the time set of `timeType`; 0.0 for a null handle.
double ReadViewStart(const TEVITimedActivity_var& activity,
                     const TEVITimedActivityTimeType& timeType);

// End of `activity` in the time set of `timeType`; 0.0 for a null handle.
double ReadViewEnd(const TEVITimedActivity_var& activity,
                   const TEVITimedActivityTimeType& timeType);

// Writes the start in the time set of `timeType`, keeping the duration
// (WriteStartTime for the plain set). Nothing for a null handle.
void WriteViewStart(const TEVITimedActivity_var& activity,
                    const TEVITimedActivityTimeType& timeType, double start);

// Writes the duration in the time set of `timeType`, keeping the start
// (WriteDuration for the plain set). Nothing for a null handle.
void WriteViewDuration(const TEVITimedActivity_var& activity,
                       const TEVITimedActivityTimeType& timeType, double duration);
}  // namespace pprsolve_detail
