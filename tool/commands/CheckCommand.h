// `pprsolve check`: loads a model file, reports every load problem at once,
// then the model warnings of the chosen view.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/CheckReport.h"
#include "commands/Command.h"

namespace ppr_host {
class PlantModel;
}

namespace pprsolve {

// Exit status of a check: 0 clean, 1 warnings only, 2 errors.
int CheckExitStatus(const CheckReport& report);

// Loads `file` and collects every load problem; the model is null when
// there is at least one.
std::unique_ptr<ppr_host::PlantModel> LoadForCheck(const std::string& file,
                                                   std::vector<LoadProblem>& problems);

// Checks `file` for the view of `mode` (none: every view) in configuration
// `config` ("" for all): the warnings of CheckModel, then, for the views whose solve fails, an
// error for a loop of links (at the file's place of a link that closes it, with the engine's and
// the view's message) or a `not-solved` warning (on the root) for any other refusal.
CheckReport RunCheck(const std::string& file, std::optional<ViewMode> mode,
                     const std::string& config, int timeType);

// The command itself: its options and its run (exit status: that of the
// check).
void AddCheckCommandOptions(CLI::App& command, CommandOptions& options);
int RunCheckCommand(const CommandOptions& options);

}  // namespace pprsolve
