#include "commands/CheckCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "PlantModel.h"
#include "TEVITimedActivity.h"
#include "analysis/SolveLoop.h"
#include "commands/CommandOutput.h"
#include "commands/ViewSolves.h"
#include "formats/CheckFormats.h"
#include "read/ModelWarning.h"
#include "read/SolveReport.h"
#include "support/Text.h"

namespace pprsolve {

namespace {

LoadProblem ProblemOf(const std::string& file, const ppr_host::ModelProblem& found) {
  LoadProblem problem;
  problem.file = file;
  problem.line = found.line;
  problem.column = found.column;
  problem.path = found.jsonPath;
  problem.object = found.objectId;
  problem.objectName = found.objectName;
  problem.message = found.message;
  problem.suggestion = found.suggestion;
  return problem;
}

// The name the host shows for the object `id`.
std::string NameOf(const ppr_host::PlantModel& model, const std::string& id) {
  TEVITimedActivity_var activity(model.Object(id));
  return activity == nullptr ? id : activity->GetName().str();
}

// `"Name" (id)`, or `"id"` when the object has no name of its own.
std::string Describe(const ppr_host::PlantModel& model, const std::string& id) {
  const std::string name = NameOf(model, id);
  return "\"" + name + "\"" + (name == id ? "" : " (" + id + ")");
}

// "classic", "classic and product-flow", "a, b and c".
std::string ViewNames(const std::vector<std::string>& views) {
  std::string names;
  for (const std::string& view : views) {
    if (!names.empty()) names += view == views.back() ? " and " : ", ";
    names += view;
  }
  return names;
}

// The views among `views` whose solve fails, once for all the views that
// fail with the same message. A loop of links is an error, placed at a
// link of the model file that closes it; any other refusal a `not-solved`
// warning with what the engine or the view said. The check's warnings say
// what a view does less; these say that it shows no times at all.
void CheckSolves(const ppr_host::PlantModel& model, const std::string& file,
                 const std::string& rootId, const std::vector<ViewMode>& modes, int timeType,
                 std::vector<LoadProblem>& errors, std::vector<ModelWarning>& warnings) {
  struct Failure {
    std::string message;
    std::vector<std::string> views;
    std::vector<std::string> loop;  // object ids; empty when no loop was refused
  };
  std::vector<Failure> failures;
  LoopRecorder loops(model);
  for (ViewMode mode : modes) {
    const std::string view = ModeName(mode);
    SolveOutcome report;
    loops.Clear();
    try {
      report = SolveViewAlone(model, mode, timeType, model.ProxyType());
    } catch (const CommandError&) {
      continue;  // the solve command itself reports what it cannot run
    }
    if (!SolveFailed(report.result, report.message)) continue;
    const std::string message = report.message.empty()
                                    ? "the solve failed (" + FormatResult(report.result) + ")"
                                    : report.message;
    auto same = std::find_if(failures.begin(), failures.end(), [&message](const Failure& failure) {
      return failure.message == message;
    });
    if (same == failures.end()) {
      const bool loop = message.find("circular dependency: ") != std::string::npos;
      failures.push_back({message, {view}, loop ? loops.Loop() : std::vector<std::string>()});
    } else {
      same->views.push_back(view);
    }
  }
  for (const Failure& failure : failures) {
    const std::string cannot = "the " + ViewNames(failure.views) +
                               (failure.views.size() == 1 ? " view cannot be solved and shows"
                                                          : " views cannot be solved and show") +
                               " no times: " + failure.message;
    if (failure.loop.empty()) {
      warnings.push_back({"not-solved", rootId, cannot});
      continue;
    }
    LoadProblem problem;
    problem.file = file;
    const LoopLink link = FindLoopLink(model, failure.loop);
    problem.object = link.holder.empty() ? rootId : link.holder;
    problem.objectName = NameOf(model, problem.object);
    problem.path = link.path;
    if (!link.path.empty()) {
      // A file changed since it was read keeps the path alone.
      ppr_host::PlantModel::FindInFile(file, link.path, problem.line, problem.column);
    }
    problem.message =
        "a loop of links: " + cannot +
        (link.path.empty() ? " (no link of the model file is a step of this loop)"
                           : "; the link of " + Describe(model, link.holder) + " from " +
                                 Describe(model, link.from) + " (`" + link.family +
                                 "`) closes it (remove one of the links of this loop)");
    errors.push_back(problem);
  }
}

}  // namespace

int CheckExitStatus(const CheckReport& report) {
  if (!report.errors.empty()) return 2;
  return report.warnings.empty() ? 0 : 1;
}

std::unique_ptr<ppr_host::PlantModel> LoadForCheck(const std::string& file,
                                                   std::vector<LoadProblem>& problems) {
  ppr_host::ModelCheck check = ppr_host::PlantModel::CheckFile(file);
  for (const ppr_host::ModelProblem& problem : check.problems) {
    problems.push_back(ProblemOf(file, problem));
  }
  return std::move(check.model);
}

CheckReport RunCheck(const std::string& file, std::optional<ViewMode> mode,
                     const std::string& config, int timeType) {
  CheckReport report;
  report.file = file;
  report.view = mode;
  // The checks name their views as the solve commands do.
  const std::string view = mode ? ModeName(*mode) : "";
  report.config = config;
  std::unique_ptr<ppr_host::PlantModel> model = LoadForCheck(file, report.errors);
  if (!model) return report;
  report.loaded = true;
  if (!config.empty()) {
    try {
      model->SelectConfiguration(config);
    } catch (const ppr_host::ModelError& error) {
      LoadProblem problem;
      problem.file = file;
      problem.message = std::string("--config: ") + error.what();
      report.errors.push_back(problem);
      return report;
    }
  }
  const ModelOutline outline = ReadModelOutline(*model, timeType, ChecksReadDriftTargets(view));
  report.warnings = CheckModel(outline, view);
  std::vector<ViewMode> modes;
  for (const ViewModeName& entry : ViewModeNames()) {
    if (!mode || entry.mode == *mode) modes.push_back(entry.mode);
  }
  const std::string rootId = outline.nodes.empty() ? "" : outline.nodes.front().id;
  CheckSolves(*model, file, rootId, modes, timeType, report.errors, report.warnings);
  return report;
}

void AddCheckCommandOptions(CLI::App& command, CommandOptions& options) {
  AddModelAndTimeType(command, options);
  AddMode(command, options.checkMode, "check for one solve-view mode only (default: every view)");
  AddConfig(command, options);
  command.add_option("--format", options.format, "output format")
      ->check(CLI::IsMember({"table", "json"}))
      ->capture_default_str();
  command.footer(kModesHelp);
}

int RunCheckCommand(const CommandOptions& options) {
  const CheckReport report =
      RunCheck(options.model, options.checkMode, options.config, options.timeType);
  WriteStandardOutput([&](std::ostream& out) {
    if (options.format == "json") {
      WriteCheckJson(out, report);
    } else {
      WriteCheckTable(out, report);
    }
  });
  return CheckExitStatus(report);
}

}  // namespace pprsolve
