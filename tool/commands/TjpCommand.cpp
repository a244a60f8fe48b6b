#include "commands/TjpCommand.h"

#include <algorithm>
#include <cmath>

#include "PlantModel.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVIPPRPlanningGanttProxy.h"
#include "charts/GanttChart.h"
#include "commands/CommandOutput.h"
#include "commands/ViewSolves.h"
#include "read/SolveReport.h"
#include "read/TjpPlan.h"
#include "support/OutputFile.h"
#include "support/Text.h"

namespace pprsolve {

namespace {

// The longest plan the export writes, in hours of the plan: about 114
// years. TaskJuggler plans in minutes, and a longer horizon is no plan a
// scheduler can open; past it the times would also leave the range of the
// whole minutes the project file holds.
constexpr double kMaxTjpPlanHours = 1e6;

// Refuses a plan whose times, durations or lags, or whose durations and
// positive lags one after the other, pass kMaxTjpPlanHours, naming the row.
void CheckPlanFitsTaskJuggler(const SolvedPlan& plan, const std::string& timeUnit) {
  const double maxUnits = kMaxTjpPlanHours * 60.0 / TjpMinutesPerUnit(timeUnit);
  auto refuse = [&timeUnit](const std::string& what, double value) {
    throw CommandError("--format tjp: " + what + " is " + FormatShort(value) + ", past the " +
                       FormatShort(kMaxTjpPlanHours) +
                       " hours a TaskJuggler plan may span (one model time unit is one " +
                       TjpUnitName(timeUnit) + ")");
  };
  auto past = [maxUnits](double value) {
    return !std::isfinite(value) || std::fabs(value) > maxUnits;
  };
  auto rowOf = [&plan](size_t index) {
    const PlanTask& task = plan.tasks[index];
    return "row \"" + PrintableText(task.name) + "\" (" + PrintableText(task.object) + ")";
  };
  // Durations and lags first: they name the row that makes the plan long,
  // where the times would name the root that contains it.
  double total = 0.0;
  for (size_t index = 0; index < plan.tasks.size(); ++index) {
    const double duration = plan.tasks[index].ownDuration;
    if (past(duration)) refuse("the duration of " + rowOf(index), duration);
    total += std::max(0.0, duration);
  }
  for (const PlanLink& link : plan.links) {
    if (past(link.lag)) {
      refuse("the lag of a link into " + rowOf(static_cast<size_t>(link.to)), link.lag);
    }
    total += std::max(0.0, link.lag);
  }
  for (size_t index = 0; index < plan.tasks.size(); ++index) {
    for (double time : {plan.tasks[index].start, plan.tasks[index].end}) {
      if (past(time)) refuse("a time of " + rowOf(index), time);
    }
  }
  // Each cycle link is a lag of one cycle time.
  if (past(plan.cycleTime)) refuse("the cycle time", plan.cycleTime);
  for (const PlanLink& link : plan.links) {
    if (link.relation == LinkRelation::Cycle) total += std::max(0.0, plan.cycleTime);
  }
  if (total > maxUnits) refuse("the sum of the durations and lags", total);
}

}  // namespace

int RunTjpExport(const ppr_host::PlantModel& model, const std::string& modelPath, ViewMode mode,
                 int timeType, int proxyType, const std::string& start, const std::string& svgPath,
                 std::ostream& out, std::ostream& err) {
  if (mode != ViewMode::kClassic) {
    throw CommandError(std::string("--format tjp writes the classic view; the ") + ModeName(mode) +
                       " view moves rows after the solve and has no TaskJuggler form");
  }
  if (!IsValidTjpStart(start)) {
    throw CommandError(
        "--start \"" + PrintableText(start) +
        "\" is not a date that TaskJuggler takes (YYYY-MM-DD or YYYY-MM-DD-HH:MM, UTC, from " +
        std::to_string(kFirstTjpYear) + "-01-01 to " + std::to_string(kLastTjpYear) +
        "-12-31-23:55, minutes a multiple of 5)");
  }
  const SolveReport report = RunSolve(model, mode, timeType, proxyType);
  TEVIPPRPlanningGanttProxied_var root(model.Root());
  TEVIPPRPlanningGanttProxy_var rootRow = root->GetGanttProxy(proxyType, nullptr);
  const SolvedPlan plan = ReadSolvedPlan(model, rootRow, timeType);
  CheckPlanFitsTaskJuggler(plan, model.TimeUnit());

  TjpOptions options;
  options.start = start;
  options.timeUnit = model.TimeUnit();
  options.configuration = model.SelectedConfiguration();
  options.source = modelPath.substr(modelPath.find_last_of('/') + 1);
  const std::vector<std::string> warnings = WriteTjpProject(out, plan, options);
  return FinishPlanExport(report, warnings, svgPath, out, err);
}

}  // namespace pprsolve
