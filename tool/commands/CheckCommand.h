// `pprsolve check`: loads a model file, reports every load problem at once,
// then the model warnings of the chosen view.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/ModelCheck.h"
#include "commands/Command.h"

namespace ppr_host {
class PlantModel;
}

namespace pprsolve {

// A problem that refuses the model file: where it is and what is wrong.
// Fields the loader cannot tell are empty (line and column 0).
struct LoadProblem {
  std::string file;
  int line = 0;
  int column = 0;
  std::string path;        // JSON path, e.g. "$.root.children[2].durartion"
  std::string object;      // id of the object it lies in
  std::string objectName;  // that object's name
  std::string message;     // what is wrong
  std::string suggestion;  // the nearest known key or id, for a misspelt one
};

struct CheckReport {
  std::string file;
  std::optional<ViewMode> view;  // none for every view
  std::string config;            // the product variant checked; "" for all
  // The load problems, or, for a model that loads, the loops of links
  // that a view cannot solve.
  std::vector<LoadProblem> errors;
  std::vector<ModelWarning> warnings;
  bool loaded = false;  // the model file was read: the errors are the views'
};

// Exit status of a check: 0 clean, 1 warnings only, 2 errors.
int CheckExitStatus(const CheckReport& report);

// Loads `file` and collects every load problem; the model is null when
// there is at least one.
std::unique_ptr<ppr_host::PlantModel> LoadForCheck(const std::string& file,
                                                   std::vector<LoadProblem>& problems);

// Checks `file` for the view of `mode` (none: every view) in configuration
// `config` ("" for all): the
// warnings of CheckModel, then, for the views whose solve fails, an error
// for a loop of links (at the file's place of a link that closes it, with
// the engine's and the view's message) or a `not-solved` warning (on the
// root) for any other refusal.
CheckReport RunCheck(const std::string& file, std::optional<ViewMode> mode,
                     const std::string& config, int timeType);

// The command itself: its options and its run (exit status: that of the
// check).
void AddCheckCommandOptions(CLI::App& command, CommandOptions& options);
int RunCheckCommand(const CommandOptions& options);

// One line per problem, then one per warning, then the count.
void WriteCheckTable(std::ostream& out, const CheckReport& report);
// {"file", "view", "configuration", "errors": [...], "warnings": [{code, object, message}]}
void WriteCheckJson(std::ostream& out, const CheckReport& report);

// The warnings as `solve` prints them on stderr: "warning: [code] message".
void WriteWarningLines(std::ostream& out, const std::vector<ModelWarning>& warnings);

}  // namespace pprsolve
