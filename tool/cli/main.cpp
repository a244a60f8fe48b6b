// pprsolve: solves a plant model file with the library and shows the result.
//
// Exit status: 0 when the solve succeeded; 1 when it returned a failure code
// or the engine reported a message (the results are still printed); 2 for
// bad arguments, a refused model file, a request that cannot be run, or
// output that could not be written (standard output or the chart).
#include <fcntl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cctype>
#include <csignal>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include "formats/BalanceFormats.h"
#include "analysis/BalanceProposal.h"
#include "BalancingFormats.h"
#include "commands/CheckCommand.h"
#include "commands/Commands.h"
#include "formats/Formats.h"
#include "support/Output.h"
#include "support/OutputFile.h"
#include "PPRVersion.h"
#include "support/PhaseTimes.h"
#include "PlantModel.h"
#include "support/ProcessHeap.h"
#include "formats/ProposalFormats.h"
#include "formats/ProposedModel.h"
#include "analysis/SolveExplanation.h"
#include "commands/TjpCommand.h"

namespace {

constexpr int kExitFailedSolve = 1;
constexpr int kExitRefused = 2;

struct Options {
  std::string model;
  std::string mode = "classic";
  int timeType = 1;
  int proxyType = 0;
  std::string format = "table";
  std::string svg;
  bool sequence = false;
  bool links = false;
  std::string checkMode;
  std::string config;
  std::string start = pprsolve::DefaultTjpStart();
  std::string object;
  // balance --propose
  bool propose = false;
  double cycleTime = 0.0;
  int stations = 0;
  double timeLimit = 10.0;
  std::string write;
};

// What each mode does to the times, and the unit they are in: the end of
// every help text that offers a mode. docs/modes.md says more.
const char* const kModesHelp =
    "Modes (--mode):\n"
    "  classic           every operation starts as soon as its links allow, a system spans its\n"
    "                    operations; nothing is cut or moved (the plan as linked)\n"
    "  system-zero       solved as classic, then every station is moved to start at 0, its\n"
    "                    operations with it: the stations side by side against their cycles\n"
    "  system-zero-wrap  system-zero, and an operation that ends past its station's cycle\n"
    "                    end is cut there and the rest shown again from the cycle's start\n"
    "  product-flow      every station gets a cycle window, the stations follow their links;\n"
    "                    driftable operations ending a station's chain past its window drift\n"
    "                    into the next station (needs `flows`, `rules.driftingSystemSelector`)\n"
    "Times are in the model's unit (`timeUnit`: s, min or h; none when it is not given).\n"
    "`pprsolve check MODEL` says what a view will not do with the model and why.\n"
    "More: docs/modes.md, docs/tool.md, docs/model-format.md.";

void AddModelAndTimeType(CLI::App& command, Options& options) {
  command.add_option("MODEL", options.model, "plant model file (JSON)")->required();
  command
      .add_option("--time-type", options.timeType,
                  "time type: 5 and 12 use the type-5 time set, 7 and 14 the type-7 set, "
                  "every other value the plain set")
      ->capture_default_str();
}

void AddFormat(CLI::App& command, Options& options) {
  command.add_option("--format", options.format, "output format")
      ->check(CLI::IsMember({"table", "json", "csv"}))
      ->capture_default_str();
}

// Output that could not be written whole (exit status 2).
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs `write` on a stream over standard output, checking every write and
// the final flush. Throws OutputError.
template <class Write>
void WriteStandardOutput(const Write& write) {
  pprsolve::CheckedOutputBuffer buffer(STDOUT_FILENO);
  std::ostream out(&buffer);
  write(out);
  if (!buffer.Finish() || !out) {
    const int error = buffer.Error();
    throw OutputError("cannot write the output: " +
                      (error != 0 ? pprsolve::ErrorText(error) : std::string("write failed")));
  }
}

// Writes the report to standard output in the chosen format.
template <class Report>
void Print(const std::string& format, const Report& report,
           void (*table)(std::ostream&, const Report&), void (*json)(std::ostream&, const Report&),
           void (*csv)(std::ostream&, const Report&)) {
  WriteStandardOutput([&](std::ostream& out) {
    if (format == "json") {
      json(out, report);
    } else if (format == "csv") {
      csv(out, report);
    } else {
      table(out, report);
    }
  });
  // CSV holds data lines only; the solve's message goes beside it, after them.
  if (format == "csv" && !report.message.empty()) {
    std::cerr << "pprsolve: " << pprsolve::PrintableLines(report.message) << "\n";
  }
}

// --svg FILE: an empty name would silently draw no chart.
void AddSvg(CLI::App& command, Options& options, const char* help) {
  command.add_option("--svg", options.svg, help)
      ->check(CLI::Validator(
          [](std::string& path) {
            return path.empty() ? std::string("the chart needs a file name") : std::string();
          },
          ""))
      ->type_name("FILE");
}

void AddConfig(CLI::App& command, Options& options) {
  command.add_option("--config", options.config,
                     "show one product variant: leave out what is not effective in this "
                     "configuration (every output names it)");
}

// The model warnings of `view`, printed on stderr before the solve (which
// changes what the host's links show).
std::vector<pprsolve::ModelWarning> Warn(const ppr_host::PlantModel& model, const Options& options,
                                         const std::string& view) {
  std::vector<pprsolve::ModelWarning> warnings = pprsolve::CheckModel(
      pprsolve::ReadModelOutline(model, options.timeType, pprsolve::ChecksReadDriftTargets(view)),
      view);
  pprsolve::WriteWarningLines(std::cerr, warnings);
  return warnings;
}

// Writes the chart whole or not at all. Throws OutputError.
void WriteChart(const std::string& path, const std::string& svg) {
  const std::string failure = pprsolve::WriteFileWhole(path, svg);
  if (!failure.empty()) {
    throw OutputError("cannot write the chart to " + pprsolve::PrintableText(path) + ": " +
                      failure);
  }
}

pprsolve::ProposalRequest ProposalRequestOf(const Options& options) {
  pprsolve::ProposalRequest request;
  request.cycleTime = options.cycleTime;
  request.stations = options.stations;
  request.timeLimitSeconds = options.timeLimit;
  request.showProgress = ::isatty(STDERR_FILENO) == 1;
  return request;
}

// A benchmark instance of the field's formats, by the file's extension.
bool IsBenchmarkInstance(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return false;
  std::string extension = path.substr(dot + 1);
  for (char& letter : extension)
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return extension == "alb" || extension == "in2";
}

// `balance --propose` on a benchmark instance: no model, no today's line.
int BalanceInstance(const Options& options) {
  if (!options.propose) {
    throw pprsolve::CommandError("a benchmark instance (" + pprsolve::PrintableText(options.model) +
                                 ") has no stations of its own: balance it with --propose");
  }
  if (!options.write.empty()) {
    throw pprsolve::CommandError("--write needs a plant model, not a benchmark instance");
  }
  const ppr_balancing::BenchmarkInstance instance = ppr_balancing::ReadBenchmarkFile(options.model);
  if (!instance.error.empty())
    throw pprsolve::CommandError(pprsolve::PrintableLines(instance.error));
  pprsolve::BalanceReport report;
  report.proposal =
      pprsolve::ProposeForInstance(instance, options.model, ProposalRequestOf(options));
  if (!report.proposal->error.empty()) throw pprsolve::CommandError(report.proposal->error);
  WriteStandardOutput([&](std::ostream& out) {
    if (options.format == "json") {
      pprsolve::WriteInstanceProposalJson(out, *report.proposal);
    } else if (options.format == "csv") {
      pprsolve::WriteProposalCsv(out, *report.proposal);
    } else {
      pprsolve::WriteProposalTable(out, *report.proposal);
    }
  });
  if (!options.svg.empty()) WriteChart(options.svg, pprsolve::RenderProposalSvg(report));
  return 0;
}

// --write: the model file with the proposal carried out.
void WriteProposedModelFile(const Options& options, const pprsolve::ProposalReport& proposal) {
  std::string text;
  std::ifstream file(options.model, std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  std::string failure = file ? "" : "cannot read " + pprsolve::PrintableText(options.model);
  if (failure.empty()) failure = pprsolve::WriteProposedModel(text, proposal, text);
  if (failure.empty()) failure = pprsolve::WriteFileWhole(options.write, text);
  if (!failure.empty()) {
    throw OutputError("cannot write the proposed model to " +
                      pprsolve::PrintableText(options.write) + ": " + failure);
  }
}

int Run(CLI::App& check, CLI::App& solve, CLI::App& happyPath, CLI::App& configs, CLI::App& balance,
        CLI::App& why, const Options& options, bool proxyTypeGiven) {
  if (check.parsed()) {
    const pprsolve::CheckReport report =
        pprsolve::RunCheck(options.model, options.checkMode, options.config, options.timeType);
    WriteStandardOutput([&](std::ostream& out) {
      if (options.format == "json") {
        pprsolve::WriteCheckJson(out, report);
      } else {
        pprsolve::WriteCheckTable(out, report);
      }
    });
    return pprsolve::CheckExitStatus(report);
  }
  if (balance.parsed() && IsBenchmarkInstance(options.model)) return BalanceInstance(options);
  pprsolve::MarkPhase("start");
  std::unique_ptr<ppr_host::PlantModel> model = ppr_host::PlantModel::LoadFile(options.model);
  pprsolve::MarkPhase("load");
  if (!options.config.empty()) model->SelectConfiguration(options.config);
  if (why.parsed()) {
    Warn(*model, options, options.mode);
    const pprsolve::SolveReport report =
        pprsolve::RunSolve(*model, options.mode, options.timeType, model->ProxyType());
    if (pprsolve::SolveFailed(report.result, report.message)) {
      WriteStandardOutput([&](std::ostream& out) {
        const std::string& config = model->SelectedConfiguration();
        out << "the " << options.mode << " solve"
            << (config.empty() ? ""
                               : " of configuration \"" + pprsolve::PrintableText(config) + "\"")
            << " failed (" << pprsolve::FormatResult(report.result) << "): "
            << (report.message.empty() ? "(no message)" : pprsolve::PrintableLines(report.message))
            << "\n";
      });
      return kExitFailedSolve;
    }
    const std::vector<pprsolve::WhyStep> steps = pprsolve::ExplainChain(report, options.object);
    WriteStandardOutput([&](std::ostream& out) {
      out << "why " << pprsolve::PrintableText(options.object) << " starts when it does, "
          << options.mode << " view" << pprsolve::ConfigurationText(model->SelectedConfiguration())
          << ":\n";
      for (size_t index = 0; index < steps.size(); ++index) {
        out << "  " << index + 1 << ". " << pprsolve::PrintableLines(steps[index].text) << "\n";
      }
    });
    return 0;
  }
  if (balance.parsed()) {
    Warn(*model, options, "product-flow");
    pprsolve::BalanceReport report =
        pprsolve::RunBalance(*model, options.timeType, model->ProxyType());
    if (options.propose) {
      pprsolve::ProposalReport proposal =
          pprsolve::ProposeForModel(*model, report, options.timeType, ProposalRequestOf(options));
      if (!proposal.error.empty()) throw pprsolve::CommandError(proposal.error);
      report.proposal = std::move(proposal);
    }
    Print(options.format, report, pprsolve::WriteBalanceTable, pprsolve::WriteBalanceJson,
          pprsolve::WriteBalanceCsv);
    if (!options.svg.empty()) {
      WriteChart(options.svg, report.proposal ? pprsolve::RenderProposalSvg(report)
                                              : pprsolve::RenderBalanceSvg(report));
    }
    if (report.proposal && !options.write.empty())
      WriteProposedModelFile(options, *report.proposal);
    return pprsolve::SolveFailed(report.result, report.message) ? kExitFailedSolve : 0;
  }
  if (solve.parsed()) {
    const int proxyType = proxyTypeGiven ? options.proxyType : model->ProxyType();
    std::vector<pprsolve::ModelWarning> warnings = Warn(*model, options, options.mode);
    if (options.format == "tjp") {
      int status = 0;
      WriteStandardOutput([&](std::ostream& out) {
        status = pprsolve::RunTjpExport(*model, options.model, options.mode, options.timeType,
                                        proxyType, options.start, options.svg, out, std::cerr);
      });
      return status;
    }
    pprsolve::MarkPhase("warnings");
    pprsolve::SolveReport report =
        pprsolve::RunSolve(*model, options.mode, options.timeType, proxyType);
    report.warnings = std::move(warnings);
    Print(options.format, report, pprsolve::WriteSolveTable, pprsolve::WriteSolveJson,
          pprsolve::WriteSolveCsv);
    pprsolve::MarkPhase("write");
    if (!options.svg.empty()) {
      if (options.links) pprsolve::ReadRowDependencies(*model, proxyType, report.rows);
      WriteChart(options.svg, pprsolve::RenderGanttSvg(report, options.links));
    }
    return pprsolve::SolveFailed(report.result, report.message) ? kExitFailedSolve : 0;
  }
  if (happyPath.parsed()) {
    std::vector<pprsolve::ModelWarning> warnings = Warn(*model, options, "happy-path");
    pprsolve::HappyPathReport report = pprsolve::RunHappyPath(*model, options.timeType);
    report.warnings = std::move(warnings);
    Print(options.format, report, pprsolve::WriteHappyPathTable, pprsolve::WriteHappyPathJson,
          pprsolve::WriteHappyPathCsv);
    if (!options.svg.empty()) WriteChart(options.svg, pprsolve::RenderHappyPathSvg(report));
    return pprsolve::SolveFailed(report.result, report.message) ? kExitFailedSolve : 0;
  }
  if (configs.parsed()) {
    std::vector<pprsolve::ModelWarning> warnings = Warn(*model, options, "configs");
    pprsolve::ConfigsReport report =
        pprsolve::RunConfigs(*model, options.timeType, options.sequence);
    report.warnings = std::move(warnings);
    Print(options.format, report, pprsolve::WriteConfigsTable, pprsolve::WriteConfigsJson,
          pprsolve::WriteConfigsCsv);
    if (!options.svg.empty()) WriteChart(options.svg, pprsolve::RenderConfigsSvg(report));
    return pprsolve::SolveFailed(report.result, report.message) ? kExitFailedSolve : 0;
  }
  return kExitRefused;
}

}  // namespace

int main(int argc, char** argv) {
  // A write past the file-size limit then fails with EFBIG and is reported
  // like any failed write (exit status 2, no temporary file left), where
  // the signal would end the process without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  pprsolve::KeepFreedMemory();
  Options options;
  CLI::App app{"pprsolve: solves a plant model and shows its Gantt view", "pprsolve"};
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("pprsolve ") + PPR_VERSION_STRING);
  app.footer(kModesHelp);

  CLI::App* check = app.add_subcommand(
      "check", "check a model: every load error at once, then what the views will not do");
  AddModelAndTimeType(*check, options);
  check
      ->add_option("--mode", options.checkMode,
                   "check for one solve-view mode only (default: every view)")
      ->check(CLI::IsMember({"classic", "system-zero", "system-zero-wrap", "product-flow"}));
  AddConfig(*check, options);
  check->add_option("--format", options.format, "output format")
      ->check(CLI::IsMember({"table", "json"}))
      ->capture_default_str();

  CLI::App* solve = app.add_subcommand("solve", "solve the view of the model's root");
  AddModelAndTimeType(*solve, options);
  solve->add_option("--mode", options.mode, "solve-view mode")
      ->check(CLI::IsMember({"classic", "system-zero", "system-zero-wrap", "product-flow"}))
      ->capture_default_str();
  CLI::Option* proxyType = solve->add_option("--proxy-type", options.proxyType,
                                             "proxy type of the rows (default: the model's)");
  solve->add_option("--format", options.format, "output format (tjp: a TaskJuggler project)")
      ->check(CLI::IsMember({"table", "json", "csv", "tjp"}))
      ->capture_default_str();
  solve
      ->add_option("--start", options.start,
                   "tjp: the plan's start date, YYYY-MM-DD or YYYY-MM-DD-HH:MM (UTC)")
      ->capture_default_str();
  AddConfig(*solve, options);
  AddSvg(*solve, options, "also draw the Gantt chart into this SVG file");
  solve->add_flag("--links", options.links,
                  "draw the links as arrows on the chart, each with its lag");

  CLI::App* happyPath = app.add_subcommand("happy-path", "solve the happy path of the root");
  AddModelAndTimeType(*happyPath, options);
  AddFormat(*happyPath, options);
  AddConfig(*happyPath, options);
  AddSvg(*happyPath, options, "also draw the activities as a chart into this SVG file");

  CLI::App* configs =
      app.add_subcommand("configs", "solve the happy path once per configuration of the model");
  AddModelAndTimeType(*configs, options);
  configs->add_flag("--sequence", options.sequence,
                    "sequence the child operations of premise-using composite operations");
  AddFormat(*configs, options);
  AddConfig(*configs, options);
  AddSvg(*configs, options, "also draw one band per configuration into this SVG file");

  CLI::App* balance = app.add_subcommand(
      "balance",
      "station balance: work content, utilisation, idle time and drifted work of every system "
      "with a cycle time");
  AddModelAndTimeType(*balance, options);
  AddFormat(*balance, options);
  AddConfig(*balance, options);
  AddSvg(*balance, options, "also draw the line-balance chart into this SVG file");
  balance->add_flag("--propose", options.propose,
                    "propose where each operation goes: the fewest stations for a cycle time, "
                    "or the shortest cycle for a number of stations (MODEL may also be a "
                    "benchmark instance, .alb or .IN2)");
  CLI::Option* cycleTime =
      balance
          ->add_option("--cycle-time", options.cycleTime,
                       "--propose: the cycle time to fit (default: the stations' own, when "
                       "they share one)")
          ->check(CLI::PositiveNumber);
  balance
      ->add_option("--stations", options.stations,
                   "--propose: the number of stations whose cycle time to minimise")
      ->check(CLI::PositiveNumber)
      ->excludes(cycleTime);
  balance
      ->add_option("--time-limit", options.timeLimit,
                   "--propose: seconds the search may take; it then gives its best assignment")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  balance
      ->add_option("--write", options.write,
                   "--propose: write the model with the operations moved into this file")
      ->check(CLI::Validator(
          [](std::string& path) {
            return path.empty() ? std::string("the model needs a file name") : std::string();
          },
          ""))
      ->type_name("NEW.json");

  CLI::App* why = app.add_subcommand(
      "why", "the chain of constraints that sets an object's start, back to time zero");
  AddModelAndTimeType(*why, options);
  why->add_option("OBJECT", options.object, "id of the object whose start to explain")->required();
  why->add_option("--mode", options.mode, "solve-view mode")
      ->check(CLI::IsMember({"classic", "system-zero", "system-zero-wrap", "product-flow"}))
      ->capture_default_str();
  AddConfig(*why, options);
  for (CLI::App* withModes : {check, solve, why}) withModes->footer(kModesHelp);

  // A first word that names no command is reported as such, not as a
  // missing command.
  const std::string firstWord = argc > 1 ? argv[1] : "";
  if (!firstWord.empty() && firstWord[0] != '-' && firstWord != "check" && firstWord != "solve" &&
      firstWord != "happy-path" && firstWord != "configs" && firstWord != "balance" &&
      firstWord != "why") {
    std::cerr << "pprsolve: unknown command \"" << pprsolve::PrintableText(argv[1])
              << "\" (commands: check, solve, happy-path, configs, balance, why)\nRun with --help "
                 "for more "
                 "information.\n";
    return kExitRefused;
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
    return kExitRefused;
  }

  // A closed standard output would be taken by the next file opened, and
  // the report written into it.
  if (::fcntl(STDOUT_FILENO, F_GETFD) < 0) {
    std::cerr << "pprsolve: cannot write the output: standard output is closed\n";
    return kExitRefused;
  }
  pprsolve::PrepareHeapForModel(options.model);

  try {
    const int status = Run(*check, *solve, *happyPath, *configs, *balance, *why, options,
                           proxyType->count() > 0);
    pprsolve::MarkPhase("release");
    return status;
  } catch (const OutputError& error) {
    // Every message may quote the file's text or what was typed: nothing in
    // it may act on the terminal. (The texts quoted are escaped already;
    // escaping again keeps them as they are.)
    std::cerr << "pprsolve: " << pprsolve::PrintableLines(error.what()) << "\n";
    return kExitRefused;
  } catch (const ppr_host::ModelError& error) {
    std::cerr << "pprsolve: " << pprsolve::PrintableLines(error.what()) << "\n";
    return kExitRefused;
  } catch (const pprsolve::CommandError& error) {
    std::cerr << "pprsolve: " << pprsolve::PrintableLines(error.what()) << "\n";
    return kExitRefused;
  } catch (const std::exception& error) {
    std::cerr << "pprsolve: unexpected failure: " << pprsolve::PrintableLines(error.what()) << "\n";
    return kExitFailedSolve;
  }
}
