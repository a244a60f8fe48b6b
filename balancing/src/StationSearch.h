// StationSearch: the exact search of the number of stations at one cycle
// time. It fills the stations in line order; the branches of a node are
// the loads of its next station. Three things are kept apart:
//  - the bounds (StationBounds): counting bounds of the tasks left,
//    updated as tasks come and go, and for each task the last station it
//    may take before its successors' stations run out (its tail);
//  - the branches and their dominance rules: only maximal loads (no
//    eligible task left over that would still fit), no load in which a
//    task could be swapped for one that dominates it (at least as long in
//    every configuration, with every successor of the other among its
//    own), and every task whose last station this is inside the load;
//  - the memory of states (StateMemory): a set of assigned tasks reached
//    before with no more stations is not explored again.
// The search is depth first, the fullest loads first, so its first dive is
// a good assignment of its own.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "LineModel.h"
#include "PriorityHeuristics.h"
#include "ProgressMeter.h"
#include "StateMemory.h"
#include "StationBounds.h"

namespace ppr_balancing {

// How a run of the search ended.
enum class SearchEnd {
  kExhausted,  // every branch explored: no assignment beats the best found
  kFound,      // stopped at the first assignment, as asked
  kStopped,    // the deadline came first
};

class StationSearch {
 public:
  using Clock = std::chrono::steady_clock;

  // A search of `model` at `cycleTime` that stops at `deadline` and keeps
  // its memory of states within `memoryBytes`.
  StationSearch(const LineModel& model, std::int64_t cycleTime, Clock::time_point deadline,
                std::size_t memoryBytes);

  // Looks for assignments of fewer than `stationsToBeat` stations; each
  // better one found replaces `best`. With `stopAtFirst` the search ends
  // at the first one. `kExhausted` proves that none has fewer stations
  // than the best found (or than `stationsToBeat` when none was found),
  // unless `Complete()` is false.
  // The search also ends once the best found meets `lowerBound`.
  SearchEnd Run(int stationsToBeat, bool stopAtFirst, StationLists& best, int lowerBound = 0);

  // Makes the search a quick, incomplete dive: at each node it looks at no
  // more than `enumerated` maximal loads and branches on the `branches`
  // fullest of them. Such a search proves nothing (`Complete()` is false
  // once a limit cut something), but finds good assignments early.
  void LimitBranching(std::size_t enumerated, std::size_t branches);

  // Makes the search descend into each load as soon as it is built,
  // without first listing and ordering the loads of its node: the way to
  // a first assignment where a station has too many loads to list.
  // Complete all the same. Such a search also cuts a load while it is
  // built once it cannot reach the work its station must take.
  void DescendAtOnce() { lazy_ = cutLoads_ = true; }

  // For a beam over the stations: up to `limit` maximal loads of the
  // station after `assigned` (filled by `closed` stations), as the search
  // would branch on them, with the work of each (summed over the
  // configurations). Tasks whose last station (for fewer than
  // `stationsToBeat` stations) comes next are in every load.
  void LoadsAfter(const TaskBits& assigned, int closed, int stationsToBeat, std::size_t limit,
                  std::vector<std::vector<std::size_t>>& loads);

  const BoundWeights& Weights() const { return weights_; }

  // Polls `meter` (which outlives the search) as the deadline is checked.
  void ReportTo(ProgressMeter* meter) { meter_ = meter; }

  // False when the search had to leave out branches (too many loads at a
  // node for its memory), so that an exhausted search proves nothing.
  bool Complete() const { return complete_; }
  std::uint64_t Nodes() const { return nodes_; }

 private:
  bool OutOfTime();
  void SetStationsToBeat(int stations);
  // The tasks not assigned whose predecessors all are, and that may go to
  // `station` (not fixed elsewhere).
  std::vector<std::size_t> EligibleTasks(int station) const;
  void Visit(int closed);
  bool EnumerateLoads(int station, std::vector<std::size_t>& available);
  void Extend(int station, std::vector<std::size_t>& available);
  void EmitIfUndominated(int station, const std::vector<std::size_t>& available);
  void DescendInto(int station);
  bool Fits(std::size_t task) const;
  void AddToLoad(std::size_t task, int station, std::vector<std::size_t>& available);
  void RemoveFromLoad(std::size_t task, std::vector<std::size_t>& available, std::size_t mark);
  void AssignLoad(const std::size_t* tasks, std::size_t count);
  void UnassignLoad(const std::size_t* tasks, std::size_t count);
  int RemainingBound() const;
  bool HeadsMeetTails(int closed) const;
  void SetRequiredLoad(int closed);
  bool CanReachRequiredLoad();

  // Constant after construction.
  const LineModel& model_;
  std::int64_t cycleTime_;
  Clock::time_point deadline_;
  BoundWeights weights_;
  std::vector<int> tails_;
  std::vector<int> rank_;  // candidate order: smaller first
  std::vector<std::vector<std::size_t>> dominators_;
  std::vector<std::size_t> fixedTasks_;

  // The bound to beat and what it implies: the last station of each task.
  int stationsToBeat_ = 0;
  std::vector<int> latest_;
  std::vector<std::size_t> byLatest_;

  // The state of the node being explored.
  TaskBits assigned_;
  std::vector<char> inLoad_;
  std::vector<int> pending_;  // predecessors neither assigned nor in the load
  std::size_t remainingCount_ = 0;
  SetSums remaining_;
  StationLists path_;

  // The load being built at a node.
  std::vector<std::size_t> load_;
  std::vector<std::int64_t> loadUsed_;
  std::vector<char> excluded_;
  // The least work per configuration this station must take so that the
  // stations left (fewer than the bound to beat) can hold the rest; a
  // load that cannot reach it is cut while it is built.
  std::vector<std::int64_t> requiredLoad_;
  bool tight_ = false;
  bool lazy_ = false;
  bool cutLoads_ = false;  // the required-load cut, for lazy searches
  // The tasks left out of the load being built, with where the node's own
  // begin (the ones below belong to the nodes above a lazy descent).
  std::vector<std::size_t> excludedStack_;
  std::size_t excludedBase_ = 0;
  std::vector<char> reachable_;
  // The loads found for the node: tasks one after the other, with offsets.
  std::vector<std::size_t>* loadTasks_ = nullptr;
  std::vector<std::size_t>* loadStarts_ = nullptr;
  std::size_t loadLimit_ = 0;
  std::size_t enumerateLimit_ = 0;    // 0: no limit beyond memory
  std::size_t enumerationSteps_ = 0;  // steps of the node's enumeration so far
  bool enumerationCut_ = false;
  std::size_t branchLimit_ = 0;  // 0: every load
  int lowerBound_ = 0;

  StateMemory memory_;
  StationLists* best_ = nullptr;
  ProgressMeter* meter_ = nullptr;
  bool stopAtFirst_ = false;
  bool stop_ = false;
  bool found_ = false;
  bool complete_ = true;
  std::uint64_t nodes_ = 0;
  std::uint64_t steps_ = 0;
  std::size_t liveLoadEntries_ = 0;
  std::size_t loadEntryBudget_ = 0;
};

}  // namespace ppr_balancing
