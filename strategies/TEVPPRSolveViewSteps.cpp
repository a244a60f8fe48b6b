// Placeholder bodies; replaced by the implementation of this part.
#include "TEVPPRSolveViewSteps.h"

HRESULT ResetWrapObjects(const ZORBaseUnknown_var&) { return E_NOTIMPL; }
void CollectDescendantActivities(const TEVITimedActivity_var&, ZORListValZORBaseUnknown_var&) {}
