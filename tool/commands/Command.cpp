#include "commands/Command.h"

#include <fcntl.h>
#include <unistd.h>

#include <iostream>

#include "PlantModel.h"
#include "commands/CommandError.h"
#include "commands/CommandOutput.h"
#include "support/PhaseTimes.h"
#include "support/ProcessHeap.h"
#include "support/Text.h"

namespace pprsolve {

int RunCommand(const Command& command, const CommandOptions& options) {
  // A closed standard output would be taken by the next file opened, and
  // the report written into it.
  if (::fcntl(STDOUT_FILENO, F_GETFD) < 0) {
    std::cerr << "pprsolve: cannot write the output: standard output is closed\n";
    return kExitRefused;
  }
  PrepareHeapForModel(options.model);
  // The one place that turns what a command throws into an exit status.
  // Every message may quote the file's text or what was typed: nothing in
  // it may act on the terminal. (The texts quoted are escaped already;
  // escaping again keeps them as they are.)
  try {
    const int status = command.run(options);
    MarkPhase("release");
    return status;
  } catch (const OutputError& error) {
    std::cerr << "pprsolve: " << PrintableLines(error.what()) << "\n";
    return kExitRefused;
  } catch (const ppr_host::ModelError& error) {
    std::cerr << "pprsolve: " << PrintableLines(error.what()) << "\n";
    return kExitRefused;
  } catch (const CommandError& error) {
    std::cerr << "pprsolve: " << PrintableLines(error.what()) << "\n";
    return kExitRefused;
  } catch (const std::exception& error) {
    std::cerr << "pprsolve: unexpected failure: " << PrintableLines(error.what()) << "\n";
    return kExitFailedSolve;
  }
}

}  // namespace pprsolve
