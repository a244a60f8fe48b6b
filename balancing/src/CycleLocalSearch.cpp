/*
 * Improves a finished assignment by trial and error: it tries single tasks at other stations and,
 * when no such move helps, exchanges two tasks, keeping a step only if the line's score drops.
 * ShortenCycle drives this on a StationState, which holds each task's station and each station's
 * load per configuration, two views that must change together. A trial is made in that state,
 * scored and undone unless it is better. The caller's lists are read at the start and written back
 * at the end. They must already keep the precedences, because the checks look only at what a step
 * changes.
 */
#include "CycleLocalSearch.h"

#include <algorithm>

namespace ppr_balancing {

namespace {

// The assignment as station numbers, with the loads the steps change.
class StationState {
 public:
  StationState(const LineModel& model, const StationLists& stations)
      : model_(model),
        stationOf_(model.taskCount, 0),
        loads_(stations.size(), std::vector<std::int64_t>(model.configurationCount, 0)) {
    // Place only adds load, so every task must be listed exactly once; an unlisted one would stay
    // at station 0 without its time counted.
    for (std::size_t station = 0; station < stations.size(); ++station) {
      for (std::size_t task : stations[station]) Place(task, station);
    }
  }

  std::size_t StationCount() const { return loads_.size(); }
  std::size_t StationOf(std::size_t task) const { return stationOf_[task]; }

  // The station's time: its largest load over the configurations.
  std::int64_t Time(std::size_t station) const {
    return *std::max_element(loads_[station].begin(), loads_[station].end());
  }

  // The range of stations `task` may take with the others where they are,
  // `ignoring` one task (its partner in a swap) on either side.
  void Range(std::size_t task, std::size_t ignoring, std::size_t& first, std::size_t& last) const {
    first = 0;
    last = loads_.size() - 1;
    // Direct neighbours suffice, since the other tasks stay put and the chains through them
    // already hold. Predecessors at stations 1 and 3 and a successor at 4 give the range 3 to 4.
    for (std::size_t predecessor : model_.predecessors[task]) {
      if (predecessor != ignoring) first = std::max(first, stationOf_[predecessor]);
    }
    for (std::size_t successor : model_.successors[task]) {
      if (successor != ignoring) last = std::min(last, stationOf_[successor]);
    }
    if (model_.fixedStation[task] != 0) {
      first = last = static_cast<std::size_t>(model_.fixedStation[task] - 1);
    }
  }

  void Move(std::size_t task, std::size_t station) {
    // Take reads the old station from stationOf_, so it must run before Place overwrites it.
    Take(task);
    Place(task, station);
  }

  // The line's figures: largest station time, stations at it, sum of
  // squared station times.
  struct Score {
    std::int64_t largest = 0;
    int atLargest = 0;
    double squares = 0;
    bool operator<(const Score& other) const {
      if (largest != other.largest) return largest < other.largest;
      if (atLargest != other.atLargest) return atLargest < other.atLargest;
      // The relative margin keeps rounding in the sums from passing as progress. Station times 9,
      // 6, 2 turned into 9, 5, 3 tie on the first two figures and win here with 115 against 121.
      return squares < other.squares * (1 - 1e-12);
    }
  };

  Score Evaluate() const {
    Score score;
    for (std::size_t station = 0; station < loads_.size(); ++station) {
      const std::int64_t time = Time(station);
      if (time > score.largest) {
        score.largest = time;
        score.atLargest = 1;
      } else if (time == score.largest) {
        ++score.atLargest;
      }
      score.squares += static_cast<double>(time) * static_cast<double>(time);
    }
    return score;
  }

  StationLists Lists() const {
    StationLists lists(loads_.size());
    for (std::size_t task = 0; task < model_.taskCount; ++task) {
      lists[stationOf_[task]].push_back(task);
    }
    return lists;
  }

 private:
  void Take(std::size_t task) {
    for (std::size_t configuration = 0; configuration < model_.configurationCount;
         ++configuration) {
      loads_[stationOf_[task]][configuration] -= model_.time[configuration][task];
    }
  }
  void Place(std::size_t task, std::size_t station) {
    stationOf_[task] = station;
    for (std::size_t configuration = 0; configuration < model_.configurationCount;
         ++configuration) {
      loads_[station][configuration] += model_.time[configuration][task];
    }
  }

  const LineModel& model_;
  std::vector<std::size_t> stationOf_;
  std::vector<std::vector<std::int64_t>> loads_;
};

}  // namespace

void ShortenCycle(const LineModel& model, StationLists& stations,
                  std::chrono::steady_clock::time_point deadline) {
  if (stations.size() < 2 || model.taskCount == 0) return;
  StationState state(model, stations);
  StationState::Score score = state.Evaluate();
  const std::size_t count = model.taskCount;
  bool improved = true;
  int rounds = 0;
  while (improved && std::chrono::steady_clock::now() < deadline && rounds++ < 1000) {
    improved = false;
    // Moves of one task.
    for (std::size_t task = 0; task < count; ++task) {
      const std::size_t from = state.StationOf(task);
      std::size_t first = 0;
      std::size_t last = 0;
      // No task has the index `count`, so no neighbour is ignored.
      state.Range(task, count, first, last);
      for (std::size_t to = first; to <= last; ++to) {
        if (to == from) continue;
        state.Move(task, to);
        const StationState::Score moved = state.Evaluate();
        if (moved < score) {
          score = moved;
          improved = true;
          // `from` is now out of date, so the remaining targets must not be tried; the task can
          // move again in a later round.
          break;
        }
        state.Move(task, from);
      }
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    // Swaps of two tasks of different stations.
    for (std::size_t a = 0; a < count && !improved; ++a) {
      if ((a & 15) == 0 && std::chrono::steady_clock::now() >= deadline) break;
      for (std::size_t b = a + 1; b < count; ++b) {
        const std::size_t stationA = state.StationOf(a);
        const std::size_t stationB = state.StationOf(b);
        if (stationA == stationB) continue;
        // A direct precedence between the two forbids the swap where it
        // would run backwards; Range checks the rest.
        std::size_t firstA = 0, lastA = 0, firstB = 0, lastB = 0;
        state.Range(a, b, firstA, lastA);
        state.Range(b, a, firstB, lastB);
        if (stationB < firstA || stationB > lastA || stationA < firstB || stationA > lastB) {
          continue;
        }
        // Descendants include indirect ones, so a chain through a third task also blocks the swap.
        const bool aBeforeB = HasTask(model.descendants[a], b);
        const bool bBeforeA = HasTask(model.descendants[b], a);
        if ((aBeforeB && stationB > stationA) || (bBeforeA && stationA > stationB)) continue;
        state.Move(a, stationB);
        state.Move(b, stationA);
        // Scored only after both moves, since after one the state is half a swap.
        const StationState::Score swapped = state.Evaluate();
        if (swapped < score) {
          score = swapped;
          improved = true;
          break;
        }
        state.Move(a, stationA);
        state.Move(b, stationB);
      }
    }
  }
  stations = state.Lists();
}

}  // namespace ppr_balancing
