// The balancing library on small lines worked out by hand, with
// configurations and fixed tasks, and every refusal of a bad problem. Each
// assignment goes through the separate checker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssignmentCheck.h"
#include "LineBalancing.h"

namespace {

using ppr_balancing::BalanceLine;
using ppr_balancing::BalancingObjective;
using ppr_balancing::BalancingProblem;
using ppr_balancing::BalancingResult;
using ppr_balancing::BalancingStatus;
using ppr_balancing::CheckAssignment;

// Six tasks, a 5 b 4 c 3 d 3 e 3 f 2 (20 in all), a before b, d before e.
// At cycle time 10 longest-task-first fills {a, b} and {c, d, e} and needs
// a third station for f; {a, c, f} and {b, d, e} fill two exactly.
BalancingProblem SixTasks() {
  BalancingProblem problem;
  problem.tasks = {{"a", {5}}, {"b", {4}}, {"c", {3}}, {"d", {3}}, {"e", {3}}, {"f", {2}}};
  problem.precedences = {{0, 1}, {3, 4}};
  problem.timeLimitSeconds = 10;
  return problem;
}

BalancingProblem ForStations(BalancingProblem problem, double cycleTime) {
  problem.objective = BalancingObjective::kStations;
  problem.cycleTime = cycleTime;
  return problem;
}

BalancingProblem ForCycleTime(BalancingProblem problem, int stations) {
  problem.objective = BalancingObjective::kCycleTime;
  problem.stations = stations;
  return problem;
}

// The result is an assignment that the checker passes.
void ExpectFeasible(const BalancingProblem& problem, const BalancingResult& result) {
  ASSERT_EQ(result.status, BalancingStatus::kOk) << result.message;
  EXPECT_EQ(result.stationCount, static_cast<int>(result.stations.size()));
  const std::vector<std::string> faults =
      CheckAssignment(problem, result.stations, result.cycleTime);
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

TEST(LineBalancing, FewestStationsBeatsLongestTaskFirst) {
  const BalancingProblem problem = ForStations(SixTasks(), 10);
  const BalancingResult result = BalanceLine(problem);
  ExpectFeasible(problem, result);
  EXPECT_EQ(result.stationCount, 2);
  EXPECT_TRUE(result.optimal);
  EXPECT_EQ(result.lowerBound, 2);
  EXPECT_EQ(result.cycleTime, 10);
}

TEST(LineBalancing, ShortestCycleForGivenStations) {
  // Two stations: 20 / 2 = 10 and {a, c, f} {b, d, e} reach it. Three: the
  // four longest tasks put two in one station (at least 6) and 20 / 3
  // gives 7, which {a, f} {b, c} {d, e} reach.
  struct Case {
    int stations;
    double cycleTime;
  };
  for (const Case& expected : {Case{2, 10}, Case{3, 7}, Case{6, 5}}) {
    const BalancingProblem problem = ForCycleTime(SixTasks(), expected.stations);
    const BalancingResult result = BalanceLine(problem);
    ExpectFeasible(problem, result);
    EXPECT_EQ(result.stationCount, expected.stations);
    EXPECT_EQ(result.cycleTime, expected.cycleTime) << expected.stations << " stations";
    EXPECT_TRUE(result.optimal);
    EXPECT_EQ(result.lowerBound, expected.cycleTime);
  }
}

TEST(LineBalancing, DecimalTimesAreExact) {
  BalancingProblem problem = ForStations(SixTasks(), 1.0);
  for (ppr_balancing::BalancingTask& task : problem.tasks) task.times[0] /= 10;
  const BalancingResult result = BalanceLine(problem);
  ExpectFeasible(problem, result);
  EXPECT_EQ(result.stationCount, 2);
  EXPECT_TRUE(result.optimal);
}

TEST(LineBalancing, EveryConfigurationFitsItsStation) {
  // a and b fill 10 in both configurations, so do c and d; any other pair
  // overruns one configuration.
  BalancingProblem problem;
  problem.configurations = {"City", "Sport"};
  problem.tasks = {{"a", {6, 6}}, {"b", {4, 4}}, {"c", {4, 6}}, {"d", {6, 4}}};
  problem.objective = BalancingObjective::kStations;
  problem.cycleTime = 10;
  const BalancingResult result = BalanceLine(problem);
  ExpectFeasible(problem, result);
  EXPECT_EQ(result.stationCount, 2);
  EXPECT_TRUE(result.optimal);
  for (const ppr_balancing::BalancedStation& station : result.stations) {
    ASSERT_EQ(station.loads.size(), 2u);
    EXPECT_EQ(station.loads[0], 10);
    EXPECT_EQ(station.loads[1], 10);
  }
  // For two stations the shortest cycle is 10 as well.
  const BalancingProblem twoStations = ForCycleTime(problem, 2);
  const BalancingResult shortest = BalanceLine(twoStations);
  ExpectFeasible(twoStations, shortest);
  EXPECT_EQ(shortest.cycleTime, 10);
  EXPECT_TRUE(shortest.optimal);
}

TEST(LineBalancing, FixedTasksKeepTheirStation) {
  // a fixed at station 2 takes b (after it) there too: 9 of 10, so c, d,
  // e, f (11) cannot all go to station 1, and the line needs 3 stations.
  BalancingProblem problem = ForStations(SixTasks(), 10);
  problem.tasks[0].fixedStation = 2;
  const BalancingResult result = BalanceLine(problem);
  ExpectFeasible(problem, result);
  EXPECT_EQ(result.stationCount, 3);
  EXPECT_TRUE(result.optimal);
  // A task fixed at a late station leaves the stations before it empty
  // where nothing else may go.
  BalancingProblem late;
  late.tasks = {{"first", {2}}, {"last", {2}}};
  late.precedences = {{0, 1}};
  late.tasks[0].fixedStation = 3;
  late = ForStations(late, 10);
  const BalancingResult lateResult = BalanceLine(late);
  ExpectFeasible(late, lateResult);
  EXPECT_EQ(lateResult.stationCount, 3);
  // With a fixed task the shortest cycle keeps it too.
  BalancingProblem cycle = ForCycleTime(SixTasks(), 2);
  cycle.tasks[2].fixedStation = 2;  // c with b's station
  const BalancingResult cycleResult = BalanceLine(cycle);
  ExpectFeasible(cycle, cycleResult);
  EXPECT_EQ(cycleResult.cycleTime, 10);
}

TEST(LineBalancing, NoMemoryStillSolves) {
  BalancingProblem problem = ForStations(SixTasks(), 10);
  problem.memoryLimitBytes = 0;
  const BalancingResult result = BalanceLine(problem);
  ExpectFeasible(problem, result);
  EXPECT_EQ(result.stationCount, 2);
}

TEST(LineBalancing, EmptyLine) {
  const BalancingResult result = BalanceLine(ForStations(BalancingProblem(), 10));
  ASSERT_EQ(result.status, BalancingStatus::kOk);
  EXPECT_EQ(result.stationCount, 0);
  EXPECT_TRUE(result.optimal);
}

TEST(LineBalancing, RefusesBadProblemsNamingTheFault) {
  struct Case {
    const char* what;
    BalancingProblem problem;
    BalancingStatus status;
    const char* messagePart;
  };
  auto with = [](auto change) {
    BalancingProblem problem = ForStations(SixTasks(), 10);
    change(problem);
    return problem;
  };
  const std::vector<Case> cases = {
      {"task longer than the cycle", with([](BalancingProblem& p) { p.tasks[4].times = {12}; }),
       BalancingStatus::kTaskLongerThanCycle, "task \"e\" takes 12, longer than the cycle time 10"},
      {"loop", with([](BalancingProblem& p) {
         p.precedences = {{0, 1}, {1, 2}, {2, 0}};
       }),
       BalancingStatus::kPrecedenceLoop, "\"a\" -> \"b\" -> \"c\" -> \"a\""},
      {"task before itself", with([](BalancingProblem& p) {
         p.precedences = {{3, 3}};
       }),
       BalancingStatus::kPrecedenceLoop, "\"d\" -> \"d\""},
      {"fixed tasks overrun their station", with([](BalancingProblem& p) {
         p.tasks[0].fixedStation = 1;
         p.tasks[2].fixedStation = 1;
         p.tasks[3].fixedStation = 1;
       }),
       BalancingStatus::kFixedTaskCannotFit, "fixed at station 1 (\"a\", \"c\", \"d\") take 11"},
      {"fixed precedence backwards", with([](BalancingProblem& p) {
         p.tasks[0].fixedStation = 2;
         p.tasks[1].fixedStation = 1;
       }),
       BalancingStatus::kFixedTaskCannotFit,
       "task \"a\" is fixed at station 2 but precedes task \"b\""},
      {"predecessors overrun a fixed station", with([](BalancingProblem& p) {
         p.precedences = {{0, 1}, {1, 2}, {2, 5}};
         p.tasks[5].fixedStation = 1;
       }),
       BalancingStatus::kFixedTaskCannotFit, "task \"f\" is fixed at station 1"},
      {"too few stations",
       [] {
         BalancingProblem p = ForCycleTime(SixTasks(), 2);
         p.tasks[5].fixedStation = 3;
         return p;
       }(),
       BalancingStatus::kTooFewStations, "the fixed tasks need 3 stations, more than the 2"},
      {"duplicate id", with([](BalancingProblem& p) { p.tasks[1].id = "a"; }),
       BalancingStatus::kInvalidProblem, "two tasks have the id \"a\""},
      {"empty id", with([](BalancingProblem& p) { p.tasks[1].id.clear(); }),
       BalancingStatus::kInvalidProblem, "empty id"},
      {"times per configuration", with([](BalancingProblem& p) {
         p.tasks[2].times = {1, 2};
       }),
       BalancingStatus::kInvalidProblem, "task \"c\" has 2 times for 1 configurations"},
      {"negative time", with([](BalancingProblem& p) { p.tasks[2].times = {-1}; }),
       BalancingStatus::kInvalidProblem, "task \"c\" has a time that is negative"},
      {"precedence names no task", with([](BalancingProblem& p) {
         p.precedences = {{0, 9}};
       }),
       BalancingStatus::kInvalidProblem, "task index 9 of 6 tasks"},
      {"negative fixed station", with([](BalancingProblem& p) { p.tasks[0].fixedStation = -1; }),
       BalancingStatus::kInvalidProblem, "stations count from 1"},
      {"no cycle time", with([](BalancingProblem& p) { p.cycleTime = 0; }),
       BalancingStatus::kInvalidProblem, "the cycle time must be above 0"},
      {"no stations", ForCycleTime(SixTasks(), 0), BalancingStatus::kInvalidProblem,
       "the number of stations must be from 1 to 1000000"},
      {"no time", with([](BalancingProblem& p) { p.timeLimitSeconds = 0; }),
       BalancingStatus::kInvalidProblem, "the time limit"},
  };
  for (const Case& test : cases) {
    const BalancingResult result = BalanceLine(test.problem);
    EXPECT_EQ(result.status, test.status) << test.what << ": " << result.message;
    EXPECT_NE(result.message.find(test.messagePart), std::string::npos)
        << test.what << ": " << result.message;
    EXPECT_TRUE(result.stations.empty()) << test.what;
  }
}

}  // namespace
