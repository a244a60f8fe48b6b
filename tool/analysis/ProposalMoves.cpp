#include "analysis/ProposalMoves.h"

#include <algorithm>
#include <cstddef>

namespace pprsolve {

namespace {

using ppr_balancing::BalancedStation;
using ppr_balancing::BalancingProblem;

// The station of each task, and each task's predecessors and successors.
struct Placement {
  std::vector<int> stationOf;
  std::vector<std::vector<std::size_t>> before;
  std::vector<std::vector<std::size_t>> after;
};

// Whether `task` fits at `station`: its predecessors at that station or
// earlier, its successors there or later, and room for its work in every
// configuration.
bool FitsAt(const BalancingProblem& problem, const Placement& placement,
            const std::vector<std::vector<double>>& loads, std::size_t task, int station,
            double cycleTime) {
  for (std::size_t predecessor : placement.before[task]) {
    if (placement.stationOf[predecessor] > station) return false;
  }
  for (std::size_t successor : placement.after[task]) {
    if (placement.stationOf[successor] < station) return false;
  }
  const std::vector<double>& times = problem.tasks[task].times;
  // A task's loads are the ones the library counted; the same tolerance
  // keeps a sum that equals the cycle but for rounding within it.
  const double rounding = 1e-9 * std::max(1.0, cycleTime);
  for (std::size_t position = 0; position < times.size(); ++position) {
    if (loads[static_cast<std::size_t>(station)][position] + times[position] >
        cycleTime + rounding) {
      return false;
    }
  }
  return true;
}

// Whether `task`'s links all run forward where it stands now.
bool LinksForward(const Placement& placement, std::size_t task) {
  const int station = placement.stationOf[task];
  for (std::size_t predecessor : placement.before[task]) {
    if (placement.stationOf[predecessor] > station) return false;
  }
  for (std::size_t successor : placement.after[task]) {
    if (placement.stationOf[successor] < station) return false;
  }
  return true;
}

// Whether `station`'s work, with `in` added and `out` taken away, fits.
bool RoomFor(const BalancingProblem& problem, const std::vector<double>& load, std::size_t in,
             std::size_t out, double cycleTime) {
  const double rounding = 1e-9 * std::max(1.0, cycleTime);
  const std::vector<double>& added = problem.tasks[in].times;
  const std::vector<double>& taken = problem.tasks[out].times;
  for (std::size_t position = 0; position < added.size(); ++position) {
    if (load[position] + added[position] - taken[position] > cycleTime + rounding) return false;
  }
  return true;
}

// The tasks of each station in an order that keeps its precedences:
// repeatedly the first task whose predecessors at the station are placed.
void OrderStations(const Placement& placement, std::vector<BalancedStation>& stations) {
  for (std::size_t station = 0; station < stations.size(); ++station) {
    std::vector<std::size_t> waiting = stations[station].tasks;
    std::sort(waiting.begin(), waiting.end());
    std::vector<std::size_t> ordered;
    std::vector<bool> placed(placement.stationOf.size(), false);
    while (!waiting.empty()) {
      auto ready = std::find_if(waiting.begin(), waiting.end(), [&](std::size_t task) {
        return std::all_of(placement.before[task].begin(), placement.before[task].end(),
                           [&](std::size_t predecessor) {
                             return placement.stationOf[predecessor] != static_cast<int>(station) ||
                                    placed[predecessor];
                           });
      });
      // The precedences form no loop (the search refused one), so some
      // task is always ready; the first one keeps the walk finite anyway.
      if (ready == waiting.end()) ready = waiting.begin();
      placed[*ready] = true;
      ordered.push_back(*ready);
      waiting.erase(ready);
    }
    stations[station].tasks = std::move(ordered);
  }
}

}  // namespace

int MoveTasksHome(const BalancingProblem& problem, const std::vector<int>& home, double cycleTime,
                  std::vector<BalancedStation>& stations) {
  const std::size_t taskCount = problem.tasks.size();
  const std::size_t configurations =
      problem.configurations.empty() ? 1 : problem.configurations.size();
  Placement placement;
  placement.stationOf.assign(taskCount, -1);
  placement.before.resize(taskCount);
  placement.after.resize(taskCount);
  for (const ppr_balancing::BalancingPrecedence& arc : problem.precedences) {
    placement.before[arc.after].push_back(arc.before);
    placement.after[arc.before].push_back(arc.after);
  }
  std::vector<std::vector<double>> loads(stations.size(), std::vector<double>(configurations, 0.0));
  for (std::size_t station = 0; station < stations.size(); ++station) {
    for (std::size_t task : stations[station].tasks) {
      placement.stationOf[task] = static_cast<int>(station);
      const std::vector<double>& times = problem.tasks[task].times;
      for (std::size_t position = 0; position < times.size(); ++position) {
        loads[station][position] += times[position];
      }
    }
  }
  // A move home can make room or clear a link for another: passes until
  // one moves nothing. Each pass moves at least one task home for good, so
  // there are at most as many passes as tasks.
  int movedHome = 0;
  for (bool moved = true; moved;) {
    moved = false;
    for (std::size_t task = 0; task < taskCount; ++task) {
      const int target = task < home.size() ? home[task] : -1;
      const int now = placement.stationOf[task];
      if (target < 0 || now < 0 || target == now ||
          static_cast<std::size_t>(target) >= stations.size()) {
        continue;
      }
      if (!FitsAt(problem, placement, loads, task, target, cycleTime)) continue;
      const std::vector<double>& times = problem.tasks[task].times;
      for (std::size_t position = 0; position < times.size(); ++position) {
        loads[static_cast<std::size_t>(now)][position] -= times[position];
        loads[static_cast<std::size_t>(target)][position] += times[position];
      }
      placement.stationOf[task] = target;
      ++movedHome;
      moved = true;
    }
  }
  // Then swaps: a task away from home changes places with a task at its
  // home station that is away from home too, when both fit. Quadratic in
  // the tasks, so only for lines a planner balances by hand.
  constexpr std::size_t kMostTasksToSwap = 5000;
  for (bool swapped = taskCount <= kMostTasksToSwap; swapped;) {
    swapped = false;
    for (std::size_t task = 0; task < taskCount; ++task) {
      const int target = task < home.size() ? home[task] : -1;
      const int now = placement.stationOf[task];
      if (target < 0 || now < 0 || target == now ||
          static_cast<std::size_t>(target) >= stations.size()) {
        continue;
      }
      for (std::size_t other = 0; other < taskCount; ++other) {
        if (placement.stationOf[other] != target) continue;
        const int otherHome = other < home.size() ? home[other] : -1;
        if (otherHome == target) continue;  // it is home: a swap gains nothing
        const std::size_t at = static_cast<std::size_t>(target);
        const std::size_t from = static_cast<std::size_t>(now);
        if (!RoomFor(problem, loads[at], task, other, cycleTime) ||
            !RoomFor(problem, loads[from], other, task, cycleTime)) {
          continue;
        }
        placement.stationOf[task] = target;
        placement.stationOf[other] = now;
        if (!LinksForward(placement, task) || !LinksForward(placement, other)) {
          placement.stationOf[task] = now;
          placement.stationOf[other] = target;
          continue;
        }
        const std::vector<double>& taskTimes = problem.tasks[task].times;
        const std::vector<double>& otherTimes = problem.tasks[other].times;
        for (std::size_t position = 0; position < taskTimes.size(); ++position) {
          loads[at][position] += taskTimes[position] - otherTimes[position];
          loads[from][position] += otherTimes[position] - taskTimes[position];
        }
        ++movedHome;
        swapped = true;
        break;
      }
    }
  }
  for (BalancedStation& station : stations) station.tasks.clear();
  for (std::size_t task = 0; task < taskCount; ++task) {
    if (placement.stationOf[task] >= 0) {
      stations[static_cast<std::size_t>(placement.stationOf[task])].tasks.push_back(task);
    }
  }
  OrderStations(placement, stations);
  for (std::size_t station = 0; station < stations.size(); ++station) {
    stations[station].loads = loads[station];
  }
  return movedHome;
}

}  // namespace pprsolve
