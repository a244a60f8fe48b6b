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

// The stations' work per configuration as tasks move between them.
class StationLoads {
 public:
  StationLoads(const BalancingProblem& problem, std::size_t stations, double cycleTime)
      : problem_(problem),
        loads_(stations,
               std::vector<double>(
                   problem.configurations.empty() ? 1 : problem.configurations.size(), 0.0)),
        // The same tolerance as the library's: a sum that equals the cycle
        // but for rounding fits.
        limit_(cycleTime + 1e-9 * std::max(1.0, cycleTime)) {}

  void Add(std::size_t task, int station, double sign = 1.0) {
    const std::vector<double>& times = problem_.tasks[task].times;
    std::vector<double>& load = loads_[static_cast<std::size_t>(station)];
    for (std::size_t position = 0; position < times.size(); ++position) {
      load[position] += sign * times[position];
    }
  }
  void Move(std::size_t task, int from, int to) {
    Add(task, from, -1.0);
    Add(task, to);
  }
  // Whether `station`'s work with `in` added and `out` (when not null)
  // taken away fits the cycle in every configuration.
  bool RoomFor(int station, std::size_t in, const std::size_t* out) const {
    const std::vector<double>& added = problem_.tasks[in].times;
    const std::vector<double>& load = loads_[static_cast<std::size_t>(station)];
    for (std::size_t position = 0; position < added.size(); ++position) {
      const double taken = out == nullptr ? 0.0 : problem_.tasks[*out].times[position];
      if (load[position] + added[position] - taken > limit_) return false;
    }
    return true;
  }
  const std::vector<double>& Of(std::size_t station) const { return loads_[station]; }

 private:
  const BalancingProblem& problem_;
  std::vector<std::vector<double>> loads_;
  const double limit_;
};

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
  Placement placement;
  placement.stationOf.assign(taskCount, -1);
  placement.before.resize(taskCount);
  placement.after.resize(taskCount);
  for (const ppr_balancing::BalancingPrecedence& arc : problem.precedences) {
    placement.before[arc.after].push_back(arc.before);
    placement.after[arc.before].push_back(arc.after);
  }
  StationLoads loads(problem, stations.size(), cycleTime);
  for (std::size_t station = 0; station < stations.size(); ++station) {
    for (std::size_t task : stations[station].tasks) {
      placement.stationOf[task] = static_cast<int>(station);
      loads.Add(task, static_cast<int>(station));
    }
  }
  // The station `task` should go back to; -1 when it is home or has none.
  auto homeAway = [&](std::size_t task) {
    const int target = task < home.size() ? home[task] : -1;
    const int now = placement.stationOf[task];
    const bool away = target >= 0 && now >= 0 && target != now &&
                      static_cast<std::size_t>(target) < stations.size();
    return away ? target : -1;
  };
  // Every move and every swap below puts a task home for good (a task at
  // home never moves again), so each loop ends after at most as many
  // rounds as tasks.
  int movedHome = 0;
  // A move home can make room or clear a link for another: rounds until
  // one moves nothing.
  for (bool moved = true; moved;) {
    moved = false;
    for (std::size_t task = 0; task < taskCount; ++task) {
      const int target = homeAway(task);
      if (target < 0 || !loads.RoomFor(target, task, nullptr)) continue;
      const int now = placement.stationOf[task];
      placement.stationOf[task] = target;
      if (!LinksForward(placement, task)) {
        placement.stationOf[task] = now;
        continue;
      }
      loads.Move(task, now, target);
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
      const int target = homeAway(task);
      if (target < 0) continue;
      const int now = placement.stationOf[task];
      for (std::size_t other = 0; other < taskCount; ++other) {
        const int otherHome = other < home.size() ? home[other] : -1;
        // One at its own home would leave it: a swap gains nothing.
        if (placement.stationOf[other] != target || otherHome == target) continue;
        if (!loads.RoomFor(target, task, &other) || !loads.RoomFor(now, other, &task)) continue;
        placement.stationOf[task] = target;
        placement.stationOf[other] = now;
        if (!LinksForward(placement, task) || !LinksForward(placement, other)) {
          placement.stationOf[task] = now;
          placement.stationOf[other] = target;
          continue;
        }
        loads.Move(task, now, target);
        loads.Move(other, target, now);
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
    stations[station].loads = loads.Of(station);
  }
  return movedHome;
}

}  // namespace pprsolve
