// Table, JSON and CSV of the station balance.
#include "formats/BalanceFormats.h"

#include "formats/CsvFormat.h"
#include "formats/JsonWriter.h"
#include "formats/ProposalFormats.h"
#include "read/SolveReport.h"
#include "support/Text.h"

namespace pprsolve {

namespace {

std::string Percent(double ratio) {
  if (ratio < 0.0) return "-";
  char text[32];
  std::snprintf(text, sizeof(text), "%.1f%%", ratio * 100.0);
  return text;
}

std::string Padded(const std::string& text, int width, bool right) {
  const std::string cut = Ellipsize(text, width);
  const std::string pad(static_cast<size_t>(std::max(0, width - TextWidth(cut))), ' ');
  return right ? pad + cut : cut + pad;
}

}  // namespace

void WriteBalanceTable(std::ostream& out, const BalanceReport& report) {
  // A failed solve drifts nothing: its drifted work is left out, not shown as 0.
  const bool solved = !SolveFailed(report.result, report.message);
  out << "pprsolve: station balance, time type " << report.timeType << ", "
      << report.stations.size() << " station(s) with a cycle time, in flow order"
      << ConfigurationText(report.configuration) << "\n";
  int nameWidth = 7;
  for (const StationLoad& station : report.stations) {
    nameWidth = std::max(nameWidth, std::min(44, TextWidth(PrintableText(station.name))));
  }
  const char* headings[] = {"CYCLE",    "WORK",        "UTILISATION", "IDLE",
                            "OVERLOAD", "DRIFTED OUT", "DRIFTED IN"};
  out << Padded("STATION", nameWidth, false);
  for (const char* heading : headings) out << "  " << heading;
  out << "\n";
  for (const StationLoad& station : report.stations) {
    const std::string values[] = {FormatShort(station.cycleTime),
                                  FormatShort(station.workContent),
                                  Percent(station.utilisation),
                                  FormatShort(station.idle),
                                  FormatShort(station.overload),
                                  solved ? FormatShort(station.driftedOut) : "-",
                                  solved ? FormatShort(station.driftedIn) : "-"};
    out << Padded(PrintableText(station.name), nameWidth, false);
    for (size_t column = 0; column < 7; ++column) {
      out << "  " << Padded(values[column], TextWidth(headings[column]), true);
    }
    if (station.Overloaded()) out << "  overloaded";
    out << "\n";
  }
  if (!solved) {
    out << "not solved: "
        << (report.message.empty() ? "the solve failed" : PrintableLines(report.message))
        << " (the work content is the model's; what drifts is not known)\n";
  } else {
    out << "message: (none)\n";
  }
  out << "result: " << FormatResult(report.result) << "\n";
  WriteLineFiguresLine(out, "today's line", report.line, report.timeUnit);
  if (report.proposal) WriteProposalTable(out, *report.proposal);
}

void WriteBalanceJson(std::ostream& out, const BalanceReport& report) {
  JsonWriter json(out);
  json.BeginObject();
  json.Key("result");
  json.String(FormatResult(report.result));
  json.Key("message");
  json.String(report.message);
  const bool solved = !SolveFailed(report.result, report.message);
  json.Key("solved");
  json.Bool(solved);
  if (!report.configuration.empty()) {
    json.Key("configuration");
    json.String(report.configuration);
  }
  json.Key("stations");
  json.BeginArray();
  for (const StationLoad& station : report.stations) {
    json.BeginObject();
    json.Key("id");
    json.String(station.id);
    json.Key("name");
    json.String(station.name);
    json.Key("cycleTime");
    json.Number(station.cycleTime);
    json.Key("workContent");
    json.Number(station.workContent);
    json.Key("utilisation");
    if (station.utilisation < 0.0) {
      json.Null();
    } else {
      json.Number(station.utilisation);
    }
    json.Key("idle");
    json.Number(station.idle);
    json.Key("overload");
    json.Number(station.overload);
    // A failed solve drifts nothing that is known: null, not 0.
    json.Key("driftedOut");
    if (solved) {
      json.Number(station.driftedOut);
    } else {
      json.Null();
    }
    json.Key("driftedIn");
    if (solved) {
      json.Number(station.driftedIn);
    } else {
      json.Null();
    }
    json.Key("overloaded");
    json.Bool(station.Overloaded());
    json.Key("operations");
    json.BeginArray();
    for (const StationOperation& operation : station.operations) {
      json.BeginObject();
      json.Key("id");
      json.String(operation.id);
      json.Key("name");
      json.String(operation.name);
      json.Key("duration");
      json.Number(operation.duration);
      json.Key("work");
      json.Number(operation.work);
      json.EndObject();
    }
    json.EndArray();
    json.EndObject();
  }
  json.EndArray();
  json.Key("line");
  json.BeginObject();
  WriteLineFiguresJson(json, report.line);
  json.EndObject();
  if (report.proposal) {
    json.Key("proposal");
    WriteProposalJson(json, *report.proposal);
  }
  json.EndObject();
  json.Finish();
}

// `solved` comes last, as in the solve's CSV, so that columns read by
// position keep their place: after a failed solve the drifted columns are
// empty and `solved` says they are not known. With --config,
// `configuration` follows it.
void WriteBalanceCsv(std::ostream& out, const BalanceReport& report) {
  if (report.proposal) {
    WriteProposalCsv(out, *report.proposal);
    return;
  }
  const bool timed = !SolveFailed(report.result, report.message);
  const std::string configured = report.configuration.empty() ? "" : ",configuration";
  const std::string solved =
      std::string(timed ? "true" : "false") +
      (report.configuration.empty() ? "" : "," + CsvField(report.configuration));
  out << "id,name,cycleTime,workContent,utilisation,idle,overload,driftedOut,driftedIn,solved"
      << configured << "\n";
  for (const StationLoad& station : report.stations) {
    out << CsvField(station.id) << "," << CsvField(station.name) << ","
        << FormatExact(station.cycleTime) << "," << FormatExact(station.workContent) << ","
        << (station.utilisation < 0.0 ? "" : FormatExact(station.utilisation)) << ","
        << FormatExact(station.idle) << "," << FormatExact(station.overload) << ","
        << (timed ? FormatExact(station.driftedOut) : "") << ","
        << (timed ? FormatExact(station.driftedIn) : "") << "," << solved << "\n";
  }
}

}  // namespace pprsolve
