/*
 * Declares the options of the happy-path solve and runs it. The loaded model is solved once for
 * the printed output and the SVG chart, which share one report. The HTML page takes only the
 * model's path and time type and solves on models of its own.
 */
#include "commands/HappyPathCommand.h"

#include <CLI/CLI.hpp>

#include "PlantModel.h"
#include "charts/ReportCharts.h"
#include "commands/CommandOutput.h"
#include "commands/HtmlViews.h"
#include "commands/ViewSolves.h"
#include "formats/CsvFormat.h"
#include "formats/JsonFormat.h"
#include "formats/TableFormat.h"
#include "read/HappyPathReport.h"
#include "read/ModelWarning.h"

namespace pprsolve {

void AddHappyPathCommandOptions(CLI::App& command, CommandOptions& options) {
  AddModelAndTimeType(command, options);
  AddFormat(command, options);
  AddConfig(command, options);
  AddWide(command, options);
  AddQuiet(command, options);
  AddSvg(command, options, "also draw the activities as a chart into this SVG file");
  AddHtml(command, options, "the happy path in every configuration");
}

int RunHappyPathCommand(const CommandOptions& options) {
  std::unique_ptr<ppr_host::PlantModel> model = LoadModel(options);
  // Gathered ahead of the solve, then moved into the report, which RunHappyPath builds anew.
  std::vector<ModelWarning> warnings = Warn(*model, options, "happy-path");
  HappyPathReport report = RunHappyPath(*model, options.timeType);
  report.warnings = std::move(warnings);
  const TableLayout layout = TableLayoutOf(options);
  Print(
      options.format, report,
      [&layout](std::ostream& out, const HappyPathReport& shown) {
        WriteHappyPathTable(out, shown, layout);
      },
      WriteHappyPathJson, WriteHappyPathCsv);
  if (!options.svg.empty()) WriteChart(options.svg, RenderHappyPathSvg(report));
  // The report above is not reused here: the page needs one solve per configuration and one with
  // every occurrence shown, so a model with two configurations is loaded and solved three more
  // times.
  if (!options.html.empty()) {
    GanttPage page;
    AddHappyPathViews(options.model, options.timeType, page);
    WriteHtml(options.html, page.Render(page.Find("happy-path", options.config)));
  }
  return SolveExitStatus(report.result, report.message);
}

}  // namespace pprsolve
