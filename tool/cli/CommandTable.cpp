/*
 * Holds the one list from which main registers the subcommands, names them in its error message
 * and finds the one to run. Each entry pairs the function that declares a command's options with
 * the function that runs it, so a parsed name leads back to its own code. The list is built on the
 * first call and lasts until the program ends, which keeps the pointers main takes to its entries
 * valid.
 */
#include "cli/CommandTable.h"

#include "commands/BalanceCommand.h"
#include "commands/CheckCommand.h"
#include "commands/ConfigsCommand.h"
#include "commands/HappyPathCommand.h"
#include "commands/SolveCommand.h"
#include "commands/WhyCommand.h"

namespace pprsolve {

const std::vector<Command>& CommandTable() {
  static const std::vector<Command> commands = {
      {"check", "check a model: every load error at once, then what the views will not do",
       AddCheckCommandOptions, RunCheckCommand},
      {"solve", "solve the view of the model's root", AddSolveCommandOptions, RunSolveCommand},
      {"happy-path", "solve the happy path of the root", AddHappyPathCommandOptions,
       RunHappyPathCommand},
      {"configs", "solve the happy path once per configuration of the model",
       AddConfigsCommandOptions, RunConfigsCommand},
      {"balance",
       "station balance: work content, utilisation, idle time and drifted work of every system "
       "with a cycle time",
       AddBalanceCommandOptions, RunBalanceCommand},
      {"why", "the chain of constraints that sets an object's start, back to time zero",
       AddWhyCommandOptions, RunWhyCommand},
  };
  return commands;
}

}  // namespace pprsolve
