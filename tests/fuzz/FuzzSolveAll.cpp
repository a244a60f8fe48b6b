// Fuzz harness of the whole solve: a model that loads is solved in every
// view mode, on the happy path and once per configuration, in the plain,
// type-5 and type-7 time sets, for its last product variant shown alone too,
// and each result is written in every format of the tool (table, JSON, CSV,
// SVG with and without links, the model check's table and JSON) into
// memory, with the `why` chains of the first rows, the TaskJuggler export
// and the station balance in all its formats. Beyond crashes and
// hangs it checks that every time is finite, that the table and the chart
// hold no control character, that the JSON is well formed, that a view
// solved twice shows what it showed once, and that nothing is left alive.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzChecks.h"
#include "PlantModel.h"
#include "analysis/ModelCheck.h"
#include "analysis/SolveExplanation.h"
#include "analysis/StationBalance.h"
#include "charts/BalanceChart.h"
#include "charts/GanttChart.h"
#include "commands/CheckCommand.h"
#include "commands/TjpCommand.h"
#include "commands/ViewSolves.h"
#include "formats/BalanceFormats.h"
#include "formats/CheckFormats.h"
#include "formats/CsvFormat.h"
#include "formats/JsonFormat.h"
#include "formats/TableFormat.h"
#include "read/ConfigsReport.h"
#include "read/GanttRows.h"
#include "read/HappyPathReport.h"
#include "read/ModelOutline.h"
#include "read/ModelWarning.h"
#include "read/SolveReport.h"

namespace {

// The time types of the three time sets.
constexpr int kTimeTypes[] = {1, 5, 7};
// Rows whose start `why` explains, per view: the first ones.
constexpr size_t kExplainedRows = 16;

template <class Report>
std::string Written(void (*write)(std::ostream&, const Report&), const Report& report) {
  std::ostringstream out;
  write(out, report);
  return out.str();
}

// Every time of a report is a finite number.
void ExpectFiniteTimes(const pprsolve::SolveReport& report, const std::string& what) {
  for (const pprsolve::GanttRow& row : report.rows) {
    const std::string rowWhat = what + ", row of \"" + row.object + "\"";
    ppr_fuzz::ExpectFinite(row.start, rowWhat);
    ppr_fuzz::ExpectFinite(row.end, rowWhat);
    for (const pprsolve::WrapSegment& wrap : row.wraps) {
      ppr_fuzz::ExpectFinite(wrap.start, rowWhat + ", a wrap segment");
      ppr_fuzz::ExpectFinite(wrap.end, rowWhat + ", a wrap segment");
    }
    for (const pprsolve::PathItemTimes& item : row.items) {
      ppr_fuzz::ExpectFinite(item.start, rowWhat + ", item \"" + item.id + "\"");
      ppr_fuzz::ExpectFinite(item.end, rowWhat + ", item \"" + item.id + "\"");
    }
  }
  for (const pprsolve::ObjectTimes& object : report.objects) {
    ppr_fuzz::ExpectFinite(object.start, what + ", object \"" + object.id + "\"");
    ppr_fuzz::ExpectFinite(object.end, what + ", object \"" + object.id + "\"");
  }
}

void ExpectFiniteTimes(const pprsolve::HappyPathReport& report, const std::string& what) {
  for (const pprsolve::ObjectTimes& activity : report.activities) {
    ppr_fuzz::ExpectFinite(activity.start, what + ", activity \"" + activity.id + "\"");
    ppr_fuzz::ExpectFinite(activity.end, what + ", activity \"" + activity.id + "\"");
  }
}

// A configuration whose solve failed has a record pair of two NaNs, which
// no format writes (every time of a failed report is written as none).
void ExpectFiniteTimes(const pprsolve::ConfigsReport& report, const std::string& what) {
  const bool failed = pprsolve::SolveFailed(report.result, report.message);
  for (const pprsolve::ConfigRecord& record : report.records) {
    for (const auto& [start, end] : record.times) {
      if (failed && std::isnan(start) && std::isnan(end)) continue;
      ppr_fuzz::ExpectFinite(start, what + ", object \"" + record.id + "\"");
      ppr_fuzz::ExpectFinite(end, what + ", object \"" + record.id + "\"");
    }
  }
}

// Every format of one report: its times are finite, the table shows no
// control character and the JSON is well formed.
template <class Report>
std::string WriteAll(const Report& report, void (*table)(std::ostream&, const Report&),
                     void (*json)(std::ostream&, const Report&),
                     void (*csv)(std::ostream&, const Report&), const std::string& what) {
  ExpectFiniteTimes(report, what);
  ppr_fuzz::ExpectNoControlCharacters(Written(table, report), what + " as a table");
  Written(csv, report);
  const std::string text = Written(json, report);
  ppr_fuzz::ExpectJson(text, what + " as JSON");
  return text;
}

std::vector<pprsolve::ModelWarning> Warnings(const ppr_host::PlantModel& model, int timeType,
                                             const std::string& view) {
  return pprsolve::CheckModel(pprsolve::ReadModelOutline(model, timeType), view);
}

// Solves the view in `mode` twice: the second solve must show the first's
// result.
void SolveView(const ppr_host::PlantModel& model, pprsolve::ViewMode mode, int timeType,
               const std::string& variant) {
  const std::string what = std::string("the ") + pprsolve::ModeName(mode) + " view (time type " +
                           std::to_string(timeType) + variant + ")";
  pprsolve::SolveReport first;
  try {
    first = pprsolve::RunSolve(model, mode, timeType, model.ProxyType());
  } catch (const pprsolve::CommandError&) {
    return;  // refused with a message, as the tool does
  }
  first.warnings = Warnings(model, timeType, pprsolve::ModeName(mode));
  const std::string json = WriteAll(first, pprsolve::WriteSolveTable, pprsolve::WriteSolveJson,
                                    pprsolve::WriteSolveCsv, what);
  ppr_fuzz::ExpectNoControlCharacters(pprsolve::RenderGanttSvg(first), what + " as SVG");
  if (!pprsolve::SolveFailed(first.result, first.message)) {
    for (size_t row = 0; row < first.rows.size() && row < kExplainedRows; ++row) {
      pprsolve::ExplainChain(first, first.rows[row].object);
    }
  }

  pprsolve::SolveReport second = pprsolve::RunSolve(model, mode, timeType, model.ProxyType());
  second.warnings = first.warnings;
  const std::string again = Written(pprsolve::WriteSolveJson, second);
  if (again != json) {
    ppr_fuzz::Fail(what + " solved twice shows something else:\n" + json + "\nthen\n" + again);
  }
  // The chart with the rows' links drawn as arrows.
  pprsolve::ReadRowDependencies(model, model.ProxyType(), second.rows);
  ppr_fuzz::ExpectNoControlCharacters(pprsolve::RenderGanttSvg(second, true),
                                      what + " as SVG with links");
}

// The classic view as a TaskJuggler project, and the station balance.
void ExportAndBalance(const ppr_host::PlantModel& model, int timeType, const std::string& what) {
  try {
    std::ostringstream project;
    std::ostringstream warnings;
    pprsolve::RunTjpExport(model, "fuzz.json", pprsolve::ViewMode::kClassic, timeType,
                           model.ProxyType(), pprsolve::DefaultTjpStart(), "", project, warnings);
  } catch (const pprsolve::CommandError&) {
  }
  try {
    const pprsolve::ModelOutline outline = pprsolve::ReadModelOutline(model, timeType, false);
    const pprsolve::BalanceReport balance = pprsolve::MeasureBalance(
        model, outline,
        pprsolve::RunSolve(model, pprsolve::ViewMode::kProductFlow, timeType, model.ProxyType(),
                           pprsolve::SolveReading::kRowsOnly));
    ppr_fuzz::ExpectNoControlCharacters(Written(pprsolve::WriteBalanceTable, balance),
                                        "the station balance" + what + " as a table");
    Written(pprsolve::WriteBalanceCsv, balance);
    ppr_fuzz::ExpectJson(Written(pprsolve::WriteBalanceJson, balance),
                         "the station balance" + what + " as JSON");
    ppr_fuzz::ExpectNoControlCharacters(pprsolve::RenderBalanceSvg(balance),
                                        "the station balance" + what + " as SVG");
  } catch (const pprsolve::CommandError&) {
  }
}

void SolveEverything(const ppr_host::PlantModel& model, const std::string& variant) {
  for (const int timeType : kTimeTypes) {
    for (const pprsolve::ViewModeName& entry : pprsolve::ViewModeNames()) {
      SolveView(model, entry.mode, timeType, variant);
    }
    const std::string what = " (time type " + std::to_string(timeType) + variant + ")";
    try {
      pprsolve::HappyPathReport happy = pprsolve::RunHappyPath(model, timeType);
      happy.warnings = Warnings(model, timeType, "happy-path");
      WriteAll(happy, pprsolve::WriteHappyPathTable, pprsolve::WriteHappyPathJson,
               pprsolve::WriteHappyPathCsv, "the happy path" + what);
    } catch (const pprsolve::CommandError&) {
    }
    for (const bool sequence : {false, true}) {
      try {
        pprsolve::ConfigsReport configs = pprsolve::RunConfigs(model, timeType, sequence);
        configs.warnings = Warnings(model, timeType, "configs");
        WriteAll(configs, pprsolve::WriteConfigsTable, pprsolve::WriteConfigsJson,
                 pprsolve::WriteConfigsCsv, "the configurations" + what);
      } catch (const pprsolve::CommandError&) {
      }
    }
    ExportAndBalance(model, timeType, what);
    pprsolve::CheckReport check;
    check.file = "fuzz.json";
    check.config = model.SelectedConfiguration();
    check.warnings = Warnings(model, timeType, "");
    ppr_fuzz::ExpectNoControlCharacters(Written(pprsolve::WriteCheckTable, check),
                                        "the model check" + what + " as a table");
    ppr_fuzz::ExpectJson(Written(pprsolve::WriteCheckJson, check), "the model check" + what);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const long liveBefore = ppr_fuzz::LiveComponents();
  {
    std::unique_ptr<ppr_host::PlantModel> model;
    try {
      model = ppr_host::PlantModel::LoadText(ppr_fuzz::InputText(data, size), "fuzz.json");
    } catch (const ppr_host::ModelError&) {
      return 0;  // the loader's own harness looks at refusals
    }
    SolveEverything(*model, "");
    // The last product variant shown alone.
    const std::vector<std::string> names = model->ConfigurationNames();
    if (!names.empty()) {
      model->SelectConfiguration(names.back());
      SolveEverything(*model, ", variant " + names.back());
    }
  }
  ppr_fuzz::ExpectNoComponentLeft(liveBefore, "solve");
  return 0;
}
