// The station search's two ways of branching, listing and ordering the
// loads of a node or descending into each as it is built, must agree on
// whether a line fits a number of stations: random lines at every cycle
// time around their optimum, forwards and backwards.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include "LineModel.h"
#include "PriorityHeuristics.h"
#include "StationSearch.h"

namespace {

using ppr_balancing::LineModel;
using ppr_balancing::SearchEnd;
using ppr_balancing::StationLists;
using ppr_balancing::StationSearch;

bool Fits(const LineModel& model, std::int64_t cycleTime, int stations, bool atOnce) {
  StationSearch search(model, cycleTime,
                       std::chrono::steady_clock::now() + std::chrono::seconds(20), 1 << 24);
  if (atOnce) search.DescendAtOnce();
  StationLists found;
  const SearchEnd end = search.Run(stations + 1, true, found);
  EXPECT_NE(end, SearchEnd::kStopped);
  EXPECT_TRUE(search.Complete());
  return end == SearchEnd::kFound;
}

TEST(StationSearch, DescendingAtOnceFindsWhatListingFinds) {
  std::mt19937 random(77);
  for (int round = 0; round < 150; ++round) {
    ppr_balancing::BalancingProblem problem;
    const int count = 12 + static_cast<int>(random() % 10);
    for (int task = 0; task < count; ++task) {
      problem.tasks.push_back({std::to_string(task + 1), {double(1 + random() % 12)}});
    }
    for (int after = 1; after < count; ++after) {
      if (random() % 3 != 0) {
        problem.precedences.push_back(
            {random() % static_cast<std::size_t>(after), static_cast<std::size_t>(after)});
      }
    }
    LineModel model;
    std::string message;
    ASSERT_EQ(ppr_balancing::BuildLineModel(problem, model, message),
              ppr_balancing::BalancingStatus::kOk);
    const LineModel reversed = ppr_balancing::ReverseLine(model);
    const int stations = 3 + static_cast<int>(random() % 3);
    std::int64_t total = 0;
    for (std::int64_t time : model.time[0]) total += time;
    const std::int64_t even = (total + stations - 1) / stations;
    for (std::int64_t cycleTime = std::max<std::int64_t>(12, even); cycleTime <= even + 4;
         ++cycleTime) {
      const bool listed = Fits(model, cycleTime, stations, false);
      EXPECT_EQ(Fits(model, cycleTime, stations, true), listed)
          << "round " << round << ", cycle " << cycleTime;
      EXPECT_EQ(Fits(reversed, cycleTime, stations, true), listed)
          << "round " << round << ", cycle " << cycleTime << ", backwards";
    }
  }
}

}  // namespace
