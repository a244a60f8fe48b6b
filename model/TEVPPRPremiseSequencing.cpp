// Placeholder bodies; replaced by the implementation of this part.
#include "TEVPPRPremiseSequencing.h"

HRESULT SequencePremiseOperations(const ZORBaseUnknown_var&, TEVModelCustomizedTimeSolver*&, const unsigned char&) { return E_NOTIMPL; }
