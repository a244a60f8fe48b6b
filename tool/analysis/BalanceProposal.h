// A proposal of where each operation of a line goes: the line-balancing
// search run on a plant model's stations or on a benchmark instance, and
// what it moves compared with today's assignment.
//
// On a plant model the stations are the systems with a cycle time, in flow
// order, and the tasks are the objects right below them (operations, and
// systems without a cycle time of their own): a composite operation moves
// as a whole, with the work content of the station's definition. Every
// link between two tasks, of any family, is a precedence. An object marked
// `fixed` keeps its station.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/LineFigures.h"

namespace ppr_host {
class PlantModel;
}
namespace ppr_balancing {
struct BenchmarkInstance;
}

namespace pprsolve {

struct BalanceReport;

// What the planner asks for: a cycle time (fewest stations) or a number of
// stations (shortest cycle), and how long the search may take.
struct ProposalRequest {
  double cycleTime = 0.0;  // > 0: minimise the stations for this cycle time
  int stations = 0;        // > 0: minimise the cycle time for this many stations
  double timeLimitSeconds = 10.0;
  // Show the search's progress on stderr once a second.
  bool showProgress = false;
};

struct ProposedStation {
  int number = 0;  // from 1, in line order
  std::string id;
  std::string name;
  // A station the model does not have, added at the end of the line.
  bool added = false;
  std::vector<std::string> operations;  // ids, in an order that keeps the links
  std::vector<std::string> operationNames;
  // Each operation's work in the station's busiest configuration.
  std::vector<double> operationLoads;
  // The station's work: the largest over the configurations.
  double load = 0.0;
  // The work per configuration, in ProposalReport::configurations' order.
  std::vector<double> loads;
  // Ids of the operations that come from another station, and of those
  // that leave this one.
  std::vector<std::string> movedIn;
  std::vector<std::string> movedOut;
};

struct OperationMove {
  std::string operation;  // id
  std::string from;       // station ids
  std::string to;
};

// A station of today's line that the proposal leaves empty: it stays.
struct KeptStation {
  std::string id;
  std::string name;
};

struct ProposalReport {
  // Empty when the proposal was made; otherwise why not (exit status 2).
  std::string error;
  std::string source;  // the model's name, or the instance's file
  std::string timeUnit;
  bool stationsObjective = true;  // SALBP-1; false: the cycle time was minimised
  double cycleTime = 0.0;
  int stations = 0;
  double lowerBound = 0.0;
  bool optimal = false;
  double seconds = 0.0;
  std::uint64_t nodes = 0;
  std::vector<std::string> configurations;  // "" when the line has none
  std::vector<ProposedStation> assignment;
  std::vector<OperationMove> moved;
  std::vector<KeptStation> emptyStations;
  LineFigures figures;
};

// Proposes an assignment of the plant's operations to its stations, today's
// being `today` (the station balance of the same model and time type).
ProposalReport ProposeForModel(const ppr_host::PlantModel& model, const BalanceReport& today,
                               int timeType, const ProposalRequest& request);

// Proposes an assignment of a benchmark instance's tasks; `source` names it.
ProposalReport ProposeForInstance(const ppr_balancing::BenchmarkInstance& instance,
                                  const std::string& source, const ProposalRequest& request);

// The line figures of today's assignment, each station weighed by the work
// it is judged by (StationLoad::judgedWork: its busiest configuration's).
LineFigures MeasureToday(const BalanceReport& today);

}  // namespace pprsolve
