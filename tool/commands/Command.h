// What every command of pprsolve is made of: its options, filled in by the
// parser, and the two functions the command table names for it (cli/).
#pragma once

#include <optional>
#include <string>

#include "formats/TjpFormat.h"
#include "read/ViewMode.h"

namespace CLI {
class App;
}

namespace pprsolve {

// Exit status of a solve that returned a failure code or whose engine
// spoke (the results are still printed).
constexpr int kExitFailedSolve = 1;
// Exit status of a request the tool refuses: bad arguments, a refused
// model file, a request that cannot be run, output that could not be
// written.
constexpr int kExitRefused = 2;

// Every option of every command; each command's parser fills its own.
struct CommandOptions {
  std::string model;
  ViewMode mode = ViewMode::kClassic;
  int timeType = 1;
  int proxyType = 0;
  bool proxyTypeGiven = false;  // --proxy-type was given; otherwise the model's
  std::string format = "table";
  std::string svg;
  std::string html;
  bool sequence = false;
  bool links = false;
  std::optional<ViewMode> checkMode;  // none: every view
  std::string config;
  bool wide = false;   // tables: long names whole
  bool quiet = false;  // no model warnings
  std::string start = DefaultTjpStart();
  std::string object;
  // balance --propose
  bool propose = false;
  double cycleTime = 0.0;
  int stations = 0;
  double timeLimit = 10.0;
  std::string write;
};

// One entry of the command table: the word that names the command, its
// line in the help, the options it adds to its parser and what it runs.
// `run` gives the exit status and may throw CommandError, OutputError or a
// model error; RunCommand turns those into a message and status 2.
struct Command {
  const char* name;
  const char* summary;
  void (*addOptions)(CLI::App& command, CommandOptions& options);
  int (*run)(const CommandOptions& options);
};

// Runs `command` on `options` and gives the process's exit status: a
// refused request or output that could not be written is reported on
// standard error (status 2), an unexpected failure too (status 1).
int RunCommand(const Command& command, const CommandOptions& options);

// What each mode does to the times, and the unit they are in: the end of
// every help text that offers a mode.
extern const char* const kModesHelp;

}  // namespace pprsolve
