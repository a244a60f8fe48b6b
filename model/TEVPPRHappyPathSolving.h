// Happy-path and configuration solving: the bodies behind the exported
// SolveHappyPath, CreateSolversFromHappyPathModel and SolveViewConfig.
#pragma once

#include "TEVIPLMLmOccurrence.h"
#include "TEVITimedActivity.h"
#include "TEVModelCustomizedTimeSolver.h"
#include "ZORHashObject.h"
#include "ZORUnicodeString.h"

namespace pprsolve_detail {
// Solves the happy path of `root` (an occurrence, or a Gantt row standing for
// one) on its own and writes each happy-path activity's solved start and
// duration in the time set of `timeType`; `errorMessage` receives the
// engine's message. E_INVALIDARG when `root` is null, yields no occurrence or
// is not a timed activity; E_FAIL, and nothing written, when the solve
// fails; otherwise the result of the model build.
[[nodiscard]] HRESULT RunHappyPathSolve(const ZORBaseUnknown_var& root,
                                        const TEVITimedActivityTimeType& timeType,
                                        ZORUnicodeString& errorMessage);

// Adds the happy-path children of `rootActivity` (GetChildActivities) to
// `solver`, and below each added child that is expandable its own, and so
// on. E_INVALIDARG for a null activity; S_OK, doing nothing, for a null
// solver; otherwise the result of the last AddChild at the top level (S_OK
// when none was made). A child that cannot be added stays out with its
// subtree.
[[nodiscard]] HRESULT BuildHappyPathModel(TEVITimedActivity_var& rootActivity,
                                          TEVModelCustomizedTimeSolver*& solver,
                                          const TEVITimedActivityTimeType& timeType);

// Solves the happy path of `root` once per configuration (a null one: all
// effective), giving the activities that are not effective zero duration,
// and appends one start/end pair per configuration to the record of every
// happy-path activity in `results` (see RecordSolvedTimes). Every
// configuration is solved on the model as built: durations changed for one
// are given back before the next. With `sequence` set, the children of
// composite operations below `root` are sequenced first. The leaves keep
// the times of the last configuration. A configuration whose solve fails
// writes nothing and appends an unsolved pair (TEVPPRPlanningSolverViewInfo)
// to every record. E_INVALIDARG for a null root; E_FAIL when the solve of
// any configuration failed; otherwise the result of the model build.
[[nodiscard]] HRESULT RunConfigurationSolve(const TEVIPLMLmOccurrence_var& root,
                                            const TEVITimedActivityTimeType& timeType,
                                            const ZORListValZORBaseUnknown_var& configurations,
                                            ZORHashObject& results, const unsigned char& sequence,
                                            ZORUnicodeString& errorMessage);
}  // namespace pprsolve_detail
