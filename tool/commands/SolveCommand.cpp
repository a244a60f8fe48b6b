/*
 * Declares the options of the solve command and runs it along one of three paths. The HTML page,
 * when asked for, is written first on models of its own. A tjp or mspdi format then hands the
 * loaded model to its exporter, which solves and draws the chart itself, and the command returns
 * there. The other formats solve here, print the report and draw the chart from the same rows.
 */
#include "commands/SolveCommand.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "PlantModel.h"
#include "analysis/SolveExplanation.h"
#include "charts/GanttChart.h"
#include "commands/CommandOutput.h"
#include "commands/HtmlViews.h"
#include "commands/MspdiCommand.h"
#include "commands/TjpCommand.h"
#include "commands/ViewSolves.h"
#include "formats/CsvFormat.h"
#include "formats/JsonFormat.h"
#include "formats/TableFormat.h"
#include "read/ModelWarning.h"
#include "read/SolveReport.h"
#include "support/PhaseTimes.h"

namespace pprsolve {

void AddSolveCommandOptions(CLI::App& command, CommandOptions& options) {
  AddModelAndTimeType(command, options);
  AddMode(command, options.mode, "solve-view mode");
  // The callback records that a value was given, so that an explicit 0 can be told from the option
  // being left out.
  command
      .add_option("--proxy-type", options.proxyType,
                  "proxy type of the rows (default: the model's)")
      ->each([&options](const std::string&) { options.proxyTypeGiven = true; });
  // Declared here rather than through AddFormat because this command also takes the two project
  // formats. Any other value is rejected while parsing.
  command
      .add_option("--format", options.format,
                  "output format (tjp: a TaskJuggler project; mspdi: MS Project XML)")
      ->check(CLI::IsMember({"table", "json", "csv", "tjp", "mspdi"}))
      ->capture_default_str();
  command
      .add_option("--start", options.start,
                  "tjp, mspdi: the plan's start date, YYYY-MM-DD or YYYY-MM-DD-HH:MM (UTC)")
      ->capture_default_str();
  AddConfig(command, options);
  AddWide(command, options);
  AddQuiet(command, options);
  AddSvg(command, options, "also draw the Gantt chart into this SVG file");
  command.add_flag("--links", options.links,
                   "draw the links as arrows on the chart, each with its lag");
  AddHtml(command, options, "every mode in every configuration");
  command.footer(kModesHelp);
}

int RunSolveCommand(const CommandOptions& options) {
  std::unique_ptr<ppr_host::PlantModel> model = LoadModel(options);
  // An explicit value is taken as it stands; otherwise the model's own type applies to the page,
  // the exports and the solve alike.
  const int proxyType = options.proxyTypeGiven ? options.proxyType : model->ProxyType();
  std::vector<ModelWarning> warnings = Warn(*model, options, options.mode);
  // Comes before the format branches because the project formats return early and would otherwise
  // skip the page.
  if (!options.html.empty()) {
    GanttPage page;
    AddEverySolveView(options.model, options.timeType, proxyType, page);
    WriteHtml(options.html, page.Render(page.Find(ModeName(options.mode), options.config)));
  }
  if (options.format == "tjp") {
    // The writer callback has no return value here, so the export's exit status is carried out
    // through this captured variable.
    int status = 0;
    WriteStandardOutput([&](std::ostream& out) {
      status = RunTjpExport(*model, options.model, options.mode, options.timeType, proxyType,
                            options.start, options.svg, out, std::cerr);
    });
    return status;
  }
  if (options.format == "mspdi") {
    int status = 0;
    WriteStandardOutput([&](std::ostream& out) {
      status = RunMspdiExport(*model, options.mode, options.timeType, proxyType, options.start,
                              options.svg, out, std::cerr);
    });
    return status;
  }
  MarkPhase("warnings");
  // Solves the model loaded above, which the page's solves have not touched, since they load
  // theirs from the path.
  SolveReport report = RunSolve(*model, options.mode, options.timeType, proxyType);
  report.warnings = std::move(warnings);
  const TableLayout layout = TableLayoutOf(options);
  Print(
      options.format, report,
      [&layout](std::ostream& out, const SolveReport& shown) {
        WriteSolveTable(out, shown, layout);
      },
      WriteSolveJson, WriteSolveCsv);
  MarkPhase("write");
  if (!options.svg.empty()) {
    // Reads the links into the rows only when the chart will draw them. It runs after the report
    // is printed, so `--links` does not alter the printed output, and without `--svg` it has no
    // effect.
    if (options.links) ReadRowDependencies(*model, proxyType, report.rows);
    WriteChart(options.svg, RenderGanttSvg(report, options.links));
  }
  return SolveExitStatus(report.result, report.message);
}

}  // namespace pprsolve
