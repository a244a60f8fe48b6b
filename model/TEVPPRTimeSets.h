// The time sets of a timed activity (plain, type 5, type 7) and the tables
// that pick one for a time type. The operations that read and write times
// do not agree on one table, so each table has its own name; a caller
// picks the one its operation prescribes.
#pragma once

#include "TEVITimedActivity.h"

enum class TimeSet { Plain, Type5, Type7 };

// The set the engine solves for `timeType`, which the views read back and
// configuration solving records: 5 and 12 the type-5 set, 7 and 14 the
// type-7 set, every other type the plain set.
inline TimeSet SolvedTimeSet(const TEVITimedActivityTimeType& timeType) {
  if (timeType == 5 || timeType == 12) return TimeSet::Type5;
  if (timeType == 7 || timeType == 14) return TimeSet::Type7;
  return TimeSet::Plain;
}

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
