// `pprsolve configs`: solves the happy path once per configuration of the model.
#pragma once

#include "commands/Command.h"

namespace pprsolve {

void AddConfigsCommandOptions(CLI::App& command, CommandOptions& options);
int RunConfigsCommand(const CommandOptions& options);

}  // namespace pprsolve
