#include "commands/CheckCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <nlohmann/json.hpp>

#include "PlantModel.h"
#include "TEVITimedActivity.h"
#include "analysis/SolveLoop.h"
#include "commands/CommandOutput.h"
#include "commands/ViewSolves.h"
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

std::string ProblemLine(const LoadProblem& problem) {
  std::string where = problem.file;
  if (problem.line > 0) {
    where += ":" + std::to_string(problem.line) + ":" + std::to_string(problem.column);
  }
  if (!problem.path.empty()) where += ": " + problem.path;
  if (!problem.object.empty()) {
    where += " (object \"" + problem.object + "\"" +
             (problem.objectName.empty() || problem.objectName == problem.object
                  ? ""
                  : ", \"" + problem.objectName + "\"") +
             ")";
  }
  std::string line = "error: " + where + ": " + problem.message;
  if (!problem.suggestion.empty()) line += " (did you mean \"" + problem.suggestion + "\"?)";
  return line;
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

namespace {

// Whether PrintableLines would give `text` back as it is: printable ASCII
// and line breaks only, as nearly every warning is.
bool PrintsAsItIs(const std::string& text) {
  for (char byte : text) {
    const auto code = static_cast<unsigned char>(byte);
    if ((code < 0x20 || code >= 0x7F) && code != '\n') return false;
  }
  return true;
}

}  // namespace

void WriteWarningLines(std::ostream& out, const std::vector<ModelWarning>& warnings) {
  // The lines go out in chunks: standard error is unbuffered, and a large
  // plant has tens of thousands of warnings, each of which would otherwise
  // take several writes.
  constexpr size_t kChunkBytes = 64 * 1024;
  std::string chunk;
  chunk.reserve(kChunkBytes + 1024);
  for (const ModelWarning& warning : warnings) {
    chunk += "warning: [";
    chunk += warning.code;
    chunk += "] ";
    if (PrintsAsItIs(warning.message)) {
      chunk += warning.message;
    } else {
      chunk += PrintableLines(warning.message);
    }
    chunk += '\n';
    if (chunk.size() >= kChunkBytes) {
      out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      chunk.clear();
    }
  }
  if (!chunk.empty()) out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
}

void WriteCheckTable(std::ostream& out, const CheckReport& report) {
  out << "pprsolve: check of " << PrintableText(report.file) << " for "
      << (report.view ? "the " + std::string(ModeName(*report.view)) + " view" : "every view")
      << (report.config.empty() ? "" : ", configuration \"" + PrintableText(report.config) + "\"")
      << "\n";
  for (const LoadProblem& problem : report.errors) {
    out << PrintableLines(ProblemLine(problem)) << "\n";
  }
  WriteWarningLines(out, report.warnings);
  const size_t errors = report.errors.size();
  const size_t warnings = report.warnings.size();
  if (errors == 0 && warnings == 0) {
    out << "no problems found\n";
  } else {
    out << errors << (errors == 1 ? " error, " : " errors, ") << warnings
        << (warnings == 1 ? " warning" : " warnings")
        << (errors > 0 && !report.loaded ? " (the model was refused)" : "") << "\n";
  }
}

void WriteCheckJson(std::ostream& out, const CheckReport& report) {
  using nlohmann::ordered_json;
  ordered_json document;
  document["file"] = report.file;
  document["view"] = report.view ? ordered_json(ModeName(*report.view)) : ordered_json(nullptr);
  document["configuration"] =
      report.config.empty() ? ordered_json(nullptr) : ordered_json(report.config);
  document["errors"] = ordered_json::array();
  for (const LoadProblem& problem : report.errors) {
    ordered_json entry;
    entry["file"] = problem.file;
    entry["line"] = problem.line;
    entry["column"] = problem.column;
    entry["path"] = problem.path;
    entry["object"] = problem.object;
    entry["name"] = problem.objectName;
    entry["message"] = problem.message;
    entry["suggestion"] = problem.suggestion;
    document["errors"].push_back(entry);
  }
  document["warnings"] = ordered_json::array();
  for (const ModelWarning& warning : report.warnings) {
    document["warnings"].push_back(
        {{"code", warning.code}, {"object", warning.object}, {"message", warning.message}});
  }
  // A file name given on the command line need not be UTF-8.
  out << document.dump(2, ' ', false, ordered_json::error_handler_t::replace) << "\n";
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
