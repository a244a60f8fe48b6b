// Happy-path and configuration solving: the bodies behind the exported
// SolveHappyPath, CreateSolversFromHappyPathModel and SolveViewConfig.
#pragma once

#include "TEVIPLMLmOccurrence.h"
#include "TEVITimedActivity.h"
#include "TEVModelCustomizedTimeSolver.h"
#include "ZORHashObject.h"
#include "ZORUnicodeString.h"

HRESULT RunHappyPathSolve(const ZORBaseUnknown_var& root, const TEVITimedActivityTimeType& timeType,
                          ZORUnicodeString& errorMessage);

HRESULT BuildHappyPathModel(TEVITimedActivity_var& rootActivity,
                            TEVModelCustomizedTimeSolver*& solver,
                            const TEVITimedActivityTimeType& timeType);

HRESULT RunConfigurationSolve(const TEVIPLMLmOccurrence_var& root,
                              const TEVITimedActivityTimeType& timeType,
                              const ZORListValZORBaseUnknown_var& configurations,
                              ZORHashObject& results, const unsigned char& sequence,
                              ZORUnicodeString& errorMessage);
