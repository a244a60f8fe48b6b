/*
 * Exports a solved plan as a TaskJuggler project and, on request, a chart. Mode and start date are
 * checked before the solve, so bad arguments throw before anything is written. The project is
 * built from the root's proxy rows after RunSolve, while the chart is drawn from the solve report.
 */
#include "TjpCommand.h"

#include "Commands.h"
#include "Formats.h"
#include "Output.h"
#include "PlantModel.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVIPPRPlanningGanttProxy.h"
#include "TjpPlan.h"

namespace pprsolve {

int RunTjpExport(const ppr_host::PlantModel& model, const std::string& modelPath,
                 const std::string& mode, int timeType, int proxyType, const std::string& start,
                 const std::string& svgPath, std::ostream& out, std::ostream& err) {
  if (mode != "classic") {
    throw CommandError("--format tjp writes the classic view; the " + mode +
                       " view moves rows after the solve and has no TaskJuggler form");
  }
  if (!IsValidTjpStart(start)) {
    throw CommandError(
        "--start \"" + start +
        "\" is not a date (YYYY-MM-DD or YYYY-MM-DD-HH:MM, minutes a multiple of 5)");
  }
  const SolveReport report = RunSolve(model, mode, timeType, proxyType);
  TEVIPPRPlanningGanttProxied_var root(model.Root());
  TEVIPPRPlanningGanttProxy_var rootRow = root->GetGanttProxy(proxyType, nullptr);
  const SolvedPlan plan = ReadSolvedPlan(model, rootRow, timeType);

  TjpOptions options;
  options.start = start;
  // Without a slash, find_last_of gives npos, and adding 1 wraps to 0, which keeps the whole path.
  options.source = modelPath.substr(modelPath.find_last_of('/') + 1);
  const std::vector<std::string> warnings = WriteTjpProject(out, plan, options);
  // Sends the project out before warnings go to the other stream.
  out.flush();
  for (const std::string& warning : warnings) err << "pprsolve: warning: " << warning << "\n";
  if (!svgPath.empty()) {
    const std::string failure = WriteFileWhole(svgPath, RenderGanttSvg(report));
    if (!failure.empty())
      throw CommandError("cannot write the chart to " + svgPath + ": " + failure);
  }
  // A failed solve still writes its output; only the exit code tells.
  return SolveFailed(report.result, report.message) ? 1 : 0;
}

}  // namespace pprsolve
