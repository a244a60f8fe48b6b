// Table, JSON and CSV of the station balance.
#include "formats/BalanceFormats.h"

#include "formats/CsvFormat.h"
#include "formats/JsonFormat.h"
#include "formats/JsonWriter.h"
#include "formats/ProposalFormats.h"
#include "formats/TableFormat.h"
#include "read/SolveReport.h"
#include "support/Text.h"

namespace pprsolve {

namespace {

// A negative ratio marks a utilisation that does not exist, as for a station without a cycle, and
// gives "-". Otherwise the ratio is shown with one decimal: 0.875 gives "87.5%", and an overloaded
// 1.2 gives "120.0%".
std::string Percent(double ratio) {
  if (ratio < 0.0) return "-";
  char text[32];
  std::snprintf(text, sizeof(text), "%.1f%%", ratio * 100.0);
  return text;
}

// Fits `text` into a column of `width`: longer text is shortened first, then spaces fill the rest,
// on the left if `right` is set. "12.5" in a width of 6 and set right becomes two spaces and
// "12.5". The max with 0 matters because a negative difference cast to size_t would ask for an
// enormous string.
std::string Padded(const std::string& text, int width, bool right) {
  const std::string cut = Ellipsize(text, width);
  const std::string pad(static_cast<size_t>(std::max(0, width - TextWidth(cut))), ' ');
  return right ? pad + cut : cut + pad;
}

}  // namespace

void WriteBalanceTable(std::ostream& out, const BalanceReport& report) {
  // A failed solve drifts nothing: its drifted work is left out, not shown as 0.
  const bool solved = !SolveFailed(report.result, report.message);
  ModelLabel label;
  label.name = report.model;
  label.timeUnit = report.timeUnit;
  label.configuration = report.configuration;
  label.configurations = report.configurations;
  out << HeaderLine(label,
                    "station balance of " + std::to_string(report.stations.size()) +
                        " station(s) in flow order",
                    TimeTypeText(report.timeType))
      << "\n";
  // Starts at the width of the heading "STATION" and grows with the longest name, up to 44: names
  // of 12 and 60 give 44, and Padded shortens the longer one. The width is measured on the
  // PrintableText form, since that is what the rows print.
  int nameWidth = 7;
  for (const StationLoad& station : report.stations) {
    nameWidth = std::max(nameWidth, std::min(44, TextWidth(PrintableText(station.name))));
  }
  // Without --config, one WORK column per configuration and one of all of
  // them mixed; the station is judged by the configuration that loads it
  // most (the mix is never built).
  const bool byConfiguration =
      !report.stations.empty() && !report.stations.front().configurationWork.empty();
  // The headings also set the column widths: each value below is padded to the width of its
  // heading, so the order here must match the order in which the values are pushed for a station.
  std::vector<std::string> headings = {"CYCLE"};
  if (byConfiguration) {
    for (const std::string& configuration : report.configurations) {
      headings.push_back("WORK " + Ellipsize(PrintableText(configuration), 16));
    }
    headings.push_back("MIXED");
  } else {
    headings.push_back("WORK");
  }
  for (const char* heading : {"UTILISATION", "IDLE", "OVERLOAD", "DRIFTED OUT", "DRIFTED IN"}) {
    headings.push_back(heading);
  }
  out << Padded("STATION", nameWidth, false);
  for (const std::string& heading : headings) out << "  " << heading;
  out << "\n";
  for (const StationLoad& station : report.stations) {
    // One value per heading, in the same order. With two configurations that makes 1 cycle, 2
    // works, 1 mixed and 5 figures, 9 on both sides; without them it is 7. The loop that prints
    // the values indexes `headings` by the same column, so a value added here needs a heading
    // there.
    std::vector<std::string> values = {FormatShort(station.cycleTime)};
    if (byConfiguration) {
      for (size_t index = 0; index < report.configurations.size(); ++index) {
        // The first station alone decided whether these columns exist, so another station may hold
        // fewer works than there are configurations. The "-" fills the gap and keeps the later
        // values under their headings.
        values.push_back(index < station.configurationWork.size()
                             ? FormatShort(station.configurationWork[index])
                             : "-");
      }
    }
    // Stands under MIXED when there are columns per configuration, and under WORK otherwise.
    values.push_back(FormatShort(station.workContent));
    values.push_back(Percent(station.utilisation));
    values.push_back(FormatShort(station.idle));
    values.push_back(FormatShort(station.overload));
    values.push_back(solved ? FormatShort(station.driftedOut) : "-");
    values.push_back(solved ? FormatShort(station.driftedIn) : "-");
    out << Padded(PrintableText(station.name), nameWidth, false);
    for (size_t column = 0; column < values.size(); ++column) {
      out << "  " << Padded(values[column], TextWidth(headings[column]), true);
    }
    // Written after the last column and without a heading, so it does not affect the alignment.
    // The configuration is named only when the station was judged by one.
    if (station.Overloaded()) {
      out << "  overloaded";
      if (!station.judgedConfiguration.empty()) {
        out << " in \"" << PrintableText(station.judgedConfiguration) << "\"";
      }
    }
    out << "\n";
  }
  if (byConfiguration) {
    out << "MIXED: every configuration's work together, which no variant builds; UTILISATION, "
           "IDLE and OVERLOAD are those of the configuration that loads the station most.\n";
  }
  // The stations are printed even after a failed solve, because their work content comes from the
  // model; this line tells the reader why the drifted columns show "-".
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

// Writes the report in one pass, so the order of the calls is the order of the document: each Key
// must be followed by exactly one value, object or array, and each Begin by its End. Texts are
// passed on raw, without the PrintableText and shortening of the table.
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
  json.Key("model");
  json.String(report.model);
  // Only a balance of one configuration names it, as in the other reports.
  if (!report.configuration.empty()) {
    json.Key("configuration");
    json.String(report.configuration);
  }
  json.Key("configurations");
  json.BeginArray();
  for (const std::string& configuration : report.configurations) json.String(configuration);
  json.EndArray();
  json.Key("timeUnit");
  // A model without a time unit gives null, so that the key is present in every report.
  if (report.timeUnit.empty()) {
    json.Null();
  } else {
    json.String(report.timeUnit);
  }
  WriteWarningsJson(json, report.warnings);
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
    // The same negative marker that the table shows as "-" becomes null here, so that a reader
    // never takes it for a real ratio.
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
    // Without --config: each configuration's work content, and the one the
    // station is judged by (utilisation, idle and overload are its).
    if (!station.configurationWork.empty()) {
      json.Key("workByConfiguration");
      json.BeginObject();
      for (size_t index = 0; index < station.configurationWork.size(); ++index) {
        // A work without a matching configuration name is keyed by its position, counted from 1:
        // with two names and three works, the third gets "#3". This keeps the index within
        // `configurations` and the work in the output.
        json.Key(index < report.configurations.size() ? report.configurations[index]
                                                      : "#" + std::to_string(index + 1));
        json.Number(station.configurationWork[index]);
      }
      json.EndObject();
    }
    json.Key("judgedConfiguration");
    // Null when no single configuration was used to judge the station; unlike
    // `workByConfiguration`, the key is always written.
    if (station.judgedConfiguration.empty()) {
      json.Null();
    } else {
      json.String(station.judgedConfiguration);
    }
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
  // The key is left out when there is no proposal, rather than written as null.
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
  // A proposal replaces the station lines instead of following them, since its CSV is written by
  // another function and one output should keep to one header. The JSON and the table give both.
  if (report.proposal) {
    WriteProposalCsv(out, *report.proposal);
    return;
  }
  const bool timed = !SolveFailed(report.result, report.message);
  const std::string configured = report.configuration.empty() ? "" : ",configuration";
  // The end of every line, built once because the solve's state and the configuration are the same
  // for all stations. A solved balance of a configuration Base ends in "true,Base"; a failed one
  // without a configuration ends in "false". Its extra field must appear under the same condition
  // as the heading in `configured`, or lines and header would differ in length.
  const std::string solved =
      std::string(timed ? "true" : "false") +
      (report.configuration.empty() ? "" : "," + CsvField(report.configuration));
  out << "id,name,cycleTime,workContent,utilisation,idle,overload,driftedOut,driftedIn,solved"
      << configured << "\n";
  for (const StationLoad& station : report.stations) {
    // Unknown figures leave an empty cell but keep their comma, so every line has the same number
    // of columns. Only the texts go through CsvField, as they may hold commas or quotes.
    out << CsvField(station.id) << "," << CsvField(station.name) << ","
        << FormatExact(station.cycleTime) << "," << FormatExact(station.workContent) << ","
        << (station.utilisation < 0.0 ? "" : FormatExact(station.utilisation)) << ","
        << FormatExact(station.idle) << "," << FormatExact(station.overload) << ","
        << (timed ? FormatExact(station.driftedOut) : "") << ","
        << (timed ? FormatExact(station.driftedIn) : "") << "," << solved << "\n";
  }
}

}  // namespace pprsolve
