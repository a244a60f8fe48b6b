/*
 * Declares the options of the configurations solve and runs it. One model is loaded and solved by
 * a single call, and that one report then feeds the printed output, the optional SVG chart and the
 * optional HTML page. The parsed options are the state the two functions share. The exit status is
 * taken from the solve's result and message once the outputs are written.
 */
#include "commands/ConfigsCommand.h"

#include <CLI/CLI.hpp>

#include "PlantModel.h"
#include "charts/ReportCharts.h"
#include "commands/CommandOutput.h"
#include "commands/HtmlViews.h"
#include "commands/ViewSolves.h"
#include "formats/CsvFormat.h"
#include "formats/JsonFormat.h"
#include "formats/TableFormat.h"
#include "read/ConfigsReport.h"
#include "read/ModelWarning.h"

namespace pprsolve {

void AddConfigsCommandOptions(CLI::App& command, CommandOptions& options) {
  AddModelAndTimeType(command, options);
  command.add_flag("--sequence", options.sequence,
                   "sequence the child operations of premise-using composite operations");
  AddFormat(command, options);
  AddConfig(command, options);
  AddWide(command, options);
  AddQuiet(command, options);
  AddSvg(command, options, "also draw one band per configuration into this SVG file");
  AddHtml(command, options, "one view per configuration");
}

int RunConfigsCommand(const CommandOptions& options) {
  std::unique_ptr<ppr_host::PlantModel> model = LoadModel(options);
  std::vector<ModelWarning> warnings = Warn(*model, options, "configs");
  ConfigsReport report = RunConfigs(*model, options.timeType, options.sequence);
  // Set before the report is printed or drawn, because AddConfigurationViews copies these warnings
  // into each view of the page.
  report.warnings = std::move(warnings);
  const TableLayout layout = TableLayoutOf(options);
  Print(
      options.format, report,
      [&layout](std::ostream& out, const ConfigsReport& shown) {
        WriteConfigsTable(out, shown, layout);
      },
      WriteConfigsJson, WriteConfigsCsv);
  if (!options.svg.empty()) WriteChart(options.svg, RenderConfigsSvg(report));
  // The page reuses the report above, so it costs no further solve. The name given to Find has to
  // match the one AddConfigurationViews gives its views.
  if (!options.html.empty()) {
    GanttPage page;
    AddConfigurationViews(*model, report, page);
    WriteHtml(options.html, page.Render(page.Find("configurations", options.config)));
  }
  return SolveExitStatus(report.result, report.message);
}

}  // namespace pprsolve
