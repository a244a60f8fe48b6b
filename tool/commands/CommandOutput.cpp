/*
 * Registers the options that several commands share and carries a run from the loaded model to its
 * written output. The option functions bind fields of one CommandOptions, which the parser fills
 * and the later steps read. LoadModel then gives the model, Warn checks it, and after the solve
 * the report goes to standard output or to a file. The writers throw when output fails, and
 * RunCommand turns that into an exit status. A plan export passes RefuseFailedPlanExport before
 * its project is written and FinishPlanExport after it.
 */
#include "commands/CommandOutput.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <iostream>

#include "PlantModel.h"
#include "charts/GanttChart.h"
#include "commands/CommandError.h"
#include "formats/CheckFormats.h"
#include "read/ModelOutline.h"
#include "read/ModelWarning.h"
#include "read/SolveReport.h"
#include "support/Output.h"
#include "support/OutputFile.h"
#include "support/PhaseTimes.h"
#include "support/Text.h"

namespace pprsolve {

// docs/modes.md says more.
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

void AddModelAndTimeType(CLI::App& command, CommandOptions& options) {
  command.add_option("MODEL", options.model, "plant model file (JSON)")->required();
  // capture_default_str reads the field at this moment, so `options` must still hold its defaults
  // here for the help to show 1. The parser keeps a reference to the field, so `options` must also
  // outlive the parsing.
  command
      .add_option("--time-type", options.timeType,
                  "time type: 5 and 12 use the type-5 time set, 7 and 14 the type-7 set, "
                  "every other value the plain set")
      ->capture_default_str();
}

void AddFormat(CLI::App& command, CommandOptions& options) {
  // Print has branches for json and csv and takes anything else as a table, so a format added to
  // this list needs a branch there too.
  command.add_option("--format", options.format, "output format")
      ->check(CLI::IsMember({"table", "json", "csv"}))
      ->capture_default_str();
}

void AddSvg(CLI::App& command, CommandOptions& options, const char* help) {
  command.add_option("--svg", options.svg, help)
      ->check(CLI::Validator(
          [](std::string& path) {
            // To CLI11 an empty result means the value is accepted; other text is the error it
            // shows.
            return path.empty() ? std::string("the chart needs a file name") : std::string();
          },
          ""))
      ->type_name("FILE");
}

void AddWide(CLI::App& command, CommandOptions& options) {
  command.add_flag("--wide", options.wide,
                   "table: show long names whole (by default the table fits 120 columns, long "
                   "names cut with ...)");
}

void AddQuiet(CLI::App& command, CommandOptions& options) {
  command.add_flag("--quiet,-q", options.quiet,
                   "print no model warnings (`pprsolve check MODEL` shows them whole)");
}

TableLayout TableLayoutOf(const CommandOptions& options) {
  TableLayout layout;
  layout.wide = options.wide;
  return layout;
}

void AddHtml(CLI::App& command, CommandOptions& options, const char* what) {
  command.add_option("--html", options.html,
                     std::string("also write an interactive report into this HTML file: ") + what);
}

void AddConfig(CLI::App& command, CommandOptions& options) {
  command.add_option("--config", options.config,
                     "show one product variant: leave out what is not effective in this "
                     "configuration (every output names it)");
}

namespace {

// Both AddMode overloads come through here and differ in where `choose` stores the mode.
CLI::Option* AddModeOption(CLI::App& command, const char* help,
                           std::function<void(ViewMode)> choose) {
  std::vector<std::string> names;
  for (const ViewModeName& entry : ViewModeNames()) names.push_back(entry.name);
  // CLI11 runs the check before the callback, so the dereference sees only names from
  // ViewModeNames. ModeNamed must know each of them.
  return command
      .add_option_function<std::string>(
          "--mode", [choose](const std::string& name) { choose(*ModeNamed(name)); }, help)
      ->check(CLI::IsMember(names));
}

}  // namespace

CLI::Option* AddMode(CLI::App& command, ViewMode& mode, const char* help) {
  return AddModeOption(command, help, [&mode](ViewMode chosen) { mode = chosen; })
      ->default_str(ModeName(mode));
}

// No default text is set: without --mode the optional stays empty, which RunCheck takes as every
// view.
CLI::Option* AddMode(CLI::App& command, std::optional<ViewMode>& mode, const char* help) {
  return AddModeOption(command, help, [&mode](ViewMode chosen) { mode = chosen; });
}

void WriteStandardOutput(void (*write)(std::ostream& out, const void* context),
                         const void* context) {
  CheckedOutputBuffer buffer(STDOUT_FILENO);
  std::ostream out(&buffer);
  write(out, context);
  // Finish comes first, because an error may show only when the last buffered bytes are written.
  // The stream's own state is tested as well: it can fail with no system error, and then Error
  // gives 0 and the message falls back to "write failed".
  if (!buffer.Finish() || !out) {
    const int error = buffer.Error();
    throw OutputError("cannot write the output: " +
                      (error != 0 ? ErrorText(error) : std::string("write failed")));
  }
}

// Print calls this once the CSV is out; when that writing throws, the message is not printed.
void PrintSolveMessageBesideCsv(const std::string& format, const std::string& message) {
  if (format == "csv" && !message.empty()) {
    std::cerr << "pprsolve: " << PrintableLines(message) << "\n";
  }
}

// WriteFileWhole gives the reason of a failure as text, and an empty text on success.
void WriteChart(const std::string& path, const std::string& svg) {
  const std::string failure = WriteFileWhole(path, svg);
  if (!failure.empty()) {
    throw OutputError("cannot write the chart to " + PrintableText(path) + ": " + failure);
  }
}

void WriteHtml(const std::string& path, const std::string& html) {
  const std::string failure = WriteFileWhole(path, html);
  if (!failure.empty()) throw OutputError("cannot write the report to " + path + ": " + failure);
}

std::unique_ptr<ppr_host::PlantModel> LoadModel(const CommandOptions& options) {
  MarkPhase("start");
  std::unique_ptr<ppr_host::PlantModel> model = ppr_host::PlantModel::LoadFile(options.model);
  MarkPhase("load");
  // Selecting comes after the "load" mark, so it is not counted before it. A configuration that
  // cannot be selected throws a ModelError, which ends the command with status 2.
  if (!options.config.empty()) model->SelectConfiguration(options.config);
  return model;
}

namespace {

// Columns of the terminal that standard error shows on; 120 when it is no
// terminal (a file, a pipe), so that what is kept reads the same.
int TerminalColumns() {
  winsize size{};
  // A terminal that reports 20 columns or fewer, or 0 for an unknown size, is treated as 120 wide,
  // so OneLine never gets a uselessly small width.
  if (isatty(STDERR_FILENO) && ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 20) {
    return size.ws_col;
  }
  return 120;
}

// `text` cut to `width` columns: at the end of the last clause (before a
// ": " or a "; ") that leaves room for " ...", so that the line says a
// whole thing; with "..." anywhere when no clause ends late enough.
std::string OneLine(const std::string& text, int width) {
  if (TextWidth(text) <= width) return text;
  const std::string more = " ...";
  size_t cut = std::string::npos;
  for (size_t at = text.find_first_of(":;"); at != std::string::npos;
       at = text.find_first_of(":;", at + 1)) {
    if (at + 1 >= text.size() || text[at + 1] != ' ') continue;
    // Later marks only make the text longer, so the search can stop. With a width of 79, the text
    // up to and including the mark may take 75 columns, as " ..." needs 4.
    if (TextWidth(text.substr(0, at + 1)) + TextWidth(more) > width) break;
    cut = at;
  }
  // A clause of at least half the line; a shorter one says too little.
  if (cut != std::string::npos && TextWidth(text.substr(0, cut)) >= width / 2) {
    return text.substr(0, cut + 1) + more;
  }
  return Ellipsize(text, width);
}

}  // namespace

void WriteShortWarnings(std::ostream& out, const std::vector<ModelWarning>& warnings,
                        const CommandOptions& options, int columns) {
  if (warnings.empty()) return;
  // One line each, cut to the terminal: the lines are there to be noticed,
  // `check` explains them.
  std::string lines;
  for (const ModelWarning& warning : warnings) {
    // The text is made printable before it is cut, so the width measured is the width shown. One
    // column is left free, as a full line can wrap on some terminals: 120 columns give lines of at
    // most 119.
    lines +=
        OneLine("warning: [" + warning.code + "] " + PrintableText(warning.message), columns - 1);
    lines += '\n';
  }
  // This line is not cut, so that the command can be copied whole. It repeats --config, since the
  // warnings depend on the chosen configuration.
  lines += std::to_string(warnings.size()) + (warnings.size() == 1 ? " warning" : " warnings") +
           ": `pprsolve check " + PrintableText(options.model) +
           (options.config.empty() ? "" : " --config " + PrintableText(options.config)) +
           "` explains " + (warnings.size() == 1 ? "it" : "them") + "\n";
  // Standard error is unbuffered, so a single write keeps the lines together where many small ones
  // could mix with other output.
  out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
}

std::vector<ModelWarning> Warn(const ppr_host::PlantModel& model, const CommandOptions& options,
                               const std::string& view) {
  // The outline is read with the same arguments as in RunCheck, so `check` finds the same warnings
  // for this view.
  std::vector<ModelWarning> warnings =
      CheckModel(ReadModelOutline(model, options.timeType, ChecksReadDriftTargets(view)), view);
  // --quiet stops only the printing; the caller still gets every warning, uncut.
  if (!options.quiet) WriteShortWarnings(std::cerr, warnings, options, TerminalColumns());
  return warnings;
}

std::vector<ModelWarning> Warn(const ppr_host::PlantModel& model, const CommandOptions& options,
                               ViewMode mode) {
  return Warn(model, options, ModeName(mode));
}

namespace {

// --svg of a plan export: the chart of the view, also of a failed solve.
void WritePlanChart(const std::string& svgPath, const SolveReport& report) {
  if (svgPath.empty()) return;
  const std::string failure = WriteFileWhole(svgPath, RenderGanttSvg(report));
  if (!failure.empty())
    throw CommandError("cannot write the chart to " + PrintableText(svgPath) + ": " + failure);
}

}  // namespace

bool RefuseFailedPlanExport(const SolveReport& report, const char* what, const std::string& svgPath,
                            std::ostream& err) {
  if (!SolveFailed(report.result, report.message)) return false;
  err << "pprsolve: not solved, no " << what << " written: "
      << (report.message.empty() ? "the solve failed" : PrintableLines(report.message)) << "\n";
  // The reason is already on `err` here, so it is seen even when writing the chart throws.
  WritePlanChart(svgPath, report);
  return true;
}

int FinishPlanExport(const SolveReport& report, const std::vector<std::string>& warnings,
                     const std::string& svgPath, std::ostream& out, std::ostream& err) {
  // Flushed first, so that the project comes before the warnings when both streams show on one
  // terminal.
  out.flush();
  for (const std::string& warning : warnings) err << "pprsolve: warning: " << warning << "\n";
  WritePlanChart(svgPath, report);
  // The status is 0 without a look at the result: failed solves must have been turned away by
  // RefuseFailedPlanExport.
  return 0;
}

int SolveExitStatus(HRESULT result, const std::string& message) {
  return SolveFailed(result, message) ? kExitFailedSolve : 0;
}

}  // namespace pprsolve
