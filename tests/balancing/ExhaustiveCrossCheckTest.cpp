// Small random lines, with configurations and fixed tasks, solved by the
// library and by an exhaustive walk over every station load: the optima
// must agree, and every assignment must pass the checker. A fault in a
// bound or a dominance rule shows here as a claimed optimum that the walk
// beats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "AssignmentCheck.h"
#include "LineBalancing.h"

namespace {

using ppr_balancing::BalancingObjective;
using ppr_balancing::BalancingProblem;
using ppr_balancing::BalancingResult;
using ppr_balancing::BalancingStatus;

// The fewest stations at `cycleTime` (0 when no line keeps the fixed
// tasks), filling station after station with every subset that may form
// it. At most `limit` stations are tried.
int FewestStationsByWalk(const BalancingProblem& problem, double cycleTime, int limit) {
  const int count = static_cast<int>(problem.tasks.size());
  const unsigned full = (1u << count) - 1;
  std::vector<unsigned> predecessors(count, 0);
  for (const auto& arc : problem.precedences) predecessors[arc.after] |= 1u << arc.before;
  const std::size_t configurations = problem.tasks[0].times.size();
  std::set<unsigned> layer = {0};
  for (int station = 1; station <= limit; ++station) {
    std::set<unsigned> next;
    for (unsigned done : layer) {
      const unsigned open = full & ~done;
      // Every subset of the open tasks, as the next station's load.
      for (unsigned load = open;; load = (load - 1) & open) {
        bool valid = true;
        for (int task = 0; task < count && valid; ++task) {
          const int fixed = problem.tasks[task].fixedStation;
          const bool in = load >> task & 1u;
          if (in && (predecessors[task] & ~(done | load)) != 0) valid = false;
          if (in && fixed != 0 && fixed != station) valid = false;
          if (!in && !(done >> task & 1u) && fixed == station) valid = false;
        }
        for (std::size_t configuration = 0; configuration < configurations && valid;
             ++configuration) {
          double work = 0;
          for (int task = 0; task < count; ++task) {
            if (load >> task & 1u) work += problem.tasks[task].times[configuration];
          }
          if (work > cycleTime) valid = false;
        }
        if (valid) next.insert(done | load);
        if (load == 0) break;
      }
    }
    if (next.count(full) != 0) return station;
    layer = std::move(next);
  }
  return 0;
}

BalancingProblem RandomLine(std::mt19937& random) {
  BalancingProblem problem;
  const int count = 4 + static_cast<int>(random() % 5);
  const bool twoConfigurations = random() % 3 == 0;
  if (twoConfigurations) problem.configurations = {"A", "B"};
  for (int task = 0; task < count; ++task) {
    ppr_balancing::BalancingTask entry{std::to_string(task + 1), {}};
    entry.times.push_back(1 + random() % 9);
    if (twoConfigurations) entry.times.push_back(random() % 10);
    problem.tasks.push_back(entry);
  }
  for (int after = 1; after < count; ++after) {
    for (int before = 0; before < after; ++before) {
      if (random() % 4 == 0) {
        problem.precedences.push_back(
            {static_cast<std::size_t>(before), static_cast<std::size_t>(after)});
      }
    }
  }
  if (random() % 4 == 0) problem.tasks[random() % count].fixedStation = 1 + random() % 3;
  problem.timeLimitSeconds = 5;
  return problem;
}

double LongestTime(const BalancingProblem& problem) {
  double longest = 0;
  for (const auto& task : problem.tasks) {
    for (double time : task.times) longest = std::max(longest, time);
  }
  return longest;
}

TEST(ExhaustiveCrossCheck, OptimaAgreeWithEveryLoadWalked) {
  std::mt19937 random(20240101);
  int compared = 0;
  for (int round = 0; round < 150; ++round) {
    BalancingProblem problem = RandomLine(random);
    const int count = static_cast<int>(problem.tasks.size());
    const double cycleTime = LongestTime(problem) + static_cast<double>(random() % 8);

    // Fewest stations.
    problem.objective = BalancingObjective::kStations;
    problem.cycleTime = cycleTime;
    const int walked = FewestStationsByWalk(problem, cycleTime, count + 3);
    const BalancingResult stations = ppr_balancing::BalanceLine(problem);
    if (walked == 0) {
      EXPECT_EQ(stations.status, BalancingStatus::kFixedTaskCannotFit) << "round " << round;
    } else {
      ASSERT_EQ(stations.status, BalancingStatus::kOk)
          << "round " << round << ": " << stations.message;
      EXPECT_TRUE(ppr_balancing::CheckAssignment(problem, stations.stations, cycleTime).empty());
      EXPECT_EQ(stations.stationCount, walked) << "round " << round;
      EXPECT_TRUE(stations.optimal) << "round " << round;
      ++compared;
    }

    // Shortest cycle for a number of stations: the least cycle time at
    // which the walk fits the line into them.
    const int stationCount = 1 + static_cast<int>(random() % 4);
    int largestFixed = 0;
    for (const auto& task : problem.tasks) largestFixed = std::max(largestFixed, task.fixedStation);
    if (stationCount < largestFixed) continue;
    problem.objective = BalancingObjective::kCycleTime;
    problem.stations = stationCount;
    double shortest = LongestTime(problem);
    while (FewestStationsByWalk(problem, shortest, stationCount) == 0) shortest += 1;
    const BalancingResult cycle = ppr_balancing::BalanceLine(problem);
    ASSERT_EQ(cycle.status, BalancingStatus::kOk) << "round " << round << ": " << cycle.message;
    EXPECT_TRUE(ppr_balancing::CheckAssignment(problem, cycle.stations, cycle.cycleTime).empty());
    EXPECT_EQ(cycle.stationCount, stationCount);
    EXPECT_EQ(cycle.cycleTime, shortest) << "round " << round;
    EXPECT_TRUE(cycle.optimal) << "round " << round;
  }
  EXPECT_GT(compared, 100);
}

}  // namespace
