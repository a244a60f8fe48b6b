/*
 * Writes one finished line-balancing proposal as a table for people, as JSON and as CSV, computing
 * nothing but percentages on the way. Moves are stored as operation and station ids, so the table
 * first builds maps from ids to names and then walks the assignment in its given order. The JSON
 * writers add to a JsonWriter that the caller has already opened, which lets the same object stand
 * alone in an instance document or inside a larger report. Table numbers go through FormatShort or
 * Percent, while the CSV writes its loads with FormatExact. Parallel lists, such as operations
 * with their names and loads with the configurations, are read by shared index and must match in
 * length.
 */
#include "formats/ProposalFormats.h"

#include <cstdio>
#include <unordered_map>

#include "formats/CsvFormat.h"
#include "formats/JsonWriter.h"
#include "support/Text.h"

namespace pprsolve {

namespace {

// Takes a ratio, not a percentage: 0.912 gives "91.2%". snprintf cuts at the buffer's size, so a
// huge ratio is shortened and cannot overrun it.
std::string Percent(double ratio) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.1f%%", ratio * 100.0);
  return text;
}

// For the table's text only; the JSON and CSV writers take the raw strings and do their own
// quoting.
std::string Quoted(const std::string& text) { return "\"" + PrintableText(text) + "\""; }

// A time with its unit: "58 min", or "58" for a model without a unit.
std::string TimeText(double time, const std::string& unit) {
  return unit.empty() ? FormatShort(time) : FormatShort(time) + " " + unit;
}

void WriteNames(std::ostream& out, const std::vector<std::string>& names) {
  for (size_t index = 0; index < names.size(); ++index) {
    out << (index == 0 ? "" : ", ") << Quoted(names[index]);
  }
}

}  // namespace

// An empty bottleneck leaves out its bracket. A negative efficiency means that there is no such
// figure, and balance delay and smoothness are then dropped with it, so the line ends after the
// cycle time.
void WriteLineFiguresLine(std::ostream& out, const char* label, const LineFigures& figures,
                          const std::string& unit) {
  out << label << ": " << figures.stations << " station(s), cycle time "
      << TimeText(figures.cycleTime, unit);
  if (!figures.bottleneck.empty()) out << " (bottleneck " << Quoted(figures.bottleneck) << ")";
  if (figures.efficiency >= 0.0) {
    out << ", efficiency " << Percent(figures.efficiency) << ", balance delay "
        << Percent(figures.balanceDelay) << ", smoothness index "
        << FormatShort(figures.smoothness);
  }
  out << "\n";
}

// Writes members without the braces around them, so the caller must have an object open and must
// close it afterwards, as WriteProposalJson does for "line".
void WriteLineFiguresJson(JsonWriter& json, const LineFigures& figures) {
  json.Key("stations");
  json.Integer(figures.stations);
  json.Key("cycleTime");
  json.Number(figures.cycleTime);
  json.Key("bottleneck");
  json.String(figures.bottleneck);
  json.Key("totalWork");
  json.Number(figures.totalWork);
  json.Key("efficiency");
  // The negative marker becomes null, so that a reader of the JSON cannot take it for a measured
  // ratio. Balance delay is tested on its own below.
  if (figures.efficiency < 0.0) {
    json.Null();
  } else {
    json.Number(figures.efficiency);
  }
  json.Key("balanceDelay");
  if (figures.balanceDelay < 0.0) {
    json.Null();
  } else {
    json.Number(figures.balanceDelay);
  }
  json.Key("smoothness");
  json.Number(figures.smoothness);
}

void WriteProposalTable(std::ostream& out, const ProposalReport& proposal) {
  const std::string& unit = proposal.timeUnit;
  out << "proposal for " << Quoted(proposal.source) << ": ";
  if (proposal.stationsObjective) {
    // The lower bound is a station count under this objective and so has no unit; under the other
    // one it is a time and goes through TimeText.
    out << "fewest stations at cycle time " << TimeText(proposal.cycleTime, unit) << ": "
        << proposal.stations << " station(s), lower bound " << FormatShort(proposal.lowerBound);
  } else {
    out << "shortest cycle time on " << proposal.stations
        << " station(s): " << TimeText(proposal.cycleTime, unit) << ", lower bound "
        << TimeText(proposal.lowerBound, unit);
  }
  out << (proposal.optimal ? ", proven optimal" : ", not proven optimal") << " (" << proposal.nodes
      << " nodes, " << FormatShort(proposal.seconds) << " s)\n";
  std::unordered_map<std::string, std::string> nameOfStation;
  for (const ProposedStation& station : proposal.assignment) {
    nameOfStation[station.id] = station.name;
  }
  std::unordered_map<std::string, std::string> fromOf;
  // Holds the moved operations alone. If an operation were listed twice, its last move would win.
  for (const OperationMove& move : proposal.moved) fromOf[move.operation] = move.from;
  std::unordered_map<std::string, std::string> nameOfOperation;
  // Filled from all stations before any is printed: an operation moved out of one station is
  // listed under another one, possibly further down, and its name has to be known by then.
  for (const ProposedStation& station : proposal.assignment) {
    for (size_t index = 0; index < station.operations.size(); ++index) {
      nameOfOperation[station.operations[index]] = station.operationNames[index];
    }
  }
  for (const ProposedStation& station : proposal.assignment) {
    out << "station " << station.number << " " << Quoted(station.name)
        << (station.added ? " (new)" : "") << ": load " << TimeText(station.load, unit);
    // Guards the division. A load of 45 at a cycle time of 60 shows as 75.0%.
    if (proposal.cycleTime > 0.0) out << " (" << Percent(station.load / proposal.cycleTime) << ")";
    for (size_t index = 0; index < station.loads.size(); ++index) {
      // The load of each configuration takes its label from the report's list at the same index,
      // so that list must be at least as long as the station's loads.
      out << (index == 0 ? "; " : ", ") << PrintableText(proposal.configurations[index]) << " "
          << FormatShort(station.loads[index]);
    }
    out << "\n  operations: ";
    if (station.operationNames.empty()) out << "(none)";
    WriteNames(out, station.operationNames);
    out << "\n";
    if (!station.movedIn.empty()) {
      out << "  moved in: ";
      for (size_t index = 0; index < station.movedIn.size(); ++index) {
        const std::string& operation = station.movedIn[index];
        // The lookup with [] adds an empty entry for an operation without a recorded move, which
        // then prints as an empty name instead of failing.
        const std::string& from = fromOf[operation];
        out << (index == 0 ? "" : "; ") << Quoted(nameOfOperation[operation]) << " from "
            << Quoted(nameOfStation.count(from) > 0 ? nameOfStation[from] : from);
      }
      out << "\n";
    }
    if (!station.movedOut.empty()) {
      std::vector<std::string> names;
      for (const std::string& operation : station.movedOut) {
        names.push_back(nameOfOperation[operation]);
      }
      out << "  moved out: ";
      WriteNames(out, names);
      out << "\n";
    }
  }
  for (const KeptStation& station : proposal.emptyStations) {
    out << "station " << Quoted(station.name) << ": left empty by the proposal (kept)\n";
  }
  WriteLineFiguresLine(out, "proposed line", proposal.figures, unit);
}

// Writes one complete value, so the caller must have written a key first or be at a place where a
// value may stand. BeginObject and EndObject, like the array calls, have to stay paired on every
// path.
void WriteProposalJson(JsonWriter& json, const ProposalReport& proposal) {
  json.BeginObject();
  json.Key("objective");
  json.String(proposal.stationsObjective ? "stations" : "cycleTime");
  json.Key("cycleTime");
  json.Number(proposal.cycleTime);
  json.Key("stations");
  json.Integer(proposal.stations);
  json.Key("lowerBound");
  json.Number(proposal.lowerBound);
  json.Key("optimal");
  json.Bool(proposal.optimal);
  json.Key("seconds");
  json.Number(proposal.seconds);
  json.Key("nodes");
  json.Integer(static_cast<std::int64_t>(proposal.nodes));
  json.Key("assignment");
  json.BeginArray();
  for (const ProposedStation& station : proposal.assignment) {
    json.BeginObject();
    json.Key("station");
    json.Integer(station.number);
    json.Key("id");
    json.String(station.id);
    json.Key("name");
    json.String(station.name);
    json.Key("added");
    json.Bool(station.added);
    json.Key("operations");
    json.BeginArray();
    for (const std::string& operation : station.operations) json.String(operation);
    json.EndArray();
    json.Key("load");
    json.Number(station.load);
    json.Key("loads");
    // An object keyed by configuration name, so a reader needs no separate list of configurations
    // to tell the loads apart.
    json.BeginObject();
    for (size_t index = 0; index < station.loads.size(); ++index) {
      json.Key(proposal.configurations[index]);
      json.Number(station.loads[index]);
    }
    json.EndObject();
    json.EndObject();
  }
  json.EndArray();
  json.Key("moved");
  json.BeginArray();
  for (const OperationMove& move : proposal.moved) {
    json.BeginObject();
    json.Key("operation");
    json.String(move.operation);
    json.Key("from");
    json.String(move.from);
    json.Key("to");
    json.String(move.to);
    json.EndObject();
  }
  json.EndArray();
  json.Key("emptyStations");
  json.BeginArray();
  // Ids alone, unlike the table, which shows these stations by name.
  for (const KeptStation& station : proposal.emptyStations) json.String(station.id);
  json.EndArray();
  json.Key("line");
  json.BeginObject();
  WriteLineFiguresJson(json, proposal.figures);
  json.EndObject();
  json.EndObject();
}

void WriteInstanceProposalJson(std::ostream& out, const ProposalReport& proposal) {
  JsonWriter json(out);
  json.BeginObject();
  json.Key("instance");
  json.String(proposal.source);
  json.Key("proposal");
  WriteProposalJson(json, proposal);
  json.EndObject();
  // Comes last, once the outermost object is closed.
  json.Finish();
}

// The station's columns repeat on each of its operations' lines, so summing stationLoad over the
// lines counts a station several times. A station without operations gets no line at all.
void WriteProposalCsv(std::ostream& out, const ProposalReport& proposal) {
  out << "station,stationId,stationName,stationLoad,operation,operationName,movedFrom\n";
  std::unordered_map<std::string, std::string> fromOf;
  for (const OperationMove& move : proposal.moved) fromOf[move.operation] = move.from;
  for (const ProposedStation& station : proposal.assignment) {
    for (size_t index = 0; index < station.operations.size(); ++index) {
      const std::string& operation = station.operations[index];
      auto from = fromOf.find(operation);
      // Holds the id of the former station, and stays empty for an operation that keeps its place.
      out << station.number << "," << CsvField(station.id) << "," << CsvField(station.name) << ","
          << FormatExact(station.load) << "," << CsvField(operation) << ","
          << CsvField(station.operationNames[index]) << ","
          << (from == fromOf.end() ? "" : CsvField(from->second)) << "\n";
    }
  }
}

}  // namespace pprsolve
