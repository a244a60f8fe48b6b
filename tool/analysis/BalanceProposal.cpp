#include "analysis/BalanceProposal.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "AssignmentCheck.h"
#include "BalancingFormats.h"
#include "LineBalancing.h"
#include "PlantModel.h"
#include "analysis/ProposalMoves.h"
#include "analysis/StationBalance.h"
#include "analysis/StationWork.h"
#include "read/ModelOutline.h"
#include "support/Text.h"

namespace pprsolve {

namespace {

using ppr_balancing::BalancingObjective;
using ppr_balancing::BalancingProblem;
using ppr_balancing::BalancingResult;

// The stations and tasks of a plant, read off its outline.
struct PlantLine {
  struct Station {
    std::string id;
    std::string name;
    double cycleTime = 0.0;
  };
  std::vector<Station> stations;  // today's, in flow order
  std::vector<std::string> taskNames;
  std::vector<int> todayStation;  // of each task, an index into stations
  BalancingProblem problem;
};

// Reads the stations in `today`'s order and the objects right below each
// of them as its tasks. Operations deeper down belong to their task; a
// system with a cycle time of its own is a station, not a task.
PlantLine ReadPlantLine(const ModelOutline& outline, const BalanceReport& today,
                        const std::string& selected) {
  PlantLine line;
  std::unordered_map<std::string, int> nodeOfId;
  for (size_t node = 0; node < outline.nodes.size(); ++node) {
    nodeOfId.emplace(outline.nodes[node].id, static_cast<int>(node));
  }
  const bool perConfiguration = outline.configurationCount > 0 && !outline.variantSelected;
  if (perConfiguration) {
    line.problem.configurations = outline.configurationNames;
  } else if (!selected.empty()) {
    line.problem.configurations = {selected};
  }
  std::vector<int> taskOf(outline.nodes.size(), -1);
  for (const StationLoad& station : today.stations) {
    auto found = nodeOfId.find(station.id);
    if (found == nodeOfId.end()) continue;
    const int stationIndex = static_cast<int>(line.stations.size());
    line.stations.push_back({station.id, station.name, station.cycleTime});
    for (int child : outline.nodes[static_cast<size_t>(found->second)].children) {
      const OutlineNode& object = outline.nodes[static_cast<size_t>(child)];
      if (IsStation(object)) continue;
      const int task = static_cast<int>(line.problem.tasks.size());
      ppr_balancing::BalancingTask made;
      made.id = object.id;
      if (perConfiguration) {
        for (int position = 1; position <= outline.configurationCount; ++position) {
          made.times.push_back(WorkOf(outline, child, position));
        }
      } else {
        made.times.push_back(WorkOf(outline, child));
      }
      made.fixedStation = object.fixed ? stationIndex + 1 : 0;
      line.problem.tasks.push_back(std::move(made));
      line.taskNames.push_back(object.name.empty() ? object.id : object.name);
      line.todayStation.push_back(stationIndex);
      // The task and everything below it, down to a station of its own.
      std::vector<int> below = {child};
      while (!below.empty()) {
        const int node = below.back();
        below.pop_back();
        taskOf[static_cast<size_t>(node)] = task;
        for (int inner : outline.nodes[static_cast<size_t>(node)].children) {
          const OutlineNode& innerNode = outline.nodes[static_cast<size_t>(inner)];
          if (!IsStation(innerNode)) below.push_back(inner);
        }
      }
    }
  }
  std::set<std::pair<size_t, size_t>> arcs;
  for (size_t node = 0; node < outline.nodes.size(); ++node) {
    const int after = taskOf[node];
    if (after < 0) continue;
    for (const OutlineLink& link : outline.LinksOf(static_cast<int>(node))) {
      if (link.from < 0 || static_cast<size_t>(link.from) >= outline.nodes.size()) continue;
      const int before = taskOf[static_cast<size_t>(link.from)];
      if (before < 0 || before == after) continue;
      if (arcs.emplace(static_cast<size_t>(before), static_cast<size_t>(after)).second) {
        line.problem.precedences.push_back(
            {static_cast<size_t>(before), static_cast<size_t>(after)});
      }
    }
  }
  return line;
}

// Chooses the objective from the request, or from the stations' shared
// cycle time when the request names neither. Returns an error text, or "".
std::string ChooseObjective(const ProposalRequest& request, const std::vector<double>& cycles,
                            bool fromFile, BalancingProblem& problem) {
  if (request.stations > 0) {
    problem.objective = BalancingObjective::kCycleTime;
    problem.stations = request.stations;
    return "";
  }
  problem.objective = BalancingObjective::kStations;
  if (request.cycleTime > 0.0) {
    problem.cycleTime = request.cycleTime;
    return "";
  }
  if (!cycles.empty() &&
      std::all_of(cycles.begin(), cycles.end(), [&](double cycle) { return cycle == cycles[0]; }) &&
      cycles[0] > 0.0) {
    problem.cycleTime = cycles[0];
    return "";
  }
  if (fromFile)
    return "the instance gives no cycle time: --propose needs --cycle-time C or --stations M";
  if (cycles.empty()) return "the model has no station (a system with a cycle time) to balance";
  return "the stations' cycle times differ: --propose needs --cycle-time C or --stations M";
}

// Runs the search and copies its figures into `report`; false (with the
// error set) when it found no assignment.
// With `home` (each task's station of today), tasks the search moved for
// no need go back.
bool Search(BalancingProblem& problem, const ProposalRequest& request, ProposalReport& report,
            const std::vector<int>* home = nullptr) {
  problem.timeLimitSeconds = request.timeLimitSeconds;
  // On a terminal, one line that the search rewrites once a second and
  // clears when it ends.
  bool shown = false;
  if (request.showProgress) {
    problem.progress = [&shown](const ppr_balancing::BalancingProgress& progress) {
      std::fprintf(stderr, "\rsearching: best %s, lower bound %s, %llu nodes, %.0f s\033[K",
                   progress.best > 0 ? FormatShort(progress.best).c_str() : "-",
                   FormatShort(progress.lowerBound).c_str(),
                   static_cast<unsigned long long>(progress.nodes), progress.seconds);
      std::fflush(stderr);
      shown = true;
    };
  }
  BalancingResult result = ppr_balancing::BalanceLine(problem);
  if (shown) std::fprintf(stderr, "\r\033[K");
  if (result.status != ppr_balancing::BalancingStatus::kOk) {
    report.error = "cannot propose an assignment: " + PrintableLines(result.message);
    return false;
  }
  if (home != nullptr) {
    // The checker, not the repair, says whether the line is still valid;
    // the search's own assignment stays when it is not.
    std::vector<ppr_balancing::BalancedStation> kept = result.stations;
    MoveTasksHome(problem, *home, result.cycleTime, kept);
    if (ppr_balancing::CheckAssignment(problem, kept, result.cycleTime).empty()) {
      result.stations = std::move(kept);
    }
  }
  report.stationsObjective = problem.objective == BalancingObjective::kStations;
  report.cycleTime = result.cycleTime;
  report.stations = result.stationCount;
  report.lowerBound = result.lowerBound;
  report.optimal = result.optimal;
  report.seconds = result.seconds;
  report.nodes = result.nodes;
  report.configurations = problem.configurations;
  for (size_t index = 0; index < result.stations.size(); ++index) {
    const ppr_balancing::BalancedStation& station = result.stations[index];
    ProposedStation made;
    made.number = static_cast<int>(index) + 1;
    // The operations' work in the station's busiest configuration, so
    // that they add up to its load.
    size_t busiest = 0;
    for (size_t position = 0; position < station.loads.size(); ++position) {
      if (station.loads[position] > station.loads[busiest]) busiest = position;
    }
    if (!station.loads.empty()) made.load = station.loads[busiest];
    for (size_t task : station.tasks) {
      const std::vector<double>& times = problem.tasks[task].times;
      made.operations.push_back(problem.tasks[task].id);
      made.operationLoads.push_back(busiest < times.size() ? times[busiest] : 0.0);
    }
    if (!problem.configurations.empty()) made.loads = station.loads;
    report.assignment.push_back(std::move(made));
  }
  return true;
}

// An id for the station added as number `number` that no object has.
std::string AddedStationId(int number, const std::unordered_set<std::string>& taken) {
  std::string id = "station-" + std::to_string(number);
  for (int suffix = 2; taken.count(id) > 0; ++suffix) {
    id = "station-" + std::to_string(number) + "-" + std::to_string(suffix);
  }
  return id;
}

void MeasureProposal(ProposalReport& report) {
  std::vector<StationTime> times;
  for (const ProposedStation& station : report.assignment) {
    times.push_back({station.name, station.load});
  }
  report.figures = MeasureLine(times);
}

}  // namespace

ProposalReport ProposeForModel(const ppr_host::PlantModel& model, const BalanceReport& today,
                               int timeType, const ProposalRequest& request) {
  ProposalReport report;
  report.source = model.Name();
  report.timeUnit = model.TimeUnit();
  const ModelOutline outline = ReadModelOutline(model, timeType, false);
  PlantLine line = ReadPlantLine(outline, today, model.SelectedConfiguration());
  std::vector<double> cycles;
  for (const PlantLine::Station& station : line.stations) cycles.push_back(station.cycleTime);
  report.error = ChooseObjective(request, cycles, false, line.problem);
  if (!report.error.empty()) return report;
  if (!Search(line.problem, request, report, &line.todayStation)) return report;

  std::unordered_map<std::string, size_t> taskOfId;
  for (size_t task = 0; task < line.problem.tasks.size(); ++task) {
    taskOfId.emplace(line.problem.tasks[task].id, task);
  }
  std::unordered_set<std::string> taken(model.ObjectIds().begin(), model.ObjectIds().end());
  for (ProposedStation& station : report.assignment) {
    const size_t index = static_cast<size_t>(station.number - 1);
    if (index < line.stations.size()) {
      station.id = line.stations[index].id;
      station.name = line.stations[index].name;
    } else {
      station.added = true;
      station.id = AddedStationId(station.number, taken);
      station.name = "Station " + std::to_string(station.number);
      taken.insert(station.id);
    }
  }
  for (ProposedStation& station : report.assignment) {
    for (const std::string& operation : station.operations) {
      const size_t task = taskOfId.at(operation);
      station.operationNames.push_back(line.taskNames[task]);
      const int from = line.todayStation[task];
      if (from == station.number - 1) continue;
      const std::string& fromId = line.stations[static_cast<size_t>(from)].id;
      report.moved.push_back({operation, fromId, station.id});
      station.movedIn.push_back(operation);
      if (static_cast<size_t>(from) < report.assignment.size()) {
        report.assignment[static_cast<size_t>(from)].movedOut.push_back(operation);
      }
    }
  }
  // Today's stations the proposal does not use stay in the line, empty.
  for (size_t index = report.assignment.size(); index < line.stations.size(); ++index) {
    report.emptyStations.push_back({line.stations[index].id, line.stations[index].name});
  }
  MeasureProposal(report);
  return report;
}

ProposalReport ProposeForInstance(const ppr_balancing::BenchmarkInstance& instance,
                                  const std::string& source, const ProposalRequest& request) {
  ProposalReport report;
  report.source = source;
  BalancingProblem problem = instance.problem;
  std::vector<double> cycles;
  if (instance.cycleTime > 0.0) cycles.push_back(instance.cycleTime);
  report.error = ChooseObjective(request, cycles, true, problem);
  if (!report.error.empty()) return report;
  if (!Search(problem, request, report)) return report;
  for (ProposedStation& station : report.assignment) {
    station.id = std::to_string(station.number);
    station.name = station.id;
    station.operationNames = station.operations;
  }
  MeasureProposal(report);
  return report;
}

LineFigures MeasureToday(const BalanceReport& today) {
  std::vector<StationTime> times;
  for (const StationLoad& station : today.stations) {
    // As a proposal's stations are weighed: by the busiest configuration.
    times.push_back({station.name, station.judgedWork});
  }
  return MeasureLine(times);
}

}  // namespace pprsolve
