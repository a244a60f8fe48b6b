// Placeholder bodies; replaced by the implementation of this part.
#include "TEVPPRProductFlowCycleTimeSolveView.h"

TEVPPR_DEFINE_META_CLASS(TEVPPRProductFlowCycleTimeSolveView)
TEVPPRProductFlowCycleTimeSolveView::TEVPPRProductFlowCycleTimeSolveView() = default;
// The strategy owns its Solver reference and gives it up here. The null test covers a strategy
// that ends without a solver, and clearing the pointer after the release keeps later steps of the
// destruction from reaching a released object.
TEVPPRProductFlowCycleTimeSolveView::~TEVPPRProductFlowCycleTimeSolveView() { if (Solver) { Solver->Release(); Solver = nullptr; } }
HRESULT TEVPPRProductFlowCycleTimeSolveView::BuildModel(const TEVIPPRPlanningGanttProxy_var&, const TEVITimedActivityTimeType&) { return E_NOTIMPL; }
HRESULT TEVPPRProductFlowCycleTimeSolveView::SolveModel(const TEVIPPRPlanningGanttProxy_var&, const TEVITimedActivityTimeType&, ZORUnicodeString&) { return E_NOTIMPL; }
HRESULT TEVPPRProductFlowCycleTimeSolveView::ApplyIntervalStarts(const ZORListValZORIPLMNavOccurrence_var&, const ZORListValZORMathInterval&, const int&) { return E_NOTIMPL; }
