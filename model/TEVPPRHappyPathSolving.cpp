// Placeholder bodies; replaced by the implementation of this part.
#include "TEVPPRHappyPathSolving.h"

HRESULT RunHappyPathSolve(const ZORBaseUnknown_var&, const TEVITimedActivityTimeType&, ZORUnicodeString&) { return E_NOTIMPL; }
HRESULT BuildHappyPathModel(TEVITimedActivity_var&, TEVModelCustomizedTimeSolver*&, const TEVITimedActivityTimeType&) { return E_NOTIMPL; }
HRESULT RunConfigurationSolve(const TEVIPLMLmOccurrence_var&, const TEVITimedActivityTimeType&, const ZORListValZORBaseUnknown_var&, ZORHashObject&, const unsigned char&, ZORUnicodeString&) { return E_NOTIMPL; }
