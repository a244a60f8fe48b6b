// Table, JSON and CSV of the station balance.
#include "BalanceFormats.h"

#include <nlohmann/json.hpp>

#include "Formats.h"

namespace pprsolve {

namespace {

// A negative ratio stands for "no value" and gives "-"; any other is scaled to percent with one
// decimal, so 0.875 becomes "87.5%" and 1.2 becomes "120.0%".
std::string Percent(double ratio) {
  if (ratio < 0.0) return "-";
  char text[32];
  std::snprintf(text, sizeof(text), "%.1f%%", ratio * 100.0);
  return text;
}

// Fits `text` to a column by cutting it first and then filling up with spaces. The fill is counted
// with TextWidth, not in bytes, so that names with multi-byte characters still line up. The max
// with 0 matters because a negative count cast to size_t would ask for a huge string.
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
      << report.stations.size() << " station(s) with a cycle time, in flow order\n";
  // 7 is the width of the heading "STATION", the least this column can have. Names widen it up to
  // 44: with names 5 and 60 wide it becomes 44, and Padded shortens the longer one.
  int nameWidth = 7;
  for (const StationLoad& station : report.stations) {
    // Measured on the escaped text, since that is what the row prints; an escaped control
    // character takes more room than the raw one.
    nameWidth = std::max(nameWidth, std::min(44, TextWidth(PrintableText(station.name))));
  }
  const char* headings[] = {"CYCLE",    "WORK",        "UTILISATION", "IDLE",
                            "OVERLOAD", "DRIFTED OUT", "DRIFTED IN"};
  out << Padded("STATION", nameWidth, false);
  for (const char* heading : headings) out << "  " << heading;
  out << "\n";
  for (const StationLoad& station : report.stations) {
    // Same order as `headings`: the loop below pairs the two arrays by index, so a new column
    // needs an entry in both and a higher count there.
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
}

void WriteBalanceJson(std::ostream& out, const BalanceReport& report) {
  using Json = nlohmann::ordered_json;
  Json document;
  document["result"] = FormatResult(report.result);
  document["message"] = report.message;
  // Tells readers whether the drifted values below mean anything, as they are written after a
  // failed solve too.
  document["solved"] = !SolveFailed(report.result, report.message);
  Json stations = Json::array();
  for (const StationLoad& station : report.stations) {
    Json shown;
    shown["id"] = station.id;
    shown["name"] = station.name;
    shown["cycleTime"] = station.cycleTime;
    shown["workContent"] = station.workContent;
    // A default-constructed Json is null, so a station without a utilisation keeps the key but
    // shows no negative number.
    shown["utilisation"] = station.utilisation < 0.0 ? Json() : Json(station.utilisation);
    shown["idle"] = station.idle;
    shown["overload"] = station.overload;
    shown["driftedOut"] = station.driftedOut;
    shown["driftedIn"] = station.driftedIn;
    shown["overloaded"] = station.Overloaded();
    Json operations = Json::array();
    for (const StationOperation& operation : station.operations) {
      operations.push_back(
          {{"id", operation.id}, {"name", operation.name}, {"duration", operation.duration}});
    }
    shown["operations"] = operations;
    stations.push_back(shown);
  }
  document["stations"] = stations;
  // With the replace handler, invalid UTF-8 in a name or message comes out as U+FFFD; the default
  // handler would throw.
  out << document.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
}

// `solved` comes last, as in the solve's CSV, so that columns read by
// position keep their place: after a failed solve the drifted columns hold
// 0 and `solved` says they are not known.
void WriteBalanceCsv(std::ostream& out, const BalanceReport& report) {
  const char* solved = SolveFailed(report.result, report.message) ? "false" : "true";
  out << "id,name,cycleTime,workContent,utilisation,idle,overload,driftedOut,driftedIn,solved\n";
  for (const StationLoad& station : report.stations) {
    // A negative utilisation leaves its field empty but keeps the comma, so each row has the
    // header's ten columns.
    out << CsvField(station.id) << "," << CsvField(station.name) << ","
        << FormatExact(station.cycleTime) << "," << FormatExact(station.workContent) << ","
        << (station.utilisation < 0.0 ? "" : FormatExact(station.utilisation)) << ","
        << FormatExact(station.idle) << "," << FormatExact(station.overload) << ","
        << FormatExact(station.driftedOut) << "," << FormatExact(station.driftedIn) << ","
        << solved << "\n";
  }
}

}  // namespace pprsolve
