// Placeholder bodies; replaced by the implementation of this part.
#include "TEVPPRTimeSystemOpeServices.h"

// Answers the drift-target calls without choosing a target. Stocking reports S_OK but adds nothing
// to the table, so a caller sees success with no new entries, while the others report E_NOTIMPL.
HRESULT TEVPPRTimeSystemOpeServices::StockDriftingTargetSystem(const ZORListValZORIPLMNavOccurrence_var&, ZORHashObject&, unsigned char) { return S_OK; }
// The byte is cleared although the call fails.
HRESULT TEVPPRTimeSystemOpeServices::GetDriftableValue(const ZORIPLMNavOccurrence_var&, unsigned char& d) { d = 0; return E_NOTIMPL; }
HRESULT TEVPPRTimeSystemOpeServices::GetDriftingTargetSystemBL(const ZORIPLMNavOccurrence_var&, const ZORListValZORIPLMNavOccurrence_var&, ZORListValZORIPLMNavOccurrence_var&) { return E_NOTIMPL; }
HRESULT TEVPPRTimeSystemOpeServices::TEVPPRDriftingSystemSelectorBL(const ZORIPLMNavOccurrence_var&, ZORListValZORIPLMNavOccurrence_var, ZORIPLMNavOccurrence_var&, int&, ZORUnicodeString&) { return E_NOTIMPL; }
