/*
 * Solves the classic view and writes the solved plan as an MS Project file. The mode and the start
 * date are checked first, so a bad option is refused before any solving. The plan is then read
 * from the solved root row, checked against the range the format can hold, and written. The solve
 * report goes on to the shared final step, which gives the exit status.
 */
#include "commands/MspdiCommand.h"

#include "PlantModel.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVIPPRPlanningGanttProxy.h"
#include "charts/GanttChart.h"
#include "commands/CommandError.h"
#include "commands/CommandOutput.h"
#include "commands/ViewSolves.h"
#include "formats/MspdiFormat.h"
#include "formats/TjpFormat.h"
#include "read/SolveReport.h"
#include "read/TjpPlan.h"
#include "support/Output.h"
#include "support/OutputFile.h"
#include "support/Text.h"

namespace pprsolve {

int RunMspdiExport(const ppr_host::PlantModel& model, ViewMode mode, int timeType, int proxyType,
                   const std::string& start, const std::string& svgPath, std::ostream& out,
                   std::ostream& err) {
  if (mode != ViewMode::kClassic) {
    throw CommandError(std::string("--format mspdi writes the classic view; the ") +
                       ModeName(mode) +
                       " view moves rows after the solve, which no link of MS Project says");
  }
  // The same start as the TaskJuggler export takes, so that both plans of
  // one model can start together.
  if (!IsValidTjpStart(start)) {
    throw CommandError(
        "--start \"" + start +
        "\" is not a date (YYYY-MM-DD or YYYY-MM-DD-HH:MM, minutes a multiple of 5)");
  }
  const SolveReport report = RunSolve(model, mode, timeType, proxyType);
  TEVIPPRPlanningGanttProxied_var root(model.Root());
  // Must follow the solve, whose times the plan is read from. RunSolve has already thrown if the
  // root has no row of this proxy type, so the row is not tested again.
  TEVIPPRPlanningGanttProxy_var rootRow = root->GetGanttProxy(proxyType, nullptr);
  const SolvedPlan plan = ReadSolvedPlan(model, rootRow, timeType);

  MspdiOptions options;
  options.start = start;
  options.timeUnit = model.TimeUnit();
  options.configuration = model.SelectedConfiguration();
  // Checked before the writer is called, so a plan that is refused leaves nothing in `out`.
  const std::string problem = MspdiRangeProblem(plan, options);
  if (!problem.empty()) throw CommandError("--format mspdi: " + problem);
  const std::vector<std::string> warnings = WriteMspdiProject(out, plan, options);
  return FinishPlanExport(report, warnings, svgPath, out, err);
}

}  // namespace pprsolve
