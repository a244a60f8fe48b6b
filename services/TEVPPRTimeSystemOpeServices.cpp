// Placeholder bodies; replaced by the implementation of this part.
#include "TEVPPRTimeSystemOpeServices.h"

TEVPPR_DEFINE_META_CLASS(TEVPPRTimeSystemOpeServices)
TEVPPRTimeSystemOpeServices::TEVPPRTimeSystemOpeServices() = default;
TEVPPRTimeSystemOpeServices::~TEVPPRTimeSystemOpeServices() = default;
TEVPPRTimeSystemOpeServices::TEVPPRTimeSystemOpeServices(const TEVPPRTimeSystemOpeServices& o) : ZORBaseUnknown(o) {}
TEVPPRTimeSystemOpeServices& TEVPPRTimeSystemOpeServices::operator=(const TEVPPRTimeSystemOpeServices& o) { ZORBaseUnknown::operator=(o); return *this; }
void TEVPPRTimeSystemOpeServices::GetSystemLeaf(const ZORIPLMNavOccurrence_var&, ZORListValZORIPLMNavOccurrence_var&) {}
void TEVPPRTimeSystemOpeServices::GetAllOperations(const ZORIPLMNavOccurrence_var&, ZORListValZORIPLMNavOccurrence_var&) {}
int TEVPPRTimeSystemOpeServices::IsALeafSystem(const ZORIPLMNavOccurrence_var&) { return 0; }
HRESULT TEVPPRTimeSystemOpeServices::GetAllFatherSystem(const ZORListValZORIPLMNavOccurrence_var&, ZORListValZORIPLMNavOccurrence_var&) { return S_OK; }
void TEVPPRTimeSystemOpeServices::GetAllFatherSystem(const ZORIPLMNavOccurrence_var&, ZORHashObject&) {}
HRESULT TEVPPRTimeSystemOpeServices::FindMaterialFlowSystemsTo(const ZORIPLMNavOccurrence_var&, const ZORListValZORIPLMNavOccurrence_var&, ZORListValZORIPLMNavOccurrence_var&) { return E_NOTIMPL; }
