// TEVITimedActivity: an object that the time-solver engine times.
//
// Implemented by the host's Gantt rows, occurrences and path items. Three
// time sets exist: the plain set, the set of time type 5 and the set of time
// type 7. `GetDuration*` give the stored (planned) duration of a set and are
// never changed by the writers; the start and duration writers set the
// solved times that the start and end readers give. The `int` argument of
// the readers and writers is a flag that the reference host ignores.
#pragma once

#include "ZORHandle.h"
#include "ZORList.h"
#include "ZORUnicodeString.h"

// Which of the engine's time sets is solved: 5 and 12 the type-5 set, 7 and
// 14 the type-7 set, every other value the plain set (SolvedTimeSet).
typedef int TEVITimedActivityTimeType;

// The three sets of times an activity stores.
enum class TimeSet { Plain, Type5, Type7 };

// The set the engine solves for `timeType`, which the views read back and
// configuration solving records: 5 and 12 the type-5 set, 7 and 14 the
// type-7 set, every other type the plain set. The one table of it: the
// engine, the library and the tool all ask here.
inline TimeSet SolvedTimeSet(const TEVITimedActivityTimeType& timeType) {
  if (timeType == 5 || timeType == 12) return TimeSet::Type5;
  if (timeType == 7 || timeType == 14) return TimeSet::Type7;
  return TimeSet::Plain;
}

// {5B1C6F40-2A7E-4C1B-9E51-0A1D2C3B4E01}
inline const IID IID_TEVITimedActivity = {
    0x5B1C6F40, 0x2A7E, 0x4C1B, {0x9E, 0x51, 0x0A, 0x1D, 0x2C, 0x3B, 0x4E, 0x01}};

class PPR_API TEVITimedActivity : public virtual ZORBaseUnknown {
 public:
  // The identifier that handles query for this interface.
  static const IID& InterfaceId() { return IID_TEVITimedActivity; }

  // The earliest start the engine gives this activity (0 when never set).
  [[nodiscard]] virtual HRESULT SetStartOffset(const double& offset) = 0;
  // The offset last given to SetStartOffset (0 when never set). The engine
  // reads it at every solve; an implementation that keeps offsets overrides
  // it (the default knows of none).
  virtual double GetStartOffset() { return 0.0; }

  // The stored (planned) duration in the plain set, the type-5 set and the
  // type-7 set.
  virtual double GetDuration() = 0;
  virtual double GetDurationType5() = 0;
  virtual double GetDurationType7() = 0;

  // The plain set: the solved start, the writers of start and duration
  // (Write... and Set... alike), and the end (start plus duration).
  virtual double GetStartTime(int flag) = 0;
  virtual double GetStartTimeByFlag(int flag) = 0;
  [[nodiscard]] virtual HRESULT WriteStartTime(double start, int flag) = 0;
  [[nodiscard]] virtual HRESULT SetStartTime(double start, int flag) = 0;
  [[nodiscard]] virtual HRESULT WriteDuration(double duration, int flag) = 0;
  [[nodiscard]] virtual HRESULT SetDuration(double duration, int flag) = 0;
  virtual double GetEndTime(int flag) = 0;
  virtual double GetEndTimeByFlag(int flag) = 0;

  // The same readers and writers in the type-5 set.
  virtual double GetStartTimeType5(int flag) = 0;
  virtual double GetStartTimeType5ByFlag(int flag) = 0;
  [[nodiscard]] virtual HRESULT SetStartTimeType5(double start, int flag) = 0;
  [[nodiscard]] virtual HRESULT SetDurationType5(double duration, int flag) = 0;
  virtual double GetEndTimeType5(int flag) = 0;
  virtual double GetEndTimeType5ByFlag(int flag) = 0;

  // The same readers and writers in the type-7 set.
  virtual double GetStartTimeType7ByFlag(int flag) = 0;
  [[nodiscard]] virtual HRESULT SetStartTimeType7(double start, int flag) = 0;
  [[nodiscard]] virtual HRESULT SetDurationType7(double duration, int flag) = 0;
  virtual double GetEndTimeType7ByFlag(int flag) = 0;

  // The children the engine models (stored subtree), every child, and the
  // child rows in display order.
  virtual ZORListValZORBaseUnknown_var GetChildActivities() = 0;
  virtual ZORListValZORBaseUnknown_var GetAllChildren() = 0;
  virtual ZORListValZORBaseUnknown_var GetChildren() = 0;

  // The activity's Gantt row, or null.
  virtual ZORBaseUnknown_var GetActivityProxy() = 0;
  // Whether the happy-path walk descends into the children.
  virtual unsigned char IsExpandable() = 0;
  // Writes the end in the plain set, keeping the start (the duration
  // follows).
  [[nodiscard]] virtual HRESULT WriteEndTime(double end, int flag) = 0;

  // The name used in the engine's messages.
  virtual ZORUnicodeString GetName() = 0;

 protected:
  ~TEVITimedActivity() override = default;
};

// The smart handle of TEVITimedActivity.
typedef ZORHandle<TEVITimedActivity> TEVITimedActivity_var;

// The stored (planned) duration `activity` holds in the time set `set`.
inline double StoredDurationIn(TEVITimedActivity& activity, TimeSet set) {
  switch (set) {
    case TimeSet::Type5:
      return activity.GetDurationType5();
    case TimeSet::Type7:
      return activity.GetDurationType7();
    case TimeSet::Plain:
      break;
  }
  return activity.GetDuration();
}
