// Placeholder bodies; replaced by the implementation of this part.
#include "TEVPPRClassicSolveView.h"

TEVPPR_DEFINE_META_CLASS(TEVPPRClassicSolveView)
TEVPPRClassicSolveView::TEVPPRClassicSolveView() = default;
TEVPPRClassicSolveView::~TEVPPRClassicSolveView() { if (Solver) { Solver->Release(); Solver = nullptr; } }
HRESULT TEVPPRClassicSolveView::BuildModel(const TEVIPPRPlanningGanttProxy_var&, const TEVITimedActivityTimeType&) { return E_NOTIMPL; }
HRESULT TEVPPRClassicSolveView::SolveModel(const TEVIPPRPlanningGanttProxy_var&, const TEVITimedActivityTimeType&, ZORUnicodeString&) { return E_NOTIMPL; }
HRESULT TEVPPRClassicSolveView::PostTreatment(const TEVIPPRPlanningGanttProxy_var&, const TEVITimedActivityTimeType&) { return E_NOTIMPL; }
