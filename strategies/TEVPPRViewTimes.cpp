#include "strategies/TEVPPRViewTimes.h"

namespace {

enum class ViewTimeSet { Plain, Type5, Type7 };

// The set the engine solves for `timeType`.
ViewTimeSet TimeSetOf(const TEVITimedActivityTimeType& timeType) {
  if (timeType == 5 || timeType == 12) return ViewTimeSet::Type5;
  if (timeType == 7 || timeType == 14) return ViewTimeSet::Type7;
  return ViewTimeSet::Plain;
}

}  // namespace

double ReadViewStart(const TEVITimedActivity_var& activity,
                     const TEVITimedActivityTimeType& timeType) {
  if (activity == nullptr) return 0.0;
  switch (TimeSetOf(timeType)) {
    case ViewTimeSet::Type5:
      return activity->GetStartTimeType5(0);
    case ViewTimeSet::Type7:
      return activity->GetStartTimeType7ByFlag(0);
    case ViewTimeSet::Plain:
      break;
  }
  return activity->GetStartTime(0);
}

double ReadViewEnd(const TEVITimedActivity_var& activity,
                   const TEVITimedActivityTimeType& timeType) {
  if (activity == nullptr) return 0.0;
  switch (TimeSetOf(timeType)) {
    case ViewTimeSet::Type5:
      return activity->GetEndTimeType5(0);
    case ViewTimeSet::Type7:
      return activity->GetEndTimeType7ByFlag(0);
    case ViewTimeSet::Plain:
      break;
  }
  return activity->GetEndTime(0);
}

void WriteViewStart(const TEVITimedActivity_var& activity,
                    const TEVITimedActivityTimeType& timeType, double start) {
  if (activity == nullptr) return;
  switch (TimeSetOf(timeType)) {
    case ViewTimeSet::Type5:
      activity->SetStartTimeType5(start, 0);
      return;
    case ViewTimeSet::Type7:
      activity->SetStartTimeType7(start, 0);
      return;
    case ViewTimeSet::Plain:
      break;
  }
  activity->WriteStartTime(start, 0);
}

void WriteViewDuration(const TEVITimedActivity_var& activity,
                       const TEVITimedActivityTimeType& timeType, double duration) {
  if (activity == nullptr) return;
  switch (TimeSetOf(timeType)) {
    case ViewTimeSet::Type5:
      activity->SetDurationType5(duration, 0);
      return;
    case ViewTimeSet::Type7:
      activity->SetDurationType7(duration, 0);
      return;
    case ViewTimeSet::Plain:
      break;
  }
  activity->WriteDuration(duration, 0);
}
