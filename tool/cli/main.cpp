// pprsolve: solves a plant model file with the library and shows the result.
//
// Exit status: 0 when the solve succeeded; 1 when it returned a failure code
// or the engine reported a message (the results are still printed); 2 for
// bad arguments, a refused model file, a request that cannot be run, or
// output that could not be written (standard output or the chart).
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>
#include <string>

#include "PPRVersion.h"
#include "cli/CommandTable.h"
#include "support/ProcessHeap.h"
#include "support/Text.h"

namespace {

// "check, solve, ...": the commands' names, for the unknown-command message.
std::string CommandNames() {
  std::string names;
  for (const pprsolve::Command& command : pprsolve::CommandTable()) {
    names += (names.empty() ? "" : ", ") + std::string(command.name);
  }
  return names;
}

const pprsolve::Command* CommandNamed(const std::string& name) {
  for (const pprsolve::Command& command : pprsolve::CommandTable()) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  // A write past the file-size limit then fails with EFBIG and is reported
  // like any failed write (exit status 2, no temporary file left), where
  // the signal would end the process without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  pprsolve::KeepFreedMemory();
  pprsolve::CommandOptions options;
  CLI::App app{"pprsolve: solves a plant model and shows its Gantt view", "pprsolve"};
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("pprsolve ") + PPR_VERSION_STRING);
  for (const pprsolve::Command& command : pprsolve::CommandTable()) {
    command.addOptions(*app.add_subcommand(command.name, command.summary), options);
  }
  // After the commands: each command's help shows only what it takes (a
  // command inherits the footer set before it is added).
  app.footer(pprsolve::kModesHelp);

  // A first word that names no command is reported as such, not as a
  // missing command.
  const std::string firstWord = argc > 1 ? argv[1] : "";
  if (!firstWord.empty() && firstWord[0] != '-' && CommandNamed(firstWord) == nullptr) {
    std::cerr << "pprsolve: unknown command \"" << pprsolve::PrintableText(argv[1])
              << "\" (commands: " << CommandNames() << ")\nRun with --help for more information.\n";
    return pprsolve::kExitRefused;
  }

  // The parser's messages quote what was typed: nothing of it may act on
  // the terminal.
  app.failure_message([](const CLI::App* command, const CLI::Error& error) {
    const std::string message = CLI::FailureMessage::simple(command, error);
    const std::string what = error.what();
    return message.compare(0, what.size(), what) == 0
               ? pprsolve::PrintableText(what) + message.substr(what.size())
               : pprsolve::PrintableLines(message);
  });
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForAllHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForVersion& version) {
    return app.exit(version);
  } catch (const CLI::ParseError& error) {
    app.exit(error);
    return pprsolve::kExitRefused;
  }
  // require_subcommand(1): the parse names exactly one.
  const CLI::App* parsed = app.get_subcommands().front();
  return pprsolve::RunCommand(*CommandNamed(parsed->get_name()), options);
}
