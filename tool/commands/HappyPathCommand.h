// `pprsolve happy-path`: solves the happy path of the model's root.
#pragma once

#include "commands/Command.h"

namespace pprsolve {

void AddHappyPathCommandOptions(CLI::App& command, CommandOptions& options);
int RunHappyPathCommand(const CommandOptions& options);

}  // namespace pprsolve
