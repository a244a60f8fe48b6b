#include "MspdiCommand.h"

#include "Commands.h"
#include "Formats.h"
#include "MspdiFormat.h"
#include "Output.h"
#include "OutputFile.h"
#include "PlantModel.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVIPPRPlanningGanttProxy.h"
#include "TjpFormat.h"
#include "TjpPlan.h"

namespace pprsolve {

namespace {

// --svg: the chart of the view, also of a failed solve. Throws CommandError.
void WriteChart(const std::string& svgPath, const SolveReport& report) {
  if (svgPath.empty()) return;
  const std::string failure = WriteFileWhole(svgPath, RenderGanttSvg(report));
  if (!failure.empty())
    throw CommandError("cannot write the chart to " + PrintableText(svgPath) + ": " + failure);
}

}  // namespace

int RunMspdiExport(const ppr_host::PlantModel& model, const std::string& mode, int timeType,
                   int proxyType, const std::string& start, const std::string& svgPath,
                   std::ostream& out, std::ostream& err) {
  if (mode != "classic") {
    throw CommandError("--format mspdi writes the classic view; the " + mode +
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
  // A failed solve has no times to export: only its reason is written.
  if (SolveFailed(report.result, report.message)) {
    err << "pprsolve: not solved, no MS Project file written: "
        << (report.message.empty() ? "the solve failed" : PrintableLines(report.message)) << "\n";
    WriteChart(svgPath, report);
    return 1;
  }
  TEVIPPRPlanningGanttProxied_var root(model.Root());
  TEVIPPRPlanningGanttProxy_var rootRow = root->GetGanttProxy(proxyType, nullptr);
  const SolvedPlan plan = ReadSolvedPlan(model, rootRow, timeType);

  MspdiOptions options;
  options.start = start;
  options.timeUnit = model.TimeUnit();
  options.configuration = model.SelectedConfiguration();
  const std::string problem = MspdiRangeProblem(plan, options);
  if (!problem.empty()) throw CommandError("--format mspdi: " + problem);
  const std::vector<std::string> warnings = WriteMspdiProject(out, plan, options);
  out.flush();
  for (const std::string& warning : warnings) err << "pprsolve: warning: " << warning << "\n";
  WriteChart(svgPath, report);
  return 0;
}

}  // namespace pprsolve
