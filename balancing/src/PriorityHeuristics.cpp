/*
 * Builds quick assignments of tasks to stations by greedy filling and keeps one with the fewest
 * stations. BestPriorityAssignment scores the tasks by several rules and hands each score list to
 * FillByPriority, which closes one station before it opens the next. A line without fixed stations
 * is also filled from its far end, on the copy ReverseLine makes, and those results are turned
 * round before they compete. Scores only steer the choice among tasks that may go next;
 * precedence, cycle time and fixed stations are checked during the filling.
 */
#include "PriorityHeuristics.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "StationBounds.h"

namespace ppr_balancing {

namespace {

// The priority rules of one line: each a score per task.
std::vector<std::vector<double>> PriorityRules(const LineModel& model,
                                               const std::vector<int>& tails) {
  const std::size_t count = model.taskCount;
  std::vector<double> time(count), weight(count), followers(count), direct(count), tail(count);
  for (std::size_t task = 0; task < count; ++task) {
    time[task] = static_cast<double>(model.maxTime[task]);
    double after = 0;
    double descendants = 0;
    // Reads the transitive closure, so a descendant counts once however many paths lead to it.
    for (std::size_t other = 0; other < count; ++other) {
      if (HasTask(model.descendants[task], other)) {
        after += static_cast<double>(model.maxTime[other]);
        descendants += 1;
      }
    }
    weight[task] = time[task] + after;
    followers[task] = descendants;
    direct[task] = static_cast<double>(model.successors[task].size());
    tail[task] = tails.empty() ? 0 : tails[task];
  }
  // Ties broken by time, then by the other rule, in small fractions.
  double largestTime = 1;
  for (double value : time) largestTime = std::max(largestTime, value);
  double largestWeight = 1;
  for (double value : weight) largestWeight = std::max(largestWeight, value);
  auto combine = [count](const std::vector<double>& first, double firstScale,
                         const std::vector<double>& second, double secondScale) {
    std::vector<double> rule(count);
    for (std::size_t task = 0; task < count; ++task) {
      rule[task] = first[task] * firstScale + second[task] * secondScale;
    }
    return rule;
  };
  // The main scores are whole numbers, so two different ones are at least 1 apart, while the
  // second term stays at or below 0.25. With a largest time of 20, small is 1/80 and a time of 20
  // adds 0.25. The second rule can thus settle ties but not overturn the first.
  const double small = 1.0 / (4.0 * largestTime);
  const double smaller = 1.0 / (4.0 * largestWeight);
  std::vector<std::vector<double>> rules = {
      combine(time, 1, weight, smaller),  combine(weight, 1, time, small),
      combine(followers, 1, time, small), combine(direct, 1, time, small),
      combine(tail, 1, time, small),      combine(tail, 1, weight, smaller),
  };
  // Time over the stations a task may take before its successors' tail.
  std::vector<double> slackRule(count);
  // Time weighs up to a full 1 here, not a quarter, so it can make up for one station of tail: the
  // longest task with tail 2 scores 3, level with a task of tail 3 and no time.
  for (std::size_t task = 0; task < count; ++task) {
    slackRule[task] = time[task] / largestTime + tail[task];
  }
  rules.push_back(slackRule);
  // A few random blends of time and positional weight.
  std::mt19937 random(12345);
  // The constant seed makes repeated runs draw the same blends. Draws are consumed in order, one
  // share and then one noise value per task, so changing these loops changes the rules that
  // follow.
  std::uniform_real_distribution<double> blend(0.0, 1.0);
  for (int draw = 0; draw < 6; ++draw) {
    const double share = blend(random);
    std::vector<double> rule(count);
    for (std::size_t task = 0; task < count; ++task) {
      rule[task] = share * time[task] / largestTime + (1 - share) * weight[task] / largestWeight +
                   0.05 * blend(random);
    }
    rules.push_back(std::move(rule));
  }
  return rules;
}

}  // namespace

// Swaps the direct lists for the filling and the closures for the scores and bounds; times stay as
// they are. Fixed stations are numbered from the front and cannot be renumbered from the back
// before the station count is known, so they are cleared with the values derived from them.
LineModel ReverseLine(const LineModel& model) {
  LineModel reversed = model;
  std::swap(reversed.predecessors, reversed.successors);
  std::swap(reversed.ancestors, reversed.descendants);
  std::reverse(reversed.topologicalOrder.begin(), reversed.topologicalOrder.end());
  std::fill(reversed.fixedStation.begin(), reversed.fixedStation.end(), 0);
  std::fill(reversed.fixedLatest.begin(), reversed.fixedLatest.end(), 0);
  reversed.largestFixedStation = 0;
  return reversed;
}

// One greedy pass without backtracking. After a false result, stations holds a partial filling
// that must not be used.
bool FillByPriority(const LineModel& model, std::int64_t cycleTime,
                    const std::vector<double>& priority, StationLists& stations) {
  const std::size_t count = model.taskCount;
  stations.clear();
  std::vector<int> pending(count);
  for (std::size_t task = 0; task < count; ++task) {
    pending[task] = static_cast<int>(model.predecessors[task].size());
  }
  std::vector<bool> done(count, false);
  std::vector<std::size_t> available;
  for (std::size_t task = 0; task < count; ++task) {
    if (pending[task] == 0) available.push_back(task);
  }
  std::size_t placed = 0;
  // A station may close empty when the waiting tasks are fixed further on or exceed the cycle time
  // on their own. The limit turns the second case into a false result instead of an endless loop:
  // 3 tasks with largest fixed station 2 stop at 6 stations.
  const std::size_t stationLimit = count + static_cast<std::size_t>(model.largestFixedStation) + 1;
  while (placed < count) {
    if (stations.size() >= stationLimit) return false;
    const int station = static_cast<int>(stations.size()) + 1;
    std::vector<std::size_t> load;
    std::vector<std::int64_t> used(model.configurationCount, 0);
    for (;;) {
      // The best eligible task that fits; a task that must be in this
      // station (its own or a successor's fixed station) goes first.
      std::size_t chosen = count;
      bool chosenForced = false;
      for (std::size_t task : available) {
        if (done[task]) continue;
        if (model.fixedStation[task] != 0 && model.fixedStation[task] != station) continue;
        bool fits = true;
        for (std::size_t configuration = 0; configuration < model.configurationCount;
             ++configuration) {
          if (used[configuration] + model.time[configuration][task] > cycleTime) {
            fits = false;
            break;
          }
        }
        if (!fits) continue;
        const bool forced = model.fixedLatest[task] == station;
        // A forced task displaces an unforced one whatever the priorities: forced with 1 beats
        // unforced with 9. Otherwise the higher priority wins, and a tie keeps the task found
        // first.
        if (chosen == count || (forced && !chosenForced) ||
            (forced == chosenForced && priority[task] > priority[chosen])) {
          chosen = task;
          chosenForced = forced;
        }
      }
      if (chosen == count) break;
      done[chosen] = true;
      ++placed;
      load.push_back(chosen);
      for (std::size_t configuration = 0; configuration < model.configurationCount;
           ++configuration) {
        used[configuration] += model.time[configuration][chosen];
      }
      // A released successor can still join this same station. The append comes after the scan of
      // available, whose iterators it could invalidate.
      for (std::size_t successor : model.successors[chosen]) {
        if (--pending[successor] == 0) available.push_back(successor);
      }
    }
    // A task whose last station this is must be in it.
    for (std::size_t task = 0; task < count; ++task) {
      if (!done[task] && model.fixedLatest[task] != 0 && model.fixedLatest[task] <= station) {
        return false;
      }
    }
    available.erase(std::remove_if(available.begin(), available.end(),
                                   [&done](std::size_t task) { return done[task]; }),
                    available.end());
    stations.push_back(std::move(load));
  }
  return true;
}

bool BestPriorityAssignment(const LineModel& model, std::int64_t cycleTime,
                            const std::vector<int>& tails, StationLists& best) {
  bool found = false;
  StationLists stations;
  // Copies the candidate because stations is refilled by the next rule. Ties keep the earlier
  // result, and best stays untouched when no rule succeeds.
  auto consider = [&](const StationLists& candidate) {
    if (!found || candidate.size() < best.size()) {
      best = candidate;
      found = true;
    }
  };
  for (const std::vector<double>& rule : PriorityRules(model, tails)) {
    if (FillByPriority(model, cycleTime, rule, stations)) consider(stations);
  }
  if (model.largestFixedStation == 0) {
    const LineModel reversed = ReverseLine(model);
    // The reversed line's tails are the heads of the original: recompute.
    const std::vector<int> reversedTails =
        TailStations(reversed, MakeBoundWeights(reversed, cycleTime));
    for (const std::vector<double>& rule : PriorityRules(reversed, reversedTails)) {
      if (FillByPriority(reversed, cycleTime, rule, stations)) {
        // The first station filled is the last of the original line. Tasks within a station keep
        // their filling order, so a successor comes before its predecessor there.
        std::reverse(stations.begin(), stations.end());
        consider(stations);
      }
    }
  }
  return found;
}

}  // namespace ppr_balancing
