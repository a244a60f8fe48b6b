// The C names of the plugin module that the load test opens: the library's
// view solve and the name that the library's service class gives, which the
// program finds with dlsym.
#include "PPRExport.h"
#include "TEVPPRPlanningSolverViewServices.h"

extern "C" PPR_API HRESULT ppr_plugin_solve_view(ZORBaseUnknown* rootRow, int mode, int timeType,
                                                 ZORUnicodeString* message) {
  if (message == nullptr) return E_INVALIDARG;
  const TEVIPPRPlanningGanttProxy_var row(rootRow);
  const auto viewMode = static_cast<TEVPPRPlanningSolverViewServices::PPRPlanningSolveView>(mode);
  const TEVITimedActivityTimeType type = timeType;
  return TEVPPRPlanningSolverViewServices::SolveView(row, viewMode, type, *message);
}

extern "C" PPR_API const char* ppr_plugin_class_name() {
  return TEVPPRPlanningSolverViewServices::ClassName();
}
