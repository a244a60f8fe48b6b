#include "strategies/TEVPPRViewTimes.h"

#include "ZORIgnoreResult.h"
#include "model/TEVPPRTimeSets.h"

using namespace pprsolve_detail;

namespace pprsolve_detail {
double ReadViewStart(const TEVITimedActivity_var& activity,
                     const TEVITimedActivityTimeType& timeType) {
  // This 0.0 looks the same as a real start at zero, so a caller that must tell them apart has to
  // test for null itself.
  if (activity == nullptr) return 0.0;
  switch (SolvedTimeSet(timeType)) {
    case TimeSet::Type5:
      return activity->GetStartTimeType5(0);
    case TimeSet::Type7:
      return activity->GetStartTimeType7ByFlag(0);
    // Plain leaves the switch and uses the plain accessor after it, as would a value matching none
    // of the cases.
    case TimeSet::Plain:
      break;
  }
  return activity->GetStartTime(0);
}

double ReadViewEnd(const TEVITimedActivity_var& activity,
                   const TEVITimedActivityTimeType& timeType) {
  if (activity == nullptr) return 0.0;
  switch (SolvedTimeSet(timeType)) {
    case TimeSet::Type5:
      return activity->GetEndTimeType5(0);
    case TimeSet::Type7:
      // Ends are comparable only when read with one time type, as the search for the latest-ending
      // children does.
      return activity->GetEndTimeType7ByFlag(0);
    case TimeSet::Plain:
      break;
  }
  return activity->GetEndTime(0);
}

void WriteViewStart(const TEVITimedActivity_var& activity,
                    const TEVITimedActivityTimeType& timeType, double start) {
  if (activity == nullptr) return;
  switch (SolvedTimeSet(timeType)) {
    case TimeSet::Type5:
      // A row that refuses the write keeps its earlier value, a time it can still show.
      IgnoreResult(activity->SetStartTimeType5(start, 0));
      return;
    case TimeSet::Type7:
      // A row that refuses the write keeps its earlier value, a time it can still show.
      IgnoreResult(activity->SetStartTimeType7(start, 0));
      return;
    case TimeSet::Plain:
      break;
  }
  // A row that refuses the write keeps its earlier value, a time it can still show.
  IgnoreResult(activity->WriteStartTime(start, 0));
}

void WriteViewDuration(const TEVITimedActivity_var& activity,
                       const TEVITimedActivityTimeType& timeType, double duration) {
  if (activity == nullptr) return;
  switch (SolvedTimeSet(timeType)) {
    case TimeSet::Type5:
      // A row that refuses the write keeps its earlier value, a time it can still show.
      IgnoreResult(activity->SetDurationType5(duration, 0));
      return;
    case TimeSet::Type7:
      // A row that refuses the write keeps its earlier value, a time it can still show.
      IgnoreResult(activity->SetDurationType7(duration, 0));
      return;
    case TimeSet::Plain:
      break;
  }
  // A row that refuses the write keeps its earlier value, a time it can still show.
  IgnoreResult(activity->WriteDuration(duration, 0));
}
}  // namespace pprsolve_detail
