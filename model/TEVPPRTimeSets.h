// The tables that pick a time set of a timed activity (plain, type 5,
// type 7) for a time type, beyond the solved set (SolvedTimeSet, in
// TEVITimedActivity.h). The operations that read and write times do not
// agree on one table, so each table has its own name; a caller picks the
// one its operation prescribes.
#pragma once

#include "TEVITimedActivity.h"

namespace pprsolve_detail {
// The set happy-path solving writes its solved times in: only 5 and 7 name
// their set; every other type (12 and 14 too) writes the plain set.
inline TimeSet HappyPathTimeSet(const TEVITimedActivityTimeType& timeType) {
  if (timeType == 5) return TimeSet::Type5;
  if (timeType == 7) return TimeSet::Type7;
  return TimeSet::Plain;
}

// The set the exported Gantt-row accessors read: only 5 reads the type-5
// set; every other type (12 included) reads the plain set.
inline TimeSet GanttRowTimeSet(const TEVITimedActivityTimeType& timeType) {
  return timeType == 5 ? TimeSet::Type5 : TimeSet::Plain;
}

// Whether `timeType` is one of the fourteen the engine knows.
inline bool IsKnownTimeType(const TEVITimedActivityTimeType& timeType) {
  return timeType >= 1 && timeType <= 14;
}

// The flag the by-flag readers take for `timeType`: 1 for the time types 1
// to 7, 0 for 8 to 14.
inline int ByFlagReadFlag(const TEVITimedActivityTimeType& timeType) {
  return timeType <= 7 ? 1 : 0;
}
}  // namespace pprsolve_detail
