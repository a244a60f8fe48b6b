// LineBalancing.h: assigns the tasks of an assembly line to its stations.
//
// Two problems of simple assembly-line balancing:
//  - minimise the number of stations for a given cycle time (`kStations`);
//  - minimise the cycle time for a given number of stations (`kCycleTime`).
// Every task goes to one station; a precedence "i before j" puts i at j's
// station or an earlier one; the work of a station, in every configuration
// of the product, fits the cycle time. A task may be fixed to a station.
//
// The search is exact (branch and bound with bin-packing and precedence
// bounds, dominance rules and a bounded memory of the states explored). It
// stops at the time limit with the best assignment found and the best lower
// bound, and never holds more than the memory limit in its memory of
// states. Optimality is claimed only when the lower bound meets the
// assignment's value.
//
// Nothing is thrown: every failure comes back as a `BalancingStatus` with a
// message that names the task or the loop at fault.
//
// Usage:
//
//   ppr_balancing::BalancingProblem problem;
//   problem.tasks = {{"weld", {4}}, {"paint", {3}}, {"fit", {5}}};
//   problem.precedences = {{0, 1}};              // weld before paint
//   problem.objective = ppr_balancing::BalancingObjective::kStations;
//   problem.cycleTime = 8;
//   problem.timeLimitSeconds = 5;
//   const ppr_balancing::BalancingResult result = ppr_balancing::BalanceLine(problem);
//   if (result.status != ppr_balancing::BalancingStatus::kOk) {
//     std::fprintf(stderr, "%s\n", result.message.c_str());
//   } else {
//     for (const ppr_balancing::BalancedStation& station : result.stations)
//       for (std::size_t task : station.tasks) ...;   // indices into problem.tasks
//   }
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "PPRBalancingExport.h"

namespace ppr_balancing {

// One task of the line.
struct BalancingTask {
  // The task's id, used in messages; unique and not empty.
  std::string id;
  // The task's time in each configuration, in the order of
  // `BalancingProblem::configurations`; one time when the problem has no
  // configurations. Finite and not negative; 0 where the task does not run
  // in a configuration.
  std::vector<double> times;
  // The station the task must stay at, counted from 1 in line order; 0 for
  // a task the search may place anywhere.
  int fixedStation = 0;
};

// A precedence: task `before` runs at task `after`'s station or an earlier
// one. Both are indices into `BalancingProblem::tasks`.
struct BalancingPrecedence {
  // The earlier task and the later one.
  std::size_t before = 0;
  std::size_t after = 0;
};

// What the search minimises.
enum class BalancingObjective {
  kStations,   // the number of stations, for `BalancingProblem::cycleTime`
  kCycleTime,  // the cycle time, for `BalancingProblem::stations`
};

// The default memory limit of the search's memory of states: 1 GiB.
inline constexpr std::size_t kDefaultBalancingMemoryBytes = std::size_t{1} << 30;

// What a search reports while it runs (`BalancingProblem::progress`).
struct BalancingProgress {
  // The wall time since the search began.
  double seconds = 0;
  // The best assignment's value so far (stations, or cycle time), 0 before
  // the first, and the best lower bound so far.
  double best = 0;
  double lowerBound = 0;
  // The nodes searched so far.
  std::uint64_t nodes = 0;
};

// A line-balancing problem.
struct BalancingProblem {
  // The tasks, and the precedences between them.
  std::vector<BalancingTask> tasks;
  std::vector<BalancingPrecedence> precedences;
  // The names of the product's configurations; empty for a line with one
  // time per task. When not empty, every task has one time per name.
  std::vector<std::string> configurations;
  BalancingObjective objective = BalancingObjective::kStations;
  // `kStations`: the cycle time every station's work fits (> 0).
  double cycleTime = 0;
  // `kCycleTime`: the number of stations (1 to 1,000,000, and at least the
  // largest fixed station).
  int stations = 0;
  // The search stops after this many seconds of wall time with the best
  // assignment found so far (> 0).
  double timeLimitSeconds = 10;
  // The search keeps at most this many bytes in its memory of states.
  std::size_t memoryLimitBytes = kDefaultBalancingMemoryBytes;
  // Called about once a second while the search runs, on the caller's
  // thread (a tool shows it on a terminal); empty for no reports.
  std::function<void(const BalancingProgress&)> progress;
};

// Why a problem has no assignment. Each comes with a message.
enum class BalancingStatus {
  kOk,
  // A malformed problem: an empty or repeated id, a wrong number of times,
  // a negative or non-finite time, a precedence naming no task, a cycle
  // time or number of stations not above 0, a negative fixed station.
  kInvalidProblem,
  // A task whose time, in some configuration, exceeds the cycle time.
  kTaskLongerThanCycle,
  // Precedences that form a loop; the message lists the loop's tasks.
  kPrecedenceLoop,
  // A fixed task that cannot stay at its station: the fixed tasks of a
  // station overrun the cycle, a precedence runs from a later fixed
  // station to an earlier one, or a task's predecessors alone need more
  // stations than lie before its fixed station.
  kFixedTaskCannotFit,
  // `kCycleTime`: fewer stations than the fixed tasks need.
  kTooFewStations,
};

// One station of the proposed line.
struct BalancedStation {
  // The station's tasks, as indices into `BalancingProblem::tasks`, in an
  // order that keeps every precedence inside the station.
  std::vector<std::size_t> tasks;
  // The station's work per configuration (one value without
  // configurations).
  std::vector<double> loads;
};

// The outcome of a search.
struct BalancingResult {
  // `kOk`, or why the problem has no assignment.
  BalancingStatus status = BalancingStatus::kOk;
  // What is wrong, naming the task or loop; "" for `kOk`.
  std::string message;
  // The best assignment found: the stations in line order, from station 1.
  // A station may be empty only where fixed tasks wait for a later one.
  std::vector<BalancedStation> stations;
  // The assignment's cycle time: the problem's for `kStations`, the largest
  // station work (over configurations) for `kCycleTime`.
  double cycleTime = 0;
  // The assignment's number of stations (`stations.size()`).
  int stationCount = 0;
  // The best lower bound on the objective: stations for `kStations`, the
  // cycle time for `kCycleTime`.
  double lowerBound = 0;
  // True when the lower bound meets the assignment's value.
  bool optimal = false;
  // The search nodes visited and the wall time taken.
  std::uint64_t nodes = 0;
  double seconds = 0;
};

// Solves `problem`. On any status other than `kOk` the result holds the
// status and its message and no stations.
PPR_BALANCING_API BalancingResult BalanceLine(const BalancingProblem& problem);

// The name of a status, for messages ("task longer than the cycle time").
PPR_BALANCING_API const char* BalancingStatusName(BalancingStatus status);

}  // namespace ppr_balancing
