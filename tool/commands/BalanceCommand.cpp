/*
 * Measures how the work of a plant model is spread over its stations, can propose another
 * assignment, and writes the result as a report, charts and a changed model file. The file
 * extension picks one of two paths: a benchmark instance goes straight to the proposal, while a
 * model is loaded, outlined, solved and measured first. Both paths keep the proposal inside a
 * BalanceReport, which the writers then share. A refused request or proposal is thrown before
 * anything is printed; the output files follow the printed report.
 */
#include "commands/BalanceCommand.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cctype>
#include <fstream>
#include <iterator>

#include "BalancingFormats.h"
#include "PlantModel.h"
#include "analysis/BalanceProposal.h"
#include "analysis/StationBalance.h"
#include "charts/BalanceChart.h"
#include "charts/ProposalChart.h"
#include "commands/CommandError.h"
#include "commands/CommandOutput.h"
#include "commands/ViewSolves.h"
#include "formats/BalanceFormats.h"
#include "formats/HtmlReport.h"
#include "formats/ProposalFormats.h"
#include "formats/ProposedModel.h"
#include "read/ModelOutline.h"
#include "read/SolveReport.h"
#include "support/OutputFile.h"
#include "support/Text.h"

namespace pprsolve {

namespace {

// Progress is asked for only when standard error is a terminal, so a redirected error stream does
// not ask for it.
ProposalRequest ProposalRequestOf(const CommandOptions& options) {
  ProposalRequest request;
  request.cycleTime = options.cycleTime;
  request.stations = options.stations;
  request.timeLimitSeconds = options.timeLimit;
  request.showProgress = ::isatty(STDERR_FILENO) == 1;
  return request;
}

// A benchmark instance of the field's formats, by the file's extension.
bool IsBenchmarkInstance(const std::string& path) {
  // Only the name is looked at, from its last dot on: "line.v2.ALB" gives "alb" and matches, while
  // "runs.1/line" gives "1/line" and does not.
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos) return false;
  std::string extension = path.substr(dot + 1);
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  for (char& letter : extension)
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return extension == "alb" || extension == "in2";
}

// `balance --propose` on a benchmark instance: no model, no today's line.
int BalanceInstance(const CommandOptions& options) {
  // Both option checks come before the file is read, so a request that cannot be run is refused
  // without parsing the instance.
  if (!options.propose) {
    throw CommandError("a benchmark instance (" + PrintableText(options.model) +
                       ") has no stations of its own: balance it with --propose");
  }
  if (!options.write.empty()) {
    throw CommandError("--write needs a plant model, not a benchmark instance");
  }
  // Reading and proposing hand their failures back as text in the result; each is turned into a
  // CommandError before the result is used.
  const ppr_balancing::BenchmarkInstance instance = ppr_balancing::ReadBenchmarkFile(options.model);
  if (!instance.error.empty()) throw CommandError(PrintableLines(instance.error));
  BalanceReport report;
  // Only the proposal is filled in: an instance has no measured stations to put beside it.
  report.proposal = ProposeForInstance(instance, options.model, ProposalRequestOf(options));
  if (!report.proposal->error.empty()) throw CommandError(report.proposal->error);
  WriteStandardOutput([&](std::ostream& out) {
    if (options.format == "json") {
      WriteInstanceProposalJson(out, *report.proposal);
    } else if (options.format == "csv") {
      WriteProposalCsv(out, *report.proposal);
    } else {
      WriteProposalTable(out, *report.proposal);
    }
  });
  if (!options.svg.empty()) WriteChart(options.svg, RenderProposalSvg(report));
  if (!options.html.empty()) {
    // The HTML sections hold pointers to reports, so this one is a named local that outlives the
    // rendering call.
    const BalanceReport proposed = ProposalAsBalance(report);
    WriteHtml(options.html, RenderBalanceHtml(options.model, {{"proposal", &proposed}}));
  }
  // No solve was run whose result could set the status, and failures have left by exception before
  // this point.
  return 0;
}

// --write: the model file with the proposal carried out.
void WriteProposedModelFile(const CommandOptions& options, const ProposalReport& proposal) {
  // The text is read again from the model file instead of being taken from the model in memory,
  // which the solve has relinked.
  std::string text;
  std::ifstream file(options.model, std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  // Reading through buffer iterators leaves the stream's state alone, so reaching the end of the
  // file is no failure here; a file that did not open is. Each later step runs only while the
  // failure text is empty, so the first failure is the one reported and nothing is written after
  // it.
  std::string failure = file ? "" : "cannot read " + PrintableText(options.model);
  if (failure.empty()) failure = WriteProposedModel(text, proposal, text);
  if (failure.empty()) failure = WriteFileWhole(options.write, text);
  if (!failure.empty()) {
    throw OutputError("cannot write the proposed model to " + PrintableText(options.write) + ": " +
                      failure);
  }
}

}  // namespace

// The options are bound to fields of the caller's CommandOptions, which the parser fills in later,
// so that object must outlive the parse.
void AddBalanceCommandOptions(CLI::App& command, CommandOptions& options) {
  AddModelAndTimeType(command, options);
  AddFormat(command, options);
  AddConfig(command, options);
  AddQuiet(command, options);
  AddSvg(command, options, "also draw the line-balance chart into this SVG file");
  command.add_flag("--propose", options.propose,
                   "propose where each operation goes: the fewest stations for a cycle time, "
                   "or the shortest cycle for a number of stations (MODEL may also be a "
                   "benchmark instance, .alb or .IN2)");
  // The pointer is kept so that --stations can exclude this option: a proposal fixes either the
  // cycle time or the number of stations, and giving both is a parse error.
  CLI::Option* cycleTime =
      command
          .add_option("--cycle-time", options.cycleTime,
                      "--propose: the cycle time to fit (default: the stations' own, when "
                      "they share one)")
          ->check(CLI::PositiveNumber);
  command
      .add_option("--stations", options.stations,
                  "--propose: the number of stations whose cycle time to minimise")
      ->check(CLI::PositiveNumber)
      ->excludes(cycleTime);
  command
      .add_option("--time-limit", options.timeLimit,
                  "--propose: seconds the search may take; it then gives its best assignment")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  command
      .add_option("--write", options.write,
                  "--propose: write the model with the operations moved into this file")
      ->check(CLI::Validator(
          [](std::string& path) {
            // A validator accepts by returning an empty string; other text is its error. An empty
            // name is refused here because the run functions take an empty write path to mean that
            // the option was not given.
            return path.empty() ? std::string("the model needs a file name") : std::string();
          },
          ""))
      ->type_name("NEW.json");
  AddHtml(command, options, "the station loads with their operations");
}

// A solve that fails does not by itself stop the report: its result and message travel in the
// report and decide the exit status at the end.
int RunBalanceCommand(const CommandOptions& options) {
  if (IsBenchmarkInstance(options.model)) return BalanceInstance(options);
  std::unique_ptr<ppr_host::PlantModel> model = LoadModel(options);
  // The warnings are gathered before the report exists, so they are held here and moved into it
  // once it has been measured.
  std::vector<ModelWarning> warnings = Warn(*model, options, ViewMode::kProductFlow);
  // The stations as the model file holds them, read before the solve
  // relinks them; the product-flow view then places the work that drifts
  // between stations.
  const ModelOutline outline = ReadModelOutline(*model, options.timeType, false);
  const SolveReport solved = RunSolve(*model, ViewMode::kProductFlow, options.timeType,
                                      model->ProxyType(), SolveReading::kRowsOnly);
  BalanceReport report = MeasureBalance(*model, outline, solved);
  report.warnings = std::move(warnings);
  if (options.propose) {
    // The proposal is worked out from the measured report, so it must follow MeasureBalance. It
    // joins the report only once its error is known to be empty, and its presence there then
    // selects the side-by-side chart, the second HTML section and the model file.
    ProposalReport proposal =
        ProposeForModel(*model, report, options.timeType, ProposalRequestOf(options));
    if (!proposal.error.empty()) throw CommandError(proposal.error);
    report.proposal = std::move(proposal);
  }
  Print(options.format, report, WriteBalanceTable, WriteBalanceJson, WriteBalanceCsv);
  if (!options.svg.empty()) {
    WriteChart(options.svg, report.proposal ? RenderProposalSvg(report) : RenderBalanceSvg(report));
  }
  if (!options.html.empty()) {
    if (report.proposal) {
      const BalanceReport proposed = ProposalAsBalance(report);
      WriteHtml(options.html, RenderBalanceHtml(model->Name(), {{"today's assignment", &report},
                                                                {"proposal", &proposed}}));
    } else {
      WriteHtml(options.html, RenderBalanceHtml(model->Name(), {{"today's assignment", &report}}));
    }
  }
  // The changed model comes last, so if it cannot be written, the report and the charts are
  // already out.
  if (report.proposal && !options.write.empty()) WriteProposedModelFile(options, *report.proposal);
  return SolveExitStatus(report.result, report.message);
}

}  // namespace pprsolve
