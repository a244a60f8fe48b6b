/*
 * Loads a plant model file, gathers what is wrong with it and writes the findings as text or JSON.
 * RunCheck drives the work: it loads the model, selects the configuration when one is named, reads
 * the outline, runs the checks on it and then tries the solves, collecting errors and warnings in
 * one CheckReport. A load that gives no model, or a configuration the model rejects, ends the run
 * before any warning is made. The writers and CheckExitStatus work from the finished report alone
 * and need no model.
 */
#include "CheckCommand.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "Commands.h"
#include "Formats.h"
#include "PlantModel.h"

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

// A warning for the views among `views` whose solve fails (a loop of
// links, most often): what the engine said, once for all the views that
// fail with the same message. The check's warnings say what a view does
// less; this one says that it shows no times at all.
void CheckSolves(const ppr_host::PlantModel& model, const std::string& rootId,
                 const std::vector<std::string>& views, int timeType,
                 std::vector<ModelWarning>& warnings) {
  std::vector<std::pair<std::string, std::vector<std::string>>> failures;  // message, views
  for (const std::string& view : views) {
    SolveOutcome report;
    try {
      report = SolveViewAlone(model, view, timeType, model.ProxyType());
    } catch (const CommandError&) {
      continue;  // the solve command itself reports what it cannot run
    }
    if (!SolveFailed(report.result, report.message)) continue;
    // The message is the grouping key, so a failure without one gets a text made from its result
    // code; views that fail with the same code then still share one warning.
    const std::string message = report.message.empty()
                                    ? "the solve failed (" + FormatResult(report.result) + ")"
                                    : report.message;
    auto same = std::find_if(failures.begin(), failures.end(),
                             [&message](const auto& failure) { return failure.first == message; });
    if (same == failures.end()) {
      failures.push_back({message, {view}});
    } else {
      same->second.push_back(view);
    }
  }
  for (const auto& failure : failures) {
    std::string names;
    for (const std::string& view : failure.second) {
      // RunCheck passes distinct names, so comparing with the last one finds the end of the list:
      // three views read "classic, system-zero and product-flow", two read "classic and
      // product-flow".
      if (!names.empty()) names += view == failure.second.back() ? " and " : ", ";
      names += view;
    }
    warnings.push_back({"not-solved", rootId,
                        "the " + names +
                            (failure.second.size() == 1 ? " view cannot be solved and shows"
                                                        : " views cannot be solved and show") +
                            " no times: " + failure.first +
                            (failure.first.find("circular") != std::string::npos
                                 ? " (remove one of the links of this loop)"
                                 : "")});
  }
}

}  // namespace

// Errors outrank warnings: 2 for any error, 1 for warnings alone, 0 for neither. Two errors and
// five warnings still give 2.
int CheckExitStatus(const CheckReport& report) {
  if (!report.errors.empty()) return 2;
  return report.warnings.empty() ? 0 : 1;
}

// Appends to `problems` without clearing it, so findings already there stay. The result is null
// when the check yields no model, and callers must test for that.
std::unique_ptr<ppr_host::PlantModel> LoadForCheck(const std::string& file,
                                                   std::vector<LoadProblem>& problems) {
  ppr_host::ModelCheck check = ppr_host::PlantModel::CheckFile(file);
  for (const ppr_host::ModelProblem& problem : check.problems) {
    problems.push_back(ProblemOf(file, problem));
  }
  return std::move(check.model);
}

CheckReport RunCheck(const std::string& file, const std::string& view, const std::string& config,
                     int timeType) {
  CheckReport report;
  report.file = file;
  report.view = view;
  report.config = config;
  std::unique_ptr<ppr_host::PlantModel> model = LoadForCheck(file, report.errors);
  if (!model) return report;
  if (!config.empty()) {
    try {
      // Must come before the outline is read, so that checks and solves see the model in this
      // configuration.
      model->SelectConfiguration(config);
    } catch (const ppr_host::ModelError& error) {
      // A rejected configuration is reported like a load problem, which makes CheckExitStatus
      // return 2. It has no place in the file, so line, column and path keep their defaults.
      LoadProblem problem;
      problem.file = file;
      problem.message = std::string("--config: ") + error.what();
      report.errors.push_back(problem);
      return report;
    }
  }
  // Read before CheckSolves runs on the same model, because a solve can change what the host's
  // links show and the checks must see them as loaded.
  const ModelOutline outline = ReadModelOutline(*model, timeType, ChecksReadDriftTargets(view));
  report.warnings = CheckModel(outline, view);
  const std::vector<std::string> views =
      view.empty()
          ? std::vector<std::string>{"classic", "system-zero", "system-zero-wrap", "product-flow"}
          : std::vector<std::string>{view};
  const std::string rootId = outline.nodes.empty() ? "" : outline.nodes.front().id;
  CheckSolves(*model, rootId, views, timeType, report.warnings);
  return report;
}

namespace {

// Whether PrintableLines would give `text` back as it is: printable ASCII
// and line breaks only, as nearly every warning is.
bool PrintsAsItIs(const std::string& text) {
  for (char byte : text) {
    const auto code = static_cast<unsigned char>(byte);
    // 0x7F, the delete character, is refused along with the bytes above it, so a tab or any UTF-8
    // text beyond ASCII goes through PrintableLines.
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
    // Tested after a whole line is added, so a chunk always ends at the end of a warning and may
    // exceed 64 KiB by part of its last line.
    if (chunk.size() >= kChunkBytes) {
      out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      chunk.clear();
    }
  }
  if (!chunk.empty()) out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
}

void WriteCheckTable(std::ostream& out, const CheckReport& report) {
  out << "pprsolve: check of " << PrintableText(report.file) << " for "
      << (report.view.empty() ? "every view" : "the " + report.view + " view")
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
    // One error and three warnings read "1 error, 3 warnings (the model was refused)"; a count of
    // zero takes the plural.
    out << errors << (errors == 1 ? " error, " : " errors, ") << warnings
        << (warnings == 1 ? " warning" : " warnings")
        << (errors > 0 ? " (the model was refused)" : "") << "\n";
  }
}

void WriteCheckJson(std::ostream& out, const CheckReport& report) {
  using nlohmann::ordered_json;
  ordered_json document;
  document["file"] = report.file;
  document["view"] = report.view.empty() ? ordered_json(nullptr) : ordered_json(report.view);
  document["configuration"] =
      report.config.empty() ? ordered_json(nullptr) : ordered_json(report.config);
  // Set up before the loop so that a report without errors holds an empty array, not a missing
  // key.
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
    // Each inner pair starts with a string, so the JSON library turns the nested braces into an
    // object and not into an array of arrays.
    document["warnings"].push_back(
        {{"code", warning.code}, {"object", warning.object}, {"message", warning.message}});
  }
  // A file name given on the command line need not be UTF-8.
  out << document.dump(2, ' ', false, ordered_json::error_handler_t::replace) << "\n";
}

}  // namespace pprsolve
