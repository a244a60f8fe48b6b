// Placeholder bodies; replaced by the implementation of this part.
#include "TEVPPRSystemIntervals.h"

HRESULT ComputeSystemIntervals(const ZORIPLMNavOccurrence_var&, const TEVITimedActivityTimeType&, const int&, ZORListValZORIPLMNavOccurrence_var&, ZORListValZORMathInterval&) { return E_NOTIMPL; }
HRESULT AddChildSystems(TEVModelCustomizedTimeSolver*, const TEVITimedActivity_var&, const int&, ZORListValZORBaseUnknown_var&) { return E_NOTIMPL; }
HRESULT TreatSystemLinks(const ZORIPLMNavOccurrence_var&, const int&) { return E_NOTIMPL; }
void CollectSystemOccurrences(const ZORIPLMNavOccurrence_var&, ZORListValZORIPLMNavOccurrence_var&) {}
