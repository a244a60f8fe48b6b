// `pprsolve solve`: solves the view of the model's root and writes its rows in the chosen format
// (or, with --format tjp, as a TaskJuggler project).
#pragma once

#include "commands/Command.h"

namespace pprsolve {

void AddSolveCommandOptions(CLI::App& command, CommandOptions& options);
int RunSolveCommand(const CommandOptions& options);

}  // namespace pprsolve
