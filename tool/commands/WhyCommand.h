// `pprsolve why`: the chain of constraints that sets an object's start, back to time zero.
#pragma once

#include "commands/Command.h"

namespace pprsolve {

void AddWhyCommandOptions(CLI::App& command, CommandOptions& options);
int RunWhyCommand(const CommandOptions& options);

}  // namespace pprsolve
