// `pprsolve balance`: the station balance of the line and, with --propose, where each operation
// would go (also for a benchmark instance).
#pragma once

#include "commands/Command.h"

namespace pprsolve {

void AddBalanceCommandOptions(CLI::App& command, CommandOptions& options);
int RunBalanceCommand(const CommandOptions& options);

}  // namespace pprsolve
