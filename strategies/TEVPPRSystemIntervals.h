// System intervals and system links, shared by the product-flow and the
// system-zero views.
#pragma once

#include "TEVITimedActivity.h"
#include "TEVModelCustomizedTimeSolver.h"
#include "ZORIPLMNavOccurrence.h"
#include "ZORListValZORMathInterval.h"

HRESULT ComputeSystemIntervals(const ZORIPLMNavOccurrence_var& rootOccurrence,
                               const TEVITimedActivityTimeType& timeType, const int& proxyType,
                               ZORListValZORIPLMNavOccurrence_var& systems,
                               ZORListValZORMathInterval& intervals);

HRESULT AddChildSystems(TEVModelCustomizedTimeSolver* solver,
                        const TEVITimedActivity_var& parentActivity, const int& proxyType,
                        ZORListValZORBaseUnknown_var& systemActivities);

HRESULT TreatSystemLinks(const ZORIPLMNavOccurrence_var& rootOccurrence, const int& proxyType);

void CollectSystemOccurrences(const ZORIPLMNavOccurrence_var& occurrence,
                              ZORListValZORIPLMNavOccurrence_var& systems);
