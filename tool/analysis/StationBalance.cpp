/*
 * Measures how much work each station of a line carries against its cycle time, and puts a
 * proposed assignment in the same form. The loads come from the model outline, work that the
 * solved rows show under another station is added to both stations concerned, and the stations are
 * then sorted along the material flow. Until that sorting, the loads and the station nodes are
 * parallel lists matched by position, so drifted work has to be added before it.
 */
#include "analysis/StationBalance.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "PlantModel.h"
#include "analysis/StationWork.h"
#include "read/GanttRows.h"
#include "read/GanttView.h"
#include "read/ModelOutline.h"
#include "read/SolveReport.h"

namespace pprsolve {

namespace {

StationLoad LoadOf(const ModelOutline& outline, const JudgedStation& judged) {
  // The operations and the work content of everything shown; the judgement
  // of the configuration that loads the station most.
  const StationWork measured = MeasureStation(outline, judged.measured.station);
  const OutlineNode& system = outline.nodes[static_cast<size_t>(measured.station)];
  StationLoad station;
  station.id = system.id;
  station.name = system.name.empty() ? system.id : system.name;
  station.cycleTime = measured.cycleTime;
  for (const OperationWork& part : measured.operations) {
    const OutlineNode& operation = outline.nodes[static_cast<size_t>(part.node)];
    station.operations.push_back({operation.id,
                                  operation.name.empty() ? operation.id : operation.name,
                                  part.duration, part.work, part.depth});
  }
  station.workContent = measured.workContent;
  station.configurationWork = judged.perConfiguration;
  const size_t judgedBy = static_cast<size_t>(judged.judgedBy);
  // Configurations are counted from 1 here, so 2 takes the name at index 1. The name stays empty
  // when the judgement holds for every configuration or the number is past the list.
  if (judged.judgedBy != kEveryConfiguration && judgedBy <= outline.configurationNames.size()) {
    station.judgedConfiguration = outline.configurationNames[judgedBy - 1];
  }
  station.judgedWork = judged.measured.workContent;
  station.utilisation = judged.measured.utilisation;
  station.idle = judged.measured.idle;
  station.overload = judged.measured.overload;
  return station;
}

// Stations after every station that flows into them (Kahn's order over
// the material flows, the model's order among the ready ones).
std::vector<StationLoad> InFlowOrder(const ModelOutline& outline, const std::vector<int>& nodes,
                                     const std::vector<StationLoad>& stations) {
  // Turns an outline node into its position in `nodes` and `stations`, which must run in parallel.
  std::unordered_map<int, size_t> stationOf;
  for (size_t index = 0; index < nodes.size(); ++index) stationOf[nodes[index]] = index;
  std::map<size_t, std::vector<size_t>> downstream;
  std::vector<int> waiting(stations.size(), 0);
  for (size_t index = 0; index < stations.size(); ++index) {
    std::set<size_t> seen;
    for (int source : outline.nodes[static_cast<size_t>(nodes[index])].flowSources) {
      auto from = stationOf.find(source);
      // Flows from something that is not a station of the line, and from a station to itself, put
      // no order on the stations.
      if (from == stationOf.end() || from->second == index) continue;
      if (!seen.insert(from->second).second) continue;
      downstream[from->second].push_back(index);
      ++waiting[index];
    }
  }
  // An ordered set, so that taking its first element gives the station that comes first in the
  // model.
  std::set<size_t> ready;
  for (size_t index = 0; index < stations.size(); ++index) {
    if (waiting[index] == 0) ready.insert(index);
  }
  std::vector<StationLoad> ordered;
  std::vector<bool> placed(stations.size(), false);
  while (ordered.size() < stations.size()) {
    if (ready.empty()) {
      // A loop of flows: the first station not placed goes next.
      for (size_t index = 0; index < stations.size(); ++index) {
        if (!placed[index]) {
          ready.insert(index);
          break;
        }
      }
    }
    // With two stations that feed each other, both wait for one. Station 0 is forced in and
    // placed, which brings station 1 down to 0 and makes it ready; station 1 then releases station
    // 0, which is already placed and not added again.
    const size_t next = *ready.begin();
    ready.erase(ready.begin());
    if (placed[next]) continue;
    placed[next] = true;
    ordered.push_back(stations[next]);
    for (size_t to : downstream[next]) {
      if (--waiting[to] == 0 && !placed[to]) ready.insert(to);
    }
  }
  return ordered;
}

// The work in the product-flow view's rows that shows under the systems of
// a station other than the one that holds it, measured as work content
// measures it (StationWork.h): a segment of an operation without children
// is worth its length; a segment of a composite operation the larger of
// its children's segments' work and the part of its own duration (from its
// start) that falls within the segment.
class DriftedWork {
 public:
  DriftedWork(const ModelOutline& outline, const std::vector<GanttRow>& rows)
      : outline_(outline), rows_(rows), children_(rows.size()) {
    for (size_t node = 0; node < outline.nodes.size(); ++node) {
      nodeOf_.emplace(outline.nodes[node].id, static_cast<int>(node));
    }
    for (size_t row = 0; row < rows.size(); ++row) {
      if (rows[row].parent < rows.size()) children_[rows[row].parent].push_back(row);
      const int node = NodeOf(row);
      if (node < 0) continue;
      // Keeps the earliest start over all rows of the object, segments included. WorkOfSegment
      // counts the operation's own duration from there.
      auto start = startOf_.emplace(node, rows[row].start);
      if (!start.second) start.first->second = std::min(start.first->second, rows[row].start);
    }
  }

  // Adds the drifted work to the stations' driftedOut and driftedIn.
  void AddTo(std::vector<StationLoad>& stations, const std::vector<int>& stationNodes) const {
    std::unordered_map<int, size_t> loadOf;
    for (size_t index = 0; index < stationNodes.size(); ++index)
      loadOf[stationNodes[index]] = index;
    for (size_t row = 0; row < rows_.size(); ++row) {
      const GanttRow& shown = rows_[row];
      if (!shown.segment || shown.parent >= rows_.size()) continue;
      const int operation = NodeOf(row);
      const int under = NodeOf(shown.parent);
      // Only an operation shown directly under a system is counted here. Segments nested in
      // another operation are reached through WorkOfSegment, and would be counted twice otherwise.
      if (operation < 0 || under < 0 || Node(operation).system || !Node(under).system) continue;
      const int own = StationOf(outline_, operation);
      const int host = StationAtOrAbove(outline_, under);
      if (own == host) continue;
      const double work = WorkOfSegment(row);
      auto from = loadOf.find(own);
      // Each side is looked up by itself, so if only one of the two is in the list, that one still
      // gets its share.
      if (from != loadOf.end()) stations[from->second].driftedOut += work;
      auto to = loadOf.find(host);
      if (to != loadOf.end()) stations[to->second].driftedIn += work;
    }
  }

 private:
  const OutlineNode& Node(int node) const { return outline_.nodes[static_cast<size_t>(node)]; }

  int NodeOf(size_t row) const {
    auto found = nodeOf_.find(rows_[row].object);
    return found == nodeOf_.end() ? -1 : found->second;
  }

  double WorkOfSegment(size_t row) const {
    const GanttRow& segment = rows_[row];
    const int node = NodeOf(row);
    const double length = std::max(0.0, segment.end - segment.start);
    if (node < 0 || Node(node).children.empty()) return length;
    double parts = 0.0;
    for (size_t child : children_[row]) {
      const int childNode = NodeOf(child);
      // A child segment is measured the same way, down to operations without children, which
      // return their length.
      if (childNode >= 0 && !Node(childNode).system) parts += WorkOfSegment(child);
    }
    const double start = startOf_.at(node);
    // For an operation of duration 10 that starts at 5, its own work ends at 15. A segment from 12
    // to 20 thus holds 3 of it; if the children's segments add up to 2, the result is 3. A segment
    // that begins after 15 has none and counts only its children.
    const double ownEnd = std::min(segment.end, start + Node(node).duration);
    const double own = std::max(0.0, ownEnd - std::max(segment.start, start));
    return std::max(parts, own);
  }

  const ModelOutline& outline_;
  const std::vector<GanttRow>& rows_;
  std::vector<std::vector<size_t>> children_;    // row -> the rows shown under it
  std::unordered_map<std::string, int> nodeOf_;  // object id -> node
  std::unordered_map<int, double> startOf_;      // node -> its earliest start among the rows
};

}  // namespace

BalanceReport MeasureBalance(const ppr_host::PlantModel& model, const ModelOutline& outline,
                             const SolveReport& solved) {
  BalanceReport report;
  report.model = model.Name();
  report.configuration = model.SelectedConfiguration();
  report.configurations = model.ConfigurationNames();
  report.timeType = solved.timeType;
  report.timeUnit = model.TimeUnit();
  const std::vector<int> stationNodes = StationsOf(outline);
  std::vector<StationLoad> stations;
  stations.reserve(stationNodes.size());
  for (int station : stationNodes)
    stations.push_back(LoadOf(outline, JudgeStation(outline, station)));

  report.result = solved.result;
  report.message = solved.message;
  // AddTo matches loads to nodes by position, so it must run before InFlowOrder changes the order.
  // MeasureToday comes last because it takes the report with its stations filled in.
  DriftedWork(outline, solved.rows).AddTo(stations, stationNodes);
  report.stations = InFlowOrder(outline, stationNodes, stations);
  report.line = MeasureToday(report);
  return report;
}

BalanceReport ProposalAsBalance(const BalanceReport& today) {
  BalanceReport report;
  // Without a proposal the report comes back with no stations and default values.
  if (!today.proposal) return report;
  const ProposalReport& proposal = *today.proposal;
  report.timeType = today.timeType;
  report.timeUnit = today.timeUnit;
  for (const ProposedStation& station : proposal.assignment) {
    StationLoad load;
    load.id = station.id;
    load.name = station.name;
    load.cycleTime = proposal.cycleTime;
    // The ids, names and loads of a station's operations are read by the same index, so the three
    // lists must be equally long.
    for (size_t index = 0; index < station.operations.size(); ++index) {
      StationOperation operation;
      operation.id = station.operations[index];
      operation.name = station.operationNames[index];
      operation.duration = station.operationLoads[index];
      // The proposal gives one load per operation, which serves as both duration and work.
      operation.work = operation.duration;
      load.operations.push_back(operation);
    }
    load.workContent = station.load;
    load.judgedWork = station.load;
    // A load of 8 in a cycle of 10 gives a utilisation of 0.8, 2 idle and no overload. Without a
    // cycle time the utilisation is -1, for unknown, and the whole load shows as overload.
    load.utilisation = load.cycleTime > 0.0 ? load.workContent / load.cycleTime : -1.0;
    load.idle = std::max(0.0, load.cycleTime - load.workContent);
    load.overload = std::max(0.0, load.workContent - load.cycleTime);
    report.stations.push_back(load);
  }
  return report;
}

}  // namespace pprsolve
