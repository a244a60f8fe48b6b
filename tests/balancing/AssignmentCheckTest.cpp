// The separate checker finds every kind of fault of an assignment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AssignmentCheck.h"

namespace {

using ppr_balancing::BalancedStation;
using ppr_balancing::BalancingProblem;
using ppr_balancing::CheckAssignment;

// a 4, b 3, c 5 in configuration Base, 2, 2, 6 in Sport; a before b, c
// fixed at station 2.
BalancingProblem ThreeTasks() {
  BalancingProblem problem;
  problem.configurations = {"Base", "Sport"};
  problem.tasks = {{"a", {4, 2}}, {"b", {3, 2}}, {"c", {5, 6}}};
  // Stations count from 1 but tasks from 0, so index 2 is c.
  problem.tasks[2].fixedStation = 2;
  problem.precedences = {{0, 1}};
  return problem;
}

BalancedStation Station(std::vector<std::size_t> tasks) { return {std::move(tasks), {}}; }

TEST(AssignmentCheck, FeasibleAssignmentHasNoFault) {
  // Station 1 works 7 in Base and 4 in Sport, station 2 works 5 and 6. The largest load equals the
  // cycle time of 7, so this also requires that an exact fit is no fault.
  EXPECT_TRUE(CheckAssignment(ThreeTasks(), {Station({0, 1}), Station({2})}, 7).empty());
}

TEST(AssignmentCheck, NamesEachFault) {
  struct Case {
    const char* what;
    std::vector<BalancedStation> stations;
    double cycleTime;
    const char* fault;
  };
  // An assignment may break more than one rule. In the case over the cycle, station 1 also works 7
  // in Base, above 5.5, besides the 6 of station 2 in Sport; the case names just the fault it is
  // about.
  const std::vector<Case> cases = {
      {"task twice",
       {Station({0, 1}), Station({2, 0})},
       7,
       "task \"a\" is at station 1 and at station 2"},
      {"task missing", {Station({0}), Station({2})}, 7, "task \"b\" is at no station"},
      {"precedence backwards",
       {Station({1}), Station({2, 0})},
       7,
       "task \"a\" at station 2 precedes task \"b\" at the earlier station 1"},
      {"over the cycle in one configuration",
       {Station({0, 1}), Station({2})},
       5.5,
       "station 2 works 6 over the cycle time 5.5 in configuration \"Sport\""},
      {"fixed task moved",
       {Station({0, 1, 2})},
       20,
       "task \"c\" is fixed at station 2 but sits at station 1"},
      {"index of no task",
       {Station({0, 1}), Station({2, 7})},
       7,
       "station 2 holds task index 7, which names no task"},
  };
  for (const Case& test : cases) {
    const std::vector<std::string> faults =
        CheckAssignment(ThreeTasks(), test.stations, test.cycleTime);
    bool named = false;
    // One exact match is enough, at any position in the list. The whole list is printed when none
    // matches.
    for (const std::string& fault : faults) named = named || fault == test.fault;
    EXPECT_TRUE(named) << test.what << ": " << ::testing::PrintToString(faults);
  }
}

}  // namespace
