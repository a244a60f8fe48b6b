// Placeholder bodies; replaced by the implementation of this part.
#include "TEVPPRPlanningSolverViewServices.h"

TEVPPR_DEFINE_META_CLASS(TEVPPRPlanningSolverViewServices)
unsigned char TEVPPRPlanningSolverViewServices::_bIsCalculatedTime = 0;
TEVPPRPlanningSolverViewServices::TEVPPRPlanningSolverViewServices() = default;
TEVPPRPlanningSolverViewServices::~TEVPPRPlanningSolverViewServices() = default;
TEVPPRPlanningSolverViewServices::TEVPPRPlanningSolverViewServices(const TEVPPRPlanningSolverViewServices& o) : ZORBaseUnknown(o) {}
TEVPPRPlanningSolverViewServices& TEVPPRPlanningSolverViewServices::operator=(const TEVPPRPlanningSolverViewServices& o) { ZORBaseUnknown::operator=(o); return *this; }
HRESULT TEVPPRPlanningSolverViewServices::SolveView(const TEVIPPRPlanningGanttProxy_var&, const PPRPlanningSolveView&, const TEVITimedActivityTimeType&, ZORUnicodeString&) { return E_NOTIMPL; }
HRESULT TEVPPRPlanningSolverViewServices::SolveView(const TEVIPPRPlanningGanttProxied_var&, const TEVPPRPlanningGanttProxyType&, const PPRPlanningSolveView&, const TEVITimedActivityTimeType&, ZORUnicodeString&) { return E_NOTIMPL; }
HRESULT TEVPPRPlanningSolverViewServices::PostTreatmentForTracks(TEVITimedActivity_var&, const TEVITimedActivityTimeType&) { return E_NOTIMPL; }
HRESULT TEVPPRPlanningSolverViewServices::SequenceChildOpeConfigPremise(const ZORBaseUnknown_var&, TEVModelCustomizedTimeSolver*&) { return E_NOTIMPL; }
unsigned char TEVPPRPlanningSolverViewServices::IsCalculatedTimeType() { return _bIsCalculatedTime; }
void TEVPPRPlanningSolverViewServices::SetCalculatedTimeType(unsigned char& v) { _bIsCalculatedTime = v; }
HRESULT TEVPPRPlanningSolverViewServices::SolveHappyPath(const ZORBaseUnknown_var&, const TEVITimedActivityTimeType&, ZORUnicodeString&) { return E_NOTIMPL; }
HRESULT TEVPPRPlanningSolverViewServices::CreateSolversFromHappyPathModel(TEVITimedActivity_var&, TEVModelCustomizedTimeSolver*&, const TEVITimedActivityTimeType&) { return E_NOTIMPL; }
HRESULT TEVPPRPlanningSolverViewServices::SolveViewConfig(const TEVIPLMLmOccurrence_var&, const TEVITimedActivityTimeType&, const ZORListValZORBaseUnknown_var&, ZORHashObject&, const unsigned char&) { return E_NOTIMPL; }
HRESULT TEVPPRPlanningSolverViewServices::SolveViewConfig(const TEVIPLMLmOccurrence_var&, const TEVITimedActivityTimeType&, const ZORListValZORBaseUnknown_var&, ZORHashObject&, const unsigned char&, ZORUnicodeString&) { return E_NOTIMPL; }
