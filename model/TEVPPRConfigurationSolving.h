// Configuration solving: the happy path of a process solved once per
// product configuration, each configuration's times appended to the solve
// records of the activities (the body of SolveViewConfig is
// RunConfigurationSolve, declared with the happy-path solve).
#pragma once

#include "TEVITimedActivity.h"
#include "TEVModelCustomizedTimeSolver.h"
#include "ZORHashObject.h"
#include "ZORIPLMNavOccurrence.h"

namespace pprsolve_detail {
// The stored duration of `activity` in the time set of `timeType`
// (GetDuration, GetDurationType5 for 5 and 12, GetDurationType7 for 7 and
// 14); 0.0 for a time type outside 1 to 14 or a null activity.
double ReadStoredDuration(const TEVITimedActivity_var& activity,
                          const TEVITimedActivityTimeType& timeType);
}  // namespace pprsolve_detail

// The solver durations that configurations change, each saved before its
// first change, so that every configuration is solved on the model as it
// was built and its records never depend on the configurations before it.
class TEVPPRSavedDurations {
 public:
  explicit TEVPPRSavedDurations(const TEVITimedActivityTimeType& timeType);

  // Saves `duration` for `activity` unless the activity is saved already.
  // Null activities are passed over.
  void Save(const TEVITimedActivity_var& activity, double duration);
  // Saves the stored duration of `activity` in the time set, unless saved.
  void Save(const TEVITimedActivity_var& activity);
  // Gives every saved duration back to the solver, in the order saved.
  void GiveBack(TEVModelCustomizedTimeSolver* solver) const;

 private:
  TEVITimedActivityTimeType timeType_;
  ZORListValZORBaseUnknown_var activities_;
  ZORRawColldouble durations_;
  ZORHashObject saved_;
};

// Gives zero duration in `solver` to the happy-path occurrences of the
// subtree of `occurrence` that are not effective in `configuration`: such
// an occurrence and its leaves (below it, nothing else is examined). The top
// occurrence (no father) and every occurrence under a null configuration
// are effective. Every duration is saved in `saved` before it is changed.
// Nothing happens for a null occurrence or solver; an occurrence whose
// effectivity the host cannot answer with one value is left unchanged
// with its subtree.
void ApplyConfigurationToSolver(const ZORIPLMNavOccurrence_var& occurrence,
                                const ZORBaseUnknown_var& configuration,
                                TEVModelCustomizedTimeSolver* solver, TEVPPRSavedDurations& saved);

// Appends to the record of each timed activity of `items` (key: identity;
// value: a TEVPPRPlanningSolverViewInfo, made on first use and owned by the
// table's owner) its current start and end in the time set of `timeType`,
// or (0, 0) for a time type outside 1 to 14. S_OK.
[[nodiscard]] HRESULT RecordSolvedTimes(const TEVITimedActivityTimeType& timeType,
                                        const ZORListValZORBaseUnknown_var& items,
                                        ZORHashObject& results);

namespace pprsolve_detail {
// Appends to the same records the pair of a configuration whose solve
// failed: a quiet NaN for both start and end, as no solved time is.
void RecordUnsolvedConfiguration(const ZORListValZORBaseUnknown_var& items, ZORHashObject& results);
}  // namespace pprsolve_detail
