// BalanceLine: checks the problem, then solves it with the priority rules
// for a first assignment and the station search for the proof.
//  - Fewest stations: the search runs forwards for half the time left and,
//    on a line without fixed tasks, backwards (on the reversed line) for
//    the rest, each trying to beat the best assignment found.
//  - Shortest cycle: the cycle time rises from its lower bound; at each
//    cycle time the station search either finds an assignment with the
//    given stations (the optimum) or proves there is none (the bound rises
//    by one). The priority rules give the first upper bound.
#include "LineBalancing.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "BeamSearch.h"
#include "CycleLocalSearch.h"
#include "LineModel.h"
#include "PriorityHeuristics.h"
#include "ProgressMeter.h"
#include "StationBounds.h"
#include "StationSearch.h"

namespace ppr_balancing {

namespace {

using Clock = std::chrono::steady_clock;

// The most stations a line may be given (each is a list in the result).
constexpr int kMostStations = 1000000;

std::string Quoted(const std::string& id) { return "\"" + id + "\""; }

std::string Figure(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

std::string InConfiguration(const BalancingProblem& problem, std::size_t configuration) {
  if (problem.configurations.empty()) return "";
  return " in configuration " + Quoted(problem.configurations[configuration]);
}

BalancingResult Failure(BalancingStatus status, std::string message) {
  BalancingResult result;
  result.status = status;
  result.message = std::move(message);
  return result;
}

std::int64_t CeilDiv(std::int64_t value, std::int64_t divisor) {
  return (value + divisor - 1) / divisor;
}

// Checks what the fixed tasks need at `cycleTime`: the fixed tasks of one
// station fit together, and a fixed task's predecessors fit in the
// stations before and at its own.
bool CheckFixedTasks(const BalancingProblem& problem, const LineModel& model,
                     std::int64_t cycleTime, std::string& message) {
  if (model.largestFixedStation == 0) return true;
  for (int station = 1; station <= model.largestFixedStation; ++station) {
    for (std::size_t configuration = 0; configuration < model.configurationCount; ++configuration) {
      std::int64_t load = 0;
      std::string names;
      for (std::size_t task = 0; task < model.taskCount; ++task) {
        if (model.fixedStation[task] != station) continue;
        load += model.time[configuration][task];
        names += (names.empty() ? "" : ", ") + Quoted(problem.tasks[task].id);
      }
      if (load > cycleTime) {
        message = "the tasks fixed at station " + std::to_string(station) + " (" + names +
                  ") take " + Figure(FromUnits(model, load)) +
                  InConfiguration(problem, configuration) + ", over the cycle time " +
                  Figure(FromUnits(model, cycleTime));
        return false;
      }
    }
  }
  for (std::size_t task = 0; task < model.taskCount; ++task) {
    if (model.fixedStation[task] == 0) continue;
    for (std::size_t configuration = 0; configuration < model.configurationCount; ++configuration) {
      std::int64_t work = model.time[configuration][task];
      for (std::size_t other = 0; other < model.taskCount; ++other) {
        if (HasTask(model.ancestors[task], other)) work += model.time[configuration][other];
      }
      const std::int64_t needed = CeilDiv(work, cycleTime);
      if (needed > model.fixedStation[task]) {
        message = "task " + Quoted(problem.tasks[task].id) + " is fixed at station " +
                  std::to_string(model.fixedStation[task]) + ", but it and its predecessors take " +
                  Figure(FromUnits(model, work)) + InConfiguration(problem, configuration) +
                  ", more than " + std::to_string(model.fixedStation[task]) +
                  " stations of cycle time " + Figure(FromUnits(model, cycleTime)) + " hold";
        return false;
      }
    }
  }
  return true;
}

// The stations of `lists` with their tasks in precedence order and their
// loads in the problem's own times.
std::vector<BalancedStation> ToStations(const BalancingProblem& problem, const LineModel& model,
                                        const StationLists& lists) {
  std::vector<std::size_t> position(model.taskCount, 0);
  for (std::size_t index = 0; index < model.taskCount; ++index) {
    position[model.topologicalOrder[index]] = index;
  }
  std::vector<BalancedStation> stations;
  for (const std::vector<std::size_t>& list : lists) {
    BalancedStation station;
    station.tasks = list;
    std::sort(station.tasks.begin(), station.tasks.end(),
              [&](std::size_t a, std::size_t b) { return position[a] < position[b]; });
    station.loads.assign(model.configurationCount, 0.0);
    for (std::size_t task : station.tasks) {
      for (std::size_t configuration = 0; configuration < model.configurationCount;
           ++configuration) {
        station.loads[configuration] += problem.tasks[task].times[configuration];
      }
    }
    stations.push_back(std::move(station));
  }
  return stations;
}

// The largest station time of `lists`, in whole units.
std::int64_t LargestLoad(const LineModel& model, const StationLists& lists) {
  std::int64_t largest = 0;
  for (const std::vector<std::size_t>& list : lists) {
    for (std::size_t configuration = 0; configuration < model.configurationCount; ++configuration) {
      std::int64_t load = 0;
      for (std::size_t task : list) load += model.time[configuration][task];
      largest = std::max(largest, load);
    }
  }
  return largest;
}

// The beam's shape, its lists of loads within the memory limit.
BeamShape Beam(std::size_t memoryBytes, ProgressMeter& meter) {
  BeamShape shape;
  shape.memoryBytes = std::min(shape.memoryBytes, memoryBytes);
  shape.meter = &meter;
  return shape;
}

// The outcome of the fewest-stations solve at one cycle time.
struct StationsOutcome {
  bool found = false;
  StationLists best;
  int lowerBound = 0;
  bool proven = false;  // best is optimal, or no assignment exists
  std::uint64_t nodes = 0;
};

StationsOutcome SolveStations(const LineModel& model, std::int64_t cycleTime,
                              Clock::time_point deadline, std::size_t memoryBytes,
                              ProgressMeter& meter) {
  StationsOutcome outcome;
  const BoundWeights weights = MakeBoundWeights(model, cycleTime);
  outcome.lowerBound = LineStationBound(model, weights);
  outcome.found =
      BestPriorityAssignment(model, cycleTime, TailStations(model, weights), outcome.best);
  const int noAssignment = static_cast<int>(model.taskCount) + model.largestFixedStation + 1;
  auto toBeat = [&] {
    return outcome.found ? static_cast<int>(outcome.best.size()) : noAssignment;
  };
  meter.SetLowerBound(outcome.lowerBound);
  if (outcome.found) meter.SetBest(static_cast<double>(outcome.best.size()));
  if (outcome.found && static_cast<int>(outcome.best.size()) <= outcome.lowerBound) {
    outcome.proven = true;
    return outcome;
  }
  const bool bothWays = model.largestFixedStation == 0;
  const LineModel reversed = bothWays ? ReverseLine(model) : LineModel();
  // A beam over the stations, both ways, for a better first assignment.
  {
    const Clock::time_point beamEnd = Clock::now() + (deadline - Clock::now()) / 5;
    for (int direction = 0; direction < (bothWays ? 2 : 1); ++direction) {
      StationLists found;
      if (BeamSearch(direction == 0 ? model : reversed, cycleTime, toBeat(),
                     Beam(memoryBytes, meter), beamEnd, found)) {
        if (direction == 1) std::reverse(found.begin(), found.end());
        outcome.best = found;
        outcome.found = true;
        meter.SetBest(static_cast<double>(outcome.best.size()));
        if (static_cast<int>(outcome.best.size()) <= outcome.lowerBound) {
          outcome.proven = true;
          return outcome;
        }
      }
    }
  }
  // Quick dives first, forwards and backwards, then the complete search
  // both ways (descending into each load as it is built, with the cut of
  // loads that cannot take their station's share: the faster proof);
  // each phase tries to beat the best so far and ends once it meets the
  // lower bound.
  const Clock::time_point begin = Clock::now();
  const Clock::duration total = deadline > begin ? deadline - begin : Clock::duration(0);
  enum Mode { kQuick, kLazy };
  struct Phase {
    bool backwards;
    Mode mode;
    double until;  // share of the time
  };
  const Phase phases[] = {
      {false, kQuick, 0.1}, {true, kQuick, 0.2}, {false, kLazy, 0.45}, {true, kLazy, 1.0}};
  for (const Phase& phase : phases) {
    if (phase.backwards && !bothWays) continue;
    const Clock::time_point until =
        phase.until >= 1.0 || (!bothWays && phase.mode == kLazy)
            ? deadline
            : begin + std::chrono::duration_cast<Clock::duration>(total * phase.until);
    const LineModel& line = phase.backwards ? reversed : model;
    StationSearch search(line, cycleTime, until, memoryBytes);
    search.ReportTo(&meter);
    if (phase.mode == kQuick) search.LimitBranching(500, 3);
    if (phase.mode == kLazy) search.DescendAtOnce();
    StationLists found;
    const SearchEnd end = search.Run(toBeat(), false, found, outcome.lowerBound);
    outcome.nodes += search.Nodes();
    meter.AddNodes(search.Nodes());
    if (!found.empty()) {
      if (phase.backwards) std::reverse(found.begin(), found.end());
      outcome.best = found;
      outcome.found = true;
      meter.SetBest(static_cast<double>(outcome.best.size()));
    }
    if (outcome.found && static_cast<int>(outcome.best.size()) <= outcome.lowerBound) {
      outcome.proven = true;
      return outcome;
    }
    if (end == SearchEnd::kExhausted && search.Complete()) {
      outcome.proven = true;
      outcome.lowerBound = std::max(outcome.lowerBound, toBeat());
      return outcome;
    }
  }
  return outcome;
}

BalancingResult BalanceForStations(const BalancingProblem& problem, const LineModel& model,
                                   Clock::time_point deadline, ProgressMeter& meter) {
  const std::int64_t cycleTime =
      static_cast<std::int64_t>(std::floor(problem.cycleTime * model.scale + 1e-6));
  for (std::size_t task = 0; task < model.taskCount; ++task) {
    for (std::size_t configuration = 0; configuration < model.configurationCount; ++configuration) {
      if (model.time[configuration][task] > cycleTime) {
        return Failure(BalancingStatus::kTaskLongerThanCycle,
                       "task " + Quoted(problem.tasks[task].id) + " takes " +
                           Figure(problem.tasks[task].times[configuration]) +
                           InConfiguration(problem, configuration) +
                           ", longer than the cycle time " + Figure(problem.cycleTime));
      }
    }
  }
  std::string message;
  if (!CheckFixedTasks(problem, model, cycleTime, message)) {
    return Failure(BalancingStatus::kFixedTaskCannotFit, message);
  }
  const StationsOutcome outcome =
      SolveStations(model, cycleTime, deadline, problem.memoryLimitBytes, meter);
  if (!outcome.found) {
    return Failure(BalancingStatus::kFixedTaskCannotFit,
                   outcome.proven
                       ? "no assignment keeps every fixed task at its station"
                       : "no assignment that keeps every fixed task at its station was found "
                         "within the time limit");
  }
  BalancingResult result;
  result.stations = ToStations(problem, model, outcome.best);
  result.cycleTime = problem.cycleTime;
  result.stationCount = static_cast<int>(result.stations.size());
  result.lowerBound = std::min(outcome.lowerBound, result.stationCount);
  result.optimal = outcome.proven || outcome.lowerBound >= result.stationCount;
  if (result.optimal) result.lowerBound = result.stationCount;
  result.nodes = outcome.nodes;
  return result;
}

// The lower bound of the cycle time for `stations` stations: the largest
// task, the work shared out evenly, the fixed tasks of one station and,
// since some station holds k + 1 of the k * stations + 1 longest tasks,
// the k + 1 shortest of those.
std::int64_t CycleLowerBound(const LineModel& model, int stations) {
  std::int64_t bound = 1;
  for (std::size_t configuration = 0; configuration < model.configurationCount; ++configuration) {
    std::vector<std::int64_t> times = model.time[configuration];
    std::sort(times.begin(), times.end(), std::greater<std::int64_t>());
    std::int64_t total = 0;
    for (std::int64_t time : times) total += time;
    bound = std::max(bound, CeilDiv(total, stations));
    if (!times.empty()) bound = std::max(bound, times.front());
    for (std::size_t k = 1; k * static_cast<std::size_t>(stations) < times.size(); ++k) {
      const std::size_t last = k * static_cast<std::size_t>(stations);  // index of the (km+1)th
      std::int64_t sum = 0;
      for (std::size_t index = last - k; index <= last; ++index) sum += times[index];
      bound = std::max(bound, sum);
    }
    for (int station = 1; station <= model.largestFixedStation; ++station) {
      std::int64_t load = 0;
      for (std::size_t task = 0; task < model.taskCount; ++task) {
        if (model.fixedStation[task] == station) load += model.time[configuration][task];
      }
      bound = std::max(bound, load);
    }
  }
  return bound;
}

// An assignment of `stations` stations that always exists: each task at
// the latest fixed station among itself and its predecessors, or 1.
StationLists EarliestFixedAssignment(const LineModel& model, int stations) {
  StationLists lists(static_cast<std::size_t>(stations));
  std::vector<int> station(model.taskCount, 1);
  for (std::size_t task : model.topologicalOrder) {
    if (model.fixedStation[task] != 0) station[task] = model.fixedStation[task];
    for (std::size_t successor : model.successors[task]) {
      station[successor] = std::max(station[successor], station[task]);
    }
  }
  for (std::size_t task = 0; task < model.taskCount; ++task) {
    lists[static_cast<std::size_t>(station[task] - 1)].push_back(task);
  }
  return lists;
}

BalancingResult BalanceForCycleTime(const BalancingProblem& problem, const LineModel& model,
                                    Clock::time_point deadline, std::uint64_t& nodes,
                                    ProgressMeter& meter) {
  const int stations = problem.stations;
  if (stations < model.largestFixedStation) {
    return Failure(BalancingStatus::kTooFewStations,
                   "the fixed tasks need " + std::to_string(model.largestFixedStation) +
                       " stations, more than the " + std::to_string(stations) + " given");
  }
  std::int64_t low = CycleLowerBound(model, stations);
  StationLists best = EarliestFixedAssignment(model, stations);
  std::int64_t high = std::max(low, LargestLoad(model, best));

  // Upper bound: the shortest cycle at which a priority rule manages.
  auto ruleManages = [&](std::int64_t cycleTime, StationLists& lists) {
    std::string ignored;
    if (!CheckFixedTasks(problem, model, cycleTime, ignored)) return false;
    const BoundWeights weights = MakeBoundWeights(model, cycleTime);
    return BestPriorityAssignment(model, cycleTime, TailStations(model, weights), lists) &&
           static_cast<int>(lists.size()) <= stations;
  };
  {
    std::int64_t tooShort = low - 1;
    StationLists lists;
    while (high - tooShort > 1 && Clock::now() < deadline) {
      const std::int64_t middle = tooShort + (high - tooShort) / 2;
      if (ruleManages(middle, lists)) {
        high = middle;
        best = lists;
      } else {
        tooShort = middle;
      }
    }
  }

  // Local steps on the best assignment.
  while (best.size() < static_cast<std::size_t>(stations)) best.emplace_back();
  {
    const Clock::time_point now = Clock::now();
    if (now < deadline) ShortenCycle(model, best, now + (deadline - now) / 10);
    high = std::min(high, LargestLoad(model, best));
  }

  // One feasibility search at `cycleTime` until `until`: an assignment to
  // the given stations (kFound), a proof that there is none (kExhausted),
  // or neither (kStopped).
  const LineModel reversedModel = model.largestFixedStation == 0 ? ReverseLine(model) : LineModel();
  auto probe = [&](std::int64_t cycleTime, Clock::time_point until) {
    std::string ignored;
    if (!CheckFixedTasks(problem, model, cycleTime, ignored) ||
        LineStationBound(model, MakeBoundWeights(model, cycleTime)) > stations) {
      return SearchEnd::kExhausted;
    }
    StationLists lists;
    auto take = [&](const StationLists& found) {
      best = found;
      while (best.size() < static_cast<std::size_t>(stations)) best.emplace_back();
      high = std::min(high, LargestLoad(model, best));
    };
    // The priority rules are not monotone in the cycle time: one may
    // manage here where the bisection above did not look.
    if (ruleManages(cycleTime, lists)) {
      take(lists);
      return SearchEnd::kFound;
    }
    // A short complete search each way settles most cycle times without
    // an assignment; a beam then finds many assignments faster than the
    // search; the rest of the time goes to the search backwards, which on
    // the long lines both proves and finds in a fraction of the forward
    // search's time.
    const bool bothWays = model.largestFixedStation == 0;
    const Clock::time_point begin = Clock::now();
    const Clock::duration budget = until > begin ? until - begin : Clock::duration(0);
    auto at = [&](double part) {
      return begin + std::chrono::duration_cast<Clock::duration>(budget * part);
    };
    enum Step { kSearch, kBeam };
    struct Stage {
      Step step;
      bool backwards;
      double until;  // share of the probe's time
    };
    const Stage stages[] = {
        {kSearch, false, 0.05}, {kSearch, true, 0.1}, {kBeam, false, 0.45}, {kSearch, true, 1.0}};
    for (const Stage& stage : stages) {
      if (stage.backwards && !bothWays) continue;
      const bool last = stage.until >= 1.0 || (!bothWays && stage.step == kBeam);
      const Clock::time_point end = last ? until : at(stage.until);
      const LineModel& line = stage.backwards ? reversedModel : model;
      SearchEnd outcome = SearchEnd::kStopped;
      bool complete = false;
      if (stage.step == kBeam) {
        // A looser bound keeps the beam wider at the line's end; what it
        // finds counts only within the stations given.
        if (BeamSearch(line, cycleTime, stations + 2, Beam(problem.memoryLimitBytes, meter), end,
                       lists) &&
            lists.size() <= static_cast<std::size_t>(stations)) {
          outcome = SearchEnd::kFound;
        }
      } else {
        StationSearch search(line, cycleTime, end, problem.memoryLimitBytes);
        search.DescendAtOnce();
        search.ReportTo(&meter);
        meter.SetBest(FromUnits(model, high));
        meter.SetLowerBound(FromUnits(model, low));
        outcome = search.Run(stations + 1, true, lists);
        complete = search.Complete();
        nodes += search.Nodes();
        meter.AddNodes(search.Nodes());
      }
      if (outcome == SearchEnd::kFound) {
        if (stage.backwards) std::reverse(lists.begin(), lists.end());
        take(lists);
        return outcome;
      }
      if (outcome == SearchEnd::kExhausted && complete) return outcome;
      if (last) break;
    }
    return SearchEnd::kStopped;
  };
  auto share = [&](double part) {
    const Clock::time_point now = Clock::now();
    return now >= deadline
               ? now
               : now + std::chrono::duration_cast<Clock::duration>((deadline - now) * part);
  };
  // Raise the lower bound while proofs come quickly: the optimum is most
  // often at the bound or just above it.
  const Clock::time_point raiseEnd = share(0.5);
  while (low < high && Clock::now() < raiseEnd) {
    const SearchEnd end = probe(low, raiseEnd);
    if (end == SearchEnd::kExhausted) {
      ++low;
    } else {
      break;
    }
  }
  // Lower the upper bound by probes below it, by steps that grow on
  // success and shrink on failure.
  std::int64_t step = std::max<std::int64_t>(1, (high - low) / 2);
  while (low < high && Clock::now() < deadline) {
    const std::int64_t target = std::max(low, high - step);
    const SearchEnd end = probe(target, share(0.3));
    if (end == SearchEnd::kFound) {
      step = std::max<std::int64_t>(1, step * 2);
    } else if (end == SearchEnd::kExhausted) {
      low = std::max(low, target + 1);
      step = std::max<std::int64_t>(1, (high - low) / 2);
    } else if (step == 1) {
      break;
    } else {
      step /= 2;
    }
  }
  // The rest of the time goes to the proof at the lower bound.
  while (low < high && Clock::now() < deadline) {
    if (probe(low, deadline) != SearchEnd::kExhausted) break;
    ++low;
  }
  while (best.size() < static_cast<std::size_t>(stations)) best.emplace_back();

  BalancingResult result;
  result.stations = ToStations(problem, model, best);
  result.stationCount = stations;
  double largest = 0;
  for (const BalancedStation& station : result.stations) {
    for (double load : station.loads) largest = std::max(largest, load);
  }
  result.cycleTime = largest;
  const std::int64_t achieved = LargestLoad(model, best);
  result.optimal = low >= achieved;
  result.lowerBound = result.optimal ? largest : FromUnits(model, low);
  return result;
}

}  // namespace

const char* BalancingStatusName(BalancingStatus status) {
  switch (status) {
    case BalancingStatus::kOk:
      return "ok";
    case BalancingStatus::kInvalidProblem:
      return "invalid problem";
    case BalancingStatus::kTaskLongerThanCycle:
      return "task longer than the cycle time";
    case BalancingStatus::kPrecedenceLoop:
      return "loop of precedences";
    case BalancingStatus::kFixedTaskCannotFit:
      return "fixed task cannot fit";
    case BalancingStatus::kTooFewStations:
      return "fewer stations than the fixed tasks need";
  }
  return "unknown status";
}

BalancingResult BalanceLine(const BalancingProblem& problem) {
  const Clock::time_point start = Clock::now();
  if (!std::isfinite(problem.timeLimitSeconds) || problem.timeLimitSeconds <= 0) {
    return Failure(BalancingStatus::kInvalidProblem, "the time limit must be above 0 seconds");
  }
  if (problem.objective == BalancingObjective::kStations &&
      (!std::isfinite(problem.cycleTime) || problem.cycleTime <= 0)) {
    return Failure(BalancingStatus::kInvalidProblem, "the cycle time must be above 0");
  }
  if (problem.objective == BalancingObjective::kCycleTime &&
      (problem.stations <= 0 || problem.stations > kMostStations)) {
    return Failure(BalancingStatus::kInvalidProblem,
                   "the number of stations must be from 1 to " + std::to_string(kMostStations));
  }
  LineModel model;
  std::string message;
  const BalancingStatus status = BuildLineModel(problem, model, message);
  if (status != BalancingStatus::kOk) return Failure(status, message);
  const double limit = std::min(problem.timeLimitSeconds, 1e7);
  const Clock::time_point deadline =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limit));
  ProgressMeter meter(problem.progress, start);
  BalancingResult result;
  std::uint64_t nodes = 0;
  if (problem.objective == BalancingObjective::kStations) {
    result = BalanceForStations(problem, model, deadline, meter);
    nodes = result.nodes;
  } else {
    result = BalanceForCycleTime(problem, model, deadline, nodes, meter);
  }
  result.nodes = nodes;
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return result;
}

}  // namespace ppr_balancing
