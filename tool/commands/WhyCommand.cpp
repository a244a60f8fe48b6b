/*
 * Explains why one object starts when it does, by solving the model's view and printing the
 * numbered steps that lead to that start. AddWhyCommandOptions binds the command line to a
 * CommandOptions, and RunWhyCommand then loads the model, warns, solves and explains, in that
 * order. The explanation is drawn from the solve's report, so a failed solve is printed and ends
 * the run with its own exit code before a chain is asked for.
 */
#include "commands/WhyCommand.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "PlantModel.h"
#include "analysis/SolveExplanation.h"
#include "commands/CommandOutput.h"
#include "commands/ViewSolves.h"
#include "read/SolveReport.h"
#include "support/Text.h"

namespace pprsolve {

void AddWhyCommandOptions(CLI::App& command, CommandOptions& options) {
  AddModelAndTimeType(command, options);
  command.add_option("OBJECT", options.object, "id of the object whose start to explain")
      ->required();
  AddMode(command, options.mode, "solve-view mode");
  AddConfig(command, options);
  AddQuiet(command, options);
  command.footer(kModesHelp);
}

int RunWhyCommand(const CommandOptions& options) {
  std::unique_ptr<ppr_host::PlantModel> model = LoadModel(options);
  Warn(*model, options, options.mode);
  // The reading stays at its default, kEverything: kRowsOnly would leave out why each row starts,
  // which the chain is about.
  const SolveReport report = RunSolve(*model, options.mode, options.timeType, model->ProxyType());
  if (SolveFailed(report.result, report.message)) {
    WriteStandardOutput([&](std::ostream& out) {
      const std::string& config = model->SelectedConfiguration();
      out << "the " << ModeName(options.mode) << " solve"
          << (config.empty() ? "" : " of configuration \"" + PrintableText(config) + "\"")
          << " failed (" << FormatResult(report.result)
          << "): " << (report.message.empty() ? "(no message)" : PrintableLines(report.message))
          << "\n";
    });
    return kExitFailedSolve;
  }
  const ChainExplanation chain = ExplainChain(report, options.object);
  // A refusal becomes a CommandError before the heading goes out, so standard output never holds a
  // heading without its steps.
  if (!chain.refusal.empty()) throw CommandError(chain.refusal);
  WriteStandardOutput([&](std::ostream& out) {
    // A name given for the id is answered with both.
    const std::string asked =
        chain.object == options.object
            ? PrintableText(options.object)
            : "\"" + PrintableText(options.object) + "\" (" + PrintableText(chain.object) + ")";
    out << "why " << asked << " starts when it does, " << ModeName(options.mode) << " view"
        << ConfigurationText(model->SelectedConfiguration()) << ":\n";
    for (size_t index = 0; index < chain.steps.size(); ++index) {
      out << "  " << index + 1 << ". " << PrintableLines(chain.steps[index].text) << "\n";
    }
  });
  return 0;
}

}  // namespace pprsolve
