// Placeholder bodies; replaced by the implementation of this part.
#include "TEVPPRSystemZeroSolveView.h"

TEVPPR_DEFINE_META_CLASS(TEVPPRSystemZeroSolveView)
TEVPPRSystemZeroSolveView::TEVPPRSystemZeroSolveView() = default;
TEVPPRSystemZeroSolveView::~TEVPPRSystemZeroSolveView() { if (Solver) { Solver->Release(); Solver = nullptr; } }
HRESULT TEVPPRSystemZeroSolveView::BuildModel(const TEVIPPRPlanningGanttProxy_var&, const TEVITimedActivityTimeType&) { return E_NOTIMPL; }
HRESULT TEVPPRSystemZeroSolveView::SolveModel(const TEVIPPRPlanningGanttProxy_var&, const TEVITimedActivityTimeType&, ZORUnicodeString&) { return E_NOTIMPL; }
HRESULT TEVPPRSystemZeroSolveView::PostTreatment(const TEVIPPRPlanningGanttProxy_var&, const TEVITimedActivityTimeType&) { return E_NOTIMPL; }
