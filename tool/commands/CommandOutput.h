// What the commands share: their common options, the checked writing of
// standard output and of the chart, the loaded model and its warnings.
#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/ModelCheck.h"
#include "commands/Command.h"
#include "formats/TableFormat.h"
#include "read/SolveReport.h"

namespace CLI {
class Option;
}

namespace ppr_host {
class PlantModel;
}

namespace pprsolve {

// Output that could not be written whole (exit status 2).
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// MODEL and --time-type.
void AddModelAndTimeType(CLI::App& command, CommandOptions& options);
// --format with table, json and csv.
void AddFormat(CLI::App& command, CommandOptions& options);
// --svg FILE: an empty name would silently draw no chart.
void AddSvg(CLI::App& command, CommandOptions& options, const char* help);
// --html FILE: an interactive report of `what`.
void AddHtml(CLI::App& command, CommandOptions& options, const char* what);
// --config NAME.
void AddConfig(CLI::App& command, CommandOptions& options);
// --wide: the table shows long names whole instead of fitting 120 columns.
void AddWide(CLI::App& command, CommandOptions& options);
// --quiet: no model warnings on standard error (check shows them all).
void AddQuiet(CLI::App& command, CommandOptions& options);
// The table's layout that --wide asks for.
TableLayout TableLayoutOf(const CommandOptions& options);
// --mode with the names of the view modes, into `mode`.
CLI::Option* AddMode(CLI::App& command, ViewMode& mode, const char* help);
CLI::Option* AddMode(CLI::App& command, std::optional<ViewMode>& mode, const char* help);

// Writes through `write` to a stream over standard output, checking every
// write and the final flush. Throws OutputError.
void WriteStandardOutput(void (*write)(std::ostream& out, const void* context),
                         const void* context);
template <class Write>
void WriteStandardOutput(const Write& write) {
  WriteStandardOutput(
      [](std::ostream& out, const void* context) { (*static_cast<const Write*>(context))(out); },
      &write);
}

// Writes the report to standard output in the chosen format; with CSV,
// which holds data lines only, the solve's message goes to standard error
// after them. Throws OutputError.
void PrintSolveMessageBesideCsv(const std::string& format, const std::string& message);
template <class Report, class Table, class Json, class Csv>
void Print(const std::string& format, const Report& report, const Table& table, const Json& json,
           const Csv& csv) {
  WriteStandardOutput([&](std::ostream& out) {
    if (format == "json") {
      json(out, report);
    } else if (format == "csv") {
      csv(out, report);
    } else {
      table(out, report);
    }
  });
  PrintSolveMessageBesideCsv(format, report.message);
}

// Writes the chart whole or not at all. Throws OutputError.
void WriteChart(const std::string& path, const std::string& svg);

// Writes the HTML report whole or not at all. Throws OutputError.
void WriteHtml(const std::string& path, const std::string& html);

// Loads the model file and selects the configuration of --config.
std::unique_ptr<ppr_host::PlantModel> LoadModel(const CommandOptions& options);

// The warnings one line each, cut to `columns`, then "N warnings: `pprsolve
// check MODEL` explains them"; nothing for none.
void WriteShortWarnings(std::ostream& out, const std::vector<ModelWarning>& warnings,
                        const CommandOptions& options, int columns);

// The model warnings of `view`, found before the solve (which changes what
// the host's links show) and printed on stderr one line each, unless
// --quiet.
std::vector<ModelWarning> Warn(const ppr_host::PlantModel& model, const CommandOptions& options,
                               const std::string& view);
std::vector<ModelWarning> Warn(const ppr_host::PlantModel& model, const CommandOptions& options,
                               ViewMode mode);

// A plan export (TaskJuggler, MS Project) of a failed solve, which has no
// times to export: writes only its reason to `err` (no `what` written) and
// the chart of --svg, and gives true. False for a solved view. Throws
// CommandError for an unwritable chart.
bool RefuseFailedPlanExport(const SolveReport& report, const char* what, const std::string& svgPath,
                            std::ostream& err);

// The end of a plan export whose project went to `out`: each warning of the
// writer to `err` ("pprsolve: warning: ..."), the Gantt chart of `report`
// into `svgPath` when it is not empty; exit status 0. Throws CommandError
// for an unwritable chart.
int FinishPlanExport(const SolveReport& report, const std::vector<std::string>& warnings,
                     const std::string& svgPath, std::ostream& out, std::ostream& err);

// The exit status of a solve that gave `result` and `message`.
int SolveExitStatus(HRESULT result, const std::string& message);

}  // namespace pprsolve
