/*
 * Fills stations one by one in a depth-first branch and bound. Visit rejects a node by its bounds
 * and its memory of states, then EnumerateLoads and Extend build the loads of the next station and
 * EmitIfUndominated filters them. A load is either listed, ordered and branched on by Visit, or,
 * in a lazy search, entered at once through DescendInto, which calls Visit again. Both ways share
 * one mutable node state (assigned_, pending_, remaining_, path_), so each change made on the way
 * down must be undone in reverse order on the way back. A better assignment lowers
 * stationsToBeat_, which tightens the tests of the nodes still open.
 */
#include "StationSearch.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace ppr_balancing {

namespace {

// The most loads one node keeps; more are left out and the search is no
// longer a proof.
constexpr std::size_t kMostLoadsPerNode = 200000;

// True when no word of inner has a bit that outer lacks, so an empty inner set passes. Both sets
// must have the same number of words.
bool IsSubset(const TaskBits& inner, const TaskBits& outer) {
  for (std::size_t word = 0; word < inner.size(); ++word) {
    if ((inner[word] & ~outer[word]) != 0) return false;
  }
  return true;
}

}  // namespace

// The model is kept by reference and must outlive the search. tails_ is computed from weights_, so
// weights_ has to stay declared before it in the class. Three quarters of the memory go to the
// states and one quarter to the listed loads.
StationSearch::StationSearch(const LineModel& model, std::int64_t cycleTime,
                             Clock::time_point deadline, std::size_t memoryBytes)
    : model_(model),
      cycleTime_(cycleTime),
      deadline_(deadline),
      weights_(MakeBoundWeights(model, cycleTime)),
      tails_(TailStations(model, weights_)),
      memory_(model.words, memoryBytes / 4 * 3) {
  const std::size_t count = model.taskCount;
  // Counted in task entries, not bytes: with 64 MiB and 8-byte entries, the quarter of 16 MiB
  // holds 2,097,152 of them.
  loadEntryBudget_ = memoryBytes / 4 / sizeof(std::size_t);

  // Candidates by time, then by positional weight: the first load of a
  // node is a longest-task-first fill.
  std::vector<std::int64_t> positional(count, 0);
  for (std::size_t task = 0; task < count; ++task) {
    // The positional weight is the task's own longest time plus those of its descendants: a time
    // of 5 with descendants of 3 and 4 gives 12.
    positional[task] = model.maxTime[task];
    for (std::size_t other = 0; other < count; ++other) {
      if (HasTask(model.descendants[task], other)) positional[task] += model.maxTime[other];
    }
  }
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (model.maxTime[a] != model.maxTime[b]) return model.maxTime[a] > model.maxTime[b];
    if (positional[a] != positional[b]) return positional[a] > positional[b];
    // The index settles the last ties, so the order is total and the same on every run.
    return a < b;
  });
  rank_.assign(count, 0);
  for (std::size_t position = 0; position < count; ++position) {
    rank_[order[position]] = static_cast<int>(position);
  }

  // Task i dominates task j when it is free, at least as long in every
  // configuration, needs at least as many stations after it and has every
  // successor of j among its own; of two equal tasks the one ranked first
  // dominates.
  dominators_.assign(count, {});
  for (std::size_t j = 0; j < count; ++j) {
    // Fixed tasks are left out on both sides, since a swap could move them off their station.
    if (model.fixedStation[j] != 0) continue;
    for (std::size_t i = 0; i < count; ++i) {
      if (i == j || model.fixedStation[i] != 0 || tails_[i] < tails_[j]) continue;
      if (!IsSubset(model.descendants[j], model.descendants[i])) continue;
      bool longer = true;
      // Equal means interchangeable: same descendants, same tail and the same time in every
      // configuration. Without the rank test below, two such tasks would dominate each other and
      // the loads holding either one could both be rejected. With ranks 3 and 5, only the task of
      // rank 3 dominates.
      bool equal = model.descendants[i] == model.descendants[j] && tails_[i] == tails_[j];
      for (std::size_t configuration = 0; configuration < model.configurationCount;
           ++configuration) {
        const std::int64_t ti = model.time[configuration][i];
        const std::int64_t tj = model.time[configuration][j];
        if (ti < tj) longer = false;
        if (ti != tj) equal = false;
      }
      if (!longer || (equal && rank_[i] > rank_[j])) continue;
      dominators_[j].push_back(i);
    }
  }
  for (std::size_t task = 0; task < count; ++task) {
    if (model.fixedStation[task] != 0) fixedTasks_.push_back(task);
  }

  assigned_.assign(model.words, 0);
  inLoad_.assign(count, 0);
  excluded_.assign(count, 0);
  pending_.assign(count, 0);
  for (std::size_t task = 0; task < count; ++task) {
    // Counts direct predecessors only; a task becomes eligible when its count falls to zero.
    pending_[task] = static_cast<int>(model.predecessors[task].size());
  }
  std::vector<std::size_t> all(count);
  std::iota(all.begin(), all.end(), 0);
  // The sums start with the whole line and are then changed by the tasks that come and go, so a
  // bound costs no walk over the tasks.
  remaining_ = SumOf(model, weights_, all);
  remainingCount_ = count;
  loadUsed_.assign(model.configurationCount, 0);
  requiredLoad_.assign(model.configurationCount, 0);
  reachable_.assign(count, 0);
}

// Reads the clock on every 1024th call only, because it is called at each node and each step of an
// enumeration. Once stop_ is set, each later call returns true at once, which unwinds the whole
// recursion. The meter is polled at the same rate.
bool StationSearch::OutOfTime() {
  if (stop_) return true;
  if ((++steps_ & 1023) == 0) {
    const Clock::time_point now = Clock::now();
    if (now >= deadline_) stop_ = true;
    if (meter_ != nullptr) meter_->Poll(now, nodes_);
  }
  return stop_;
}

void StationSearch::SetStationsToBeat(int stations) {
  stationsToBeat_ = stations;
  // With at most `stations - 1` stations, a task with a tail of t stations
  // sits at station `stations - t` at the latest.
  const std::size_t count = model_.taskCount;
  latest_.assign(count, 0);
  for (std::size_t task = 0; task < count; ++task) {
    // The tail counts the task's own station. To beat 10 stations with a tail of 3, the task may
    // sit at station 7 at the latest, leaving 7, 8 and 9 for it and its descendants.
    int latest = stations - tails_[task];
    // A fixedLatest of 0 sets no limit.
    if (model_.fixedLatest[task] != 0) latest = std::min(latest, model_.fixedLatest[task]);
    latest_[task] = latest;
  }
  byLatest_.resize(count);
  std::iota(byLatest_.begin(), byLatest_.end(), 0);
  // Sorted so that the scans in Visit and EmitIfUndominated can stop at the first task that may
  // still wait.
  std::sort(byLatest_.begin(), byLatest_.end(),
            [this](std::size_t a, std::size_t b) { return latest_[a] < latest_[b]; });
}

// A limit of 0 means no limit, for either argument.
void StationSearch::LimitBranching(std::size_t enumerated, std::size_t branches) {
  enumerateLimit_ = enumerated;
  branchLimit_ = branches;
}

SearchEnd StationSearch::Run(int stationsToBeat, bool stopAtFirst, StationLists& best,
                             int lowerBound) {
  best_ = &best;
  lowerBound_ = lowerBound;
  stopAtFirst_ = stopAtFirst;
  // The flags of the run are reset here, while complete_ keeps a cut made in an earlier run.
  stop_ = false;
  found_ = false;
  SetStationsToBeat(stationsToBeat);
  Visit(0);
  // The order of these tests matters: Visit sets stop_ itself when it finds what was asked for, so
  // stop_ alone does not mean that the deadline came. After a find, stationsToBeat_ is the station
  // count of the best, and meeting the lower bound is as good as an exhausted search.
  if (found_ && stopAtFirst_) return SearchEnd::kFound;
  if (found_ && stationsToBeat_ <= lowerBound_) return SearchEnd::kExhausted;
  return stop_ ? SearchEnd::kStopped : SearchEnd::kExhausted;
}

int StationSearch::RemainingBound() const { return CountingBound(weights_, remaining_); }

bool StationSearch::HeadsMeetTails(int closed) const {
  // A task cannot start before its unassigned predecessors are done: with
  // them it fills ceil(work / c) more stations, and that station must not
  // come after the task's last one.
  const int lastStation = stationsToBeat_ - 1;
  for (std::size_t task = 0; task < model_.taskCount; ++task) {
    // Tasks that may sit in the last station need no test: Visit has already checked that all the
    // remaining work fits by then, and a task with its ancestors is a part of that work.
    if (HasTask(assigned_, task) || latest_[task] >= lastStation) continue;
    for (std::size_t configuration = 0; configuration < model_.configurationCount;
         ++configuration) {
      const std::vector<std::int64_t>& time = model_.time[configuration];
      std::int64_t work = time[task];
      const TaskBits& ancestors = model_.ancestors[task];
      for (std::size_t word = 0; word < model_.words; ++word) {
        // Walks the unassigned ancestors bit by bit, 64 to a word. The loop condition also keeps
        // zero away from __builtin_ctzll, whose result is undefined there.
        std::uint64_t bits = ancestors[word] & ~assigned_[word];
        while (bits != 0) {
          const int bit = __builtin_ctzll(bits);
          bits &= bits - 1;
          work += time[word * 64 + static_cast<std::size_t>(bit)];
        }
      }
      // With 2 stations closed, a cycle of 10 and work of 4 + 9 + 8 = 21, three more stations are
      // needed, so the task ends at station 5 at the earliest. A latest station of 4 rejects the
      // node.
      const std::int64_t earliest = closed + (work + cycleTime_ - 1) / cycleTime_;
      if (earliest > latest_[task]) return false;
    }
  }
  return true;
}

void StationSearch::SetRequiredLoad(int closed) {
  // After this station, at most stationsToBeat - 2 - closed stations are
  // left for what this one does not take.
  const std::int64_t stationsAfter = stationsToBeat_ - 2 - closed;
  tight_ = false;
  for (std::size_t configuration = 0; configuration < model_.configurationCount; ++configuration) {
    // To beat 6 with 2 closed, stations 4 and 5 come after this one. With a cycle of 10 and 27
    // left, this station must take at least 7. Zero or less asks for nothing, and tight_ stays
    // false when no configuration asks for anything.
    requiredLoad_[configuration] = remaining_.time[configuration] - stationsAfter * cycleTime_;
    if (requiredLoad_[configuration] > 0) tight_ = true;
  }
}

// Adds up everything the load could still gain, without regard to whether those tasks fit together
// or are fixed elsewhere. The sum can only be too high, so a false answer is a sure reason to cut.
bool StationSearch::CanReachRequiredLoad() {
  // The cut costs a walk over the tasks per step of the enumeration; it
  // pays where loads are not listed and ordered first.
  if (!tight_ || !cutLoads_) return true;
  // The tasks this station could still take: free, not left out, fitting
  // alone, with every predecessor assigned, in the load or reachable.
  std::vector<std::int64_t> potential = loadUsed_;
  // The topological order makes each predecessor's reachable_ entry fresh before it is read;
  // entries left by an earlier call are overwritten first. A task that is left out also blocks the
  // successors that depend on it.
  for (std::size_t task : model_.topologicalOrder) {
    char reach = 0;
    if (!HasTask(assigned_, task) && !inLoad_[task] && !excluded_[task] && Fits(task)) {
      reach = 1;
      for (std::size_t predecessor : model_.predecessors[task]) {
        if (!HasTask(assigned_, predecessor) && !inLoad_[predecessor] && !reachable_[predecessor]) {
          reach = 0;
          break;
        }
      }
    }
    reachable_[task] = reach;
    if (reach) {
      for (std::size_t configuration = 0; configuration < model_.configurationCount;
           ++configuration) {
        potential[configuration] += model_.time[configuration][task];
      }
    }
  }
  for (std::size_t configuration = 0; configuration < model_.configurationCount; ++configuration) {
    if (potential[configuration] < requiredLoad_[configuration]) return false;
  }
  return true;
}

// The load must hold in every configuration, and filling the cycle exactly is allowed.
bool StationSearch::Fits(std::size_t task) const {
  for (std::size_t configuration = 0; configuration < model_.configurationCount; ++configuration) {
    if (loadUsed_[configuration] + model_.time[configuration][task] > cycleTime_) return false;
  }
  return true;
}

// Used where the load comes from the list, after the enumeration has put pending_ back.
// DescendInto must not use it, because AddToLoad has already lowered the counts there and they
// would drop twice.
void StationSearch::AssignLoad(const std::size_t* tasks, std::size_t count) {
  for (std::size_t index = 0; index < count; ++index) {
    const std::size_t task = tasks[index];
    AddTask(assigned_, task);
    for (std::size_t successor : model_.successors[task]) --pending_[successor];
    for (std::size_t configuration = 0; configuration < model_.configurationCount;
         ++configuration) {
      remaining_.time[configuration] -= model_.time[configuration][task];
      remaining_.half[configuration] -= weights_.half[configuration][task];
      remaining_.third[configuration] -= weights_.third[configuration][task];
    }
  }
  remainingCount_ -= count;
}

// The exact inverse of AssignLoad, to be called with the same tasks. The sums are integers, so
// they return to their former values without drift.
void StationSearch::UnassignLoad(const std::size_t* tasks, std::size_t count) {
  for (std::size_t index = 0; index < count; ++index) {
    const std::size_t task = tasks[index];
    RemoveTask(assigned_, task);
    for (std::size_t successor : model_.successors[task]) ++pending_[successor];
    for (std::size_t configuration = 0; configuration < model_.configurationCount;
         ++configuration) {
      remaining_.time[configuration] += model_.time[configuration][task];
      remaining_.half[configuration] += weights_.half[configuration][task];
      remaining_.third[configuration] += weights_.third[configuration][task];
    }
  }
  remainingCount_ += count;
}

std::vector<std::size_t> StationSearch::EligibleTasks(int station) const {
  std::vector<std::size_t> eligible;
  for (std::size_t task = 0; task < model_.taskCount; ++task) {
    // A fixedStation of 0 marks a free task. A task fixed to another station is left out even when
    // its predecessors are done.
    if (pending_[task] == 0 && !HasTask(assigned_, task) &&
        (model_.fixedStation[task] == 0 || model_.fixedStation[task] == station)) {
      eligible.push_back(task);
    }
  }
  return eligible;
}

// On entry path_ holds one load for each of the closed stations, and assigned_, pending_ and
// remaining_ agree with it. The tests run before any load is built, and the memory comes last, so
// states that the bounds reject never reach it.
void StationSearch::Visit(int closed) {
  ++nodes_;
  if (OutOfTime()) return;
  if (remainingCount_ == 0) {
    // Every branch that reaches here beats the bound (see below).
    *best_ = path_;
    found_ = true;
    // The new best becomes the count to beat at once, which also moves the latest stations forward
    // for the nodes still open above.
    SetStationsToBeat(closed);
    if (stopAtFirst_ || closed <= lowerBound_) stop_ = true;
    return;
  }
  int bound = closed + RemainingBound();
  // The line must reach at least the station of each fixed task that is still unassigned, however
  // little work is left.
  for (std::size_t task : fixedTasks_) {
    if (!HasTask(assigned_, task)) bound = std::max(bound, model_.fixedStation[task]);
  }
  if (bound >= stationsToBeat_) return;
  // An unassigned task whose last station is already closed makes the node hopeless.
  for (std::size_t task : byLatest_) {
    if (latest_[task] > closed) break;
    if (!HasTask(assigned_, task)) return;
  }
  if (!HeadsMeetTails(closed)) return;
  if (memory_.SeenWithin(assigned_, closed)) return;

  // The tasks eligible for the next station.
  const int station = closed + 1;
  std::vector<std::size_t> available = EligibleTasks(station);
  std::vector<std::size_t> loadTasks;
  std::vector<std::size_t> loadStarts;
  // The enumeration writes through these pointers to the vectors of this node. A child visited
  // later points them at its own, so the code below uses the local vectors directly.
  loadTasks_ = &loadTasks;
  loadStarts_ = &loadStarts;
  SetRequiredLoad(closed);
  // In a lazy search this call already explores the children, so both lists stay empty and the
  // rest of the method has nothing to do.
  const bool allLoads = EnumerateLoads(station, available);
  if (!allLoads) complete_ = false;
  if (stop_) return;
  // Counts the entries held by all the nodes on the current path, which shrinks the share of
  // deeper nodes. It comes after the return above so that additions and the subtraction at the end
  // stay in pairs.
  liveLoadEntries_ += loadTasks.size();
  const std::size_t loadCount = loadStarts.size();
  // The closing offset lets each load end where the next begins: loads {4, 7} and {2} are stored
  // as 4, 7, 2 with offsets 0, 2, 3.
  loadStarts.push_back(loadTasks.size());

  // The loads in order: fullest first, then by the bound of what is left.
  struct Branch {
    std::size_t index;
    std::int64_t work;
    int bound;
  };
  std::vector<Branch> branches;
  branches.reserve(loadCount);
  for (std::size_t index = 0; index < loadCount; ++index) {
    const std::size_t* tasks = &loadTasks[loadStarts[index]];
    const std::size_t size = loadStarts[index + 1] - loadStarts[index];
    std::int64_t work = 0;
    for (std::size_t position = 0; position < size; ++position) {
      for (std::size_t configuration = 0; configuration < model_.configurationCount;
           ++configuration) {
        work += model_.time[configuration][tasks[position]];
      }
    }
    // The load is assigned for a moment just to read the bound of what it leaves, then taken back.
    AssignLoad(tasks, size);
    const int childBound = station + RemainingBound();
    UnassignLoad(tasks, size);
    if (childBound >= stationsToBeat_) continue;
    branches.push_back({index, work, childBound});
  }
  std::sort(branches.begin(), branches.end(), [](const Branch& a, const Branch& b) {
    if (a.work != b.work) return a.work > b.work;
    if (a.bound != b.bound) return a.bound < b.bound;
    return a.index < b.index;
  });
  if (branchLimit_ != 0 && branches.size() > branchLimit_) {
    branches.resize(branchLimit_);
    // Loads dropped by the limit might have led to something better, unlike those dropped above by
    // their bound.
    complete_ = false;
  }
  for (const Branch& branch : branches) {
    if (stop_) break;
    // Tested again because an earlier sibling may have lowered stationsToBeat_ since the branches
    // were collected.
    if (branch.bound >= stationsToBeat_) continue;
    const std::size_t* tasks = &loadTasks[loadStarts[branch.index]];
    const std::size_t size = loadStarts[branch.index + 1] - loadStarts[branch.index];
    AssignLoad(tasks, size);
    path_.emplace_back(tasks, tasks + size);
    Visit(station);
    path_.pop_back();
    UnassignLoad(tasks, size);
  }
  liveLoadEntries_ -= loadTasks.size() - 0;
}

void StationSearch::LoadsAfter(const TaskBits& assigned, int closed, int stationsToBeat,
                               std::size_t limit, std::vector<std::vector<std::size_t>>& loads) {
  // The latest stations are rebuilt only when the count to beat changes, which saves a sort per
  // call of the beam.
  if (stationsToBeat != stationsToBeat_ || latest_.empty()) SetStationsToBeat(stationsToBeat);
  // The node state is rebuilt from the argument instead of from an earlier call, so states may be
  // given in any order. Once the deadline has been seen, the enumeration ends at once and loads
  // comes back empty.
  assigned_ = assigned;
  for (std::size_t task = 0; task < model_.taskCount; ++task) {
    int pending = 0;
    for (std::size_t predecessor : model_.predecessors[task]) {
      if (!HasTask(assigned_, predecessor)) ++pending;
    }
    pending_[task] = pending;
  }
  const int station = closed + 1;
  std::vector<std::size_t> available = EligibleTasks(station);
  std::vector<std::size_t> loadTasks;
  std::vector<std::size_t> loadStarts;
  loadTasks_ = &loadTasks;
  loadStarts_ = &loadStarts;
  remaining_.time.assign(model_.configurationCount, 0);
  for (std::size_t task = 0; task < model_.taskCount; ++task) {
    if (HasTask(assigned_, task)) continue;
    for (std::size_t configuration = 0; configuration < model_.configurationCount;
         ++configuration) {
      remaining_.time[configuration] += model_.time[configuration][task];
    }
  }
  SetRequiredLoad(closed);
  cutLoads_ = false;  // a beam looks at few loads: the cut would cost more than it saves
  // The caller's limit applies to this call alone, so the one set by LimitBranching is put back
  // afterwards.
  const std::size_t savedLimit = enumerateLimit_;
  enumerateLimit_ = limit;
  EnumerateLoads(station, available);
  enumerateLimit_ = savedLimit;
  loadStarts.push_back(loadTasks.size());
  loads.clear();
  for (std::size_t index = 0; index + 1 < loadStarts.size(); ++index) {
    loads.emplace_back(loadTasks.begin() + static_cast<std::ptrdiff_t>(loadStarts[index]),
                       loadTasks.begin() + static_cast<std::ptrdiff_t>(loadStarts[index + 1]));
  }
}

bool StationSearch::EnumerateLoads(int station, std::vector<std::size_t>& available) {
  load_.clear();
  std::fill(loadUsed_.begin(), loadUsed_.end(), 0);
  const std::size_t budgetLeft =
      loadEntryBudget_ > liveLoadEntries_ ? loadEntryBudget_ - liveLoadEntries_ : 0;
  // The limit counts loads while the budget counts task entries, hence the division: 1000 entries
  // left allow 251 loads. Adding 1 keeps at least one load possible when the budget is used up.
  loadLimit_ = std::min(kMostLoadsPerNode, budgetLeft / 4 + 1);
  if (enumerateLimit_ != 0) loadLimit_ = std::min(loadLimit_, enumerateLimit_);
  enumerationSteps_ = 0;
  enumerationCut_ = false;
  excludedBase_ = excludedStack_.size();
  Extend(station, available);
  // Reaching the limit counts as incomplete even if the last load found was also the last there
  // is, since the enumeration cannot tell the two apart.
  return loadStarts_->size() < loadLimit_ && !enumerationCut_;
}

// Successors that become free are appended to available, so a chain of tasks can share one
// station. The caller must note the size of available beforehand and pass it to RemoveFromLoad.
void StationSearch::AddToLoad(std::size_t task, int station, std::vector<std::size_t>& available) {
  inLoad_[task] = 1;
  load_.push_back(task);
  for (std::size_t configuration = 0; configuration < model_.configurationCount; ++configuration) {
    loadUsed_[configuration] += model_.time[configuration][task];
  }
  for (std::size_t successor : model_.successors[task]) {
    // The decrement stands first in the condition so that it happens whatever the fixed station
    // is; RemoveFromLoad raises the count of every successor again.
    if (--pending_[successor] == 0 &&
        (model_.fixedStation[successor] == 0 || model_.fixedStation[successor] == station)) {
      available.push_back(successor);
    }
  }
}

// Works only in last-in, first-out order: the task must be the last one in the load, and the
// entries beyond mark are the successors that it freed.
void StationSearch::RemoveFromLoad(std::size_t task, std::vector<std::size_t>& available,
                                   std::size_t mark) {
  available.resize(mark);
  for (std::size_t successor : model_.successors[task]) ++pending_[successor];
  for (std::size_t configuration = 0; configuration < model_.configurationCount; ++configuration) {
    loadUsed_[configuration] -= model_.time[configuration][task];
  }
  load_.pop_back();
  inLoad_[task] = 0;
}

// Each step takes one candidate into the load, explores all that follows, then leaves that
// candidate out for its later siblings. With candidates A, B and C the branches are "with A", "B
// without A" and "C without A and B", so the set {A, B} is not built a second time as {B, A}.
void StationSearch::Extend(int station, std::vector<std::size_t>& available) {
  if (OutOfTime() || loadStarts_->size() >= loadLimit_) return;
  // A limited enumeration also stops after a number of steps, so that
  // loads rejected by the rules cannot hold it up.
  if (enumerateLimit_ != 0 && ++enumerationSteps_ > 20 * enumerateLimit_) {
    enumerationCut_ = true;
    return;
  }
  if (!CanReachRequiredLoad()) return;
  // A copy is needed, since the recursion below grows and shrinks available while the candidates
  // are being walked.
  std::vector<std::size_t> candidates;
  for (std::size_t task : available) {
    if (!inLoad_[task] && !excluded_[task] && Fits(task)) candidates.push_back(task);
  }
  // Tasks left out are not candidates, so the load may still have room for one of them; the
  // emission test decides that.
  if (candidates.empty()) {
    EmitIfUndominated(station, available);
    return;
  }
  // Tasks whose last station this is go first; leaving one out ends the
  // branch.
  std::sort(candidates.begin(), candidates.end(), [&](std::size_t a, std::size_t b) {
    const bool forcedA = latest_[a] <= station;
    const bool forcedB = latest_[b] <= station;
    if (forcedA != forcedB) return forcedA;
    return rank_[a] < rank_[b];
  });
  std::size_t excludedHere = 0;
  for (std::size_t task : candidates) {
    const std::size_t mark = available.size();
    AddToLoad(task, station, available);
    Extend(station, available);
    RemoveFromLoad(task, available, mark);
    excluded_[task] = 1;
    excludedStack_.push_back(task);
    ++excludedHere;
    if (latest_[task] <= station || stop_ || enumerationCut_ || loadStarts_->size() >= loadLimit_) {
      break;
    }
  }
  // Candidates are left out in their sorted order, so the first excludedHere of them are exactly
  // the ones marked by this step.
  for (std::size_t index = 0; index < excludedHere; ++index) excluded_[candidates[index]] = 0;
  excludedStack_.resize(excludedStack_.size() - excludedHere);
}

void StationSearch::EmitIfUndominated(int station, const std::vector<std::size_t>& available) {
  // Maximal: no eligible task left out would still fit.
  for (std::size_t task : available) {
    // Looks at left-out tasks too: one that still fits means that the load is not maximal, and the
    // fuller load is reached in the branch that took it.
    if (!inLoad_[task] && Fits(task)) return;
  }
  // Every task whose last station this is must be in.
  for (std::size_t task : byLatest_) {
    if (latest_[task] > station) break;
    if (!HasTask(assigned_, task) && !inLoad_[task]) return;
  }
  // No task of the load may give way to an eligible one that dominates it.
  for (std::size_t task : load_) {
    for (std::size_t dominator : dominators_[task]) {
      // A swap is possible only for a dominator that is still free and whose predecessors are all
      // assigned or in the load.
      if (inLoad_[dominator] || pending_[dominator] != 0 || HasTask(assigned_, dominator)) {
        continue;
      }
      bool fits = true;
      for (std::size_t configuration = 0; configuration < model_.configurationCount;
           ++configuration) {
        // With a cycle of 10, a load of 9 and a task of 3, a dominator of 4 gives 9 - 3 + 4 = 10,
        // which fits, so this load is dropped in favour of the swapped one.
        if (loadUsed_[configuration] - model_.time[configuration][task] +
                model_.time[configuration][dominator] >
            cycleTime_) {
          fits = false;
          break;
        }
      }
      if (fits) return;
    }
  }
  if (lazy_) {
    DescendInto(station);
    return;
  }
  loadStarts_->push_back(loadTasks_->size());
  loadTasks_->insert(loadTasks_->end(), load_.begin(), load_.end());
}

// Runs in the middle of the parent's enumeration, and the child's Visit reuses the same members.
// What the child overwrites is therefore copied first and put back afterwards; the parent's
// available list is safe from this because the child has its own.
void StationSearch::DescendInto(int station) {
  // The load becomes the station: its tasks are assigned (their
  // successors' pending counts already leave them out), and the node's
  // enumeration state is put aside for the child's own.
  const std::vector<std::size_t> load = load_;
  const std::vector<std::int64_t> used = loadUsed_;
  const std::size_t excludedBase = excludedBase_;
  const std::size_t excludedCount = excludedStack_.size();
  // Leaving a task out applies to this station only, so the child must be able to take it. The
  // entries below excludedBase belong to nodes above, whose own descent has already cleared them.
  for (std::size_t index = excludedBase; index < excludedCount; ++index) {
    excluded_[excludedStack_[index]] = 0;
  }
  for (std::size_t task : load) {
    inLoad_[task] = 0;
    AddTask(assigned_, task);
    for (std::size_t configuration = 0; configuration < model_.configurationCount;
         ++configuration) {
      remaining_.time[configuration] -= model_.time[configuration][task];
      remaining_.half[configuration] -= weights_.half[configuration][task];
      remaining_.third[configuration] -= weights_.third[configuration][task];
    }
  }
  remainingCount_ -= load.size();
  std::vector<std::size_t>* loadTasks = loadTasks_;
  std::vector<std::size_t>* loadStarts = loadStarts_;
  const std::size_t limit = loadLimit_;
  const bool tight = tight_;
  const std::vector<std::int64_t> required = requiredLoad_;
  // The same test that Visit applies to a listed load before branching on it.
  if (station + RemainingBound() < stationsToBeat_) {
    path_.push_back(load);
    Visit(station);
    path_.pop_back();
  }
  // The child left these pointing at its local vectors, which no longer exist. The restored
  // requirement may stem from a higher count to beat, which makes it weaker but still valid.
  loadTasks_ = loadTasks;
  loadStarts_ = loadStarts;
  loadLimit_ = limit;
  tight_ = tight;
  requiredLoad_ = required;
  remainingCount_ += load.size();
  for (std::size_t task : load) {
    inLoad_[task] = 1;
    RemoveTask(assigned_, task);
    for (std::size_t configuration = 0; configuration < model_.configurationCount;
         ++configuration) {
      remaining_.time[configuration] += model_.time[configuration][task];
      remaining_.half[configuration] += weights_.half[configuration][task];
      remaining_.third[configuration] += weights_.third[configuration][task];
    }
  }
  // The child's steps popped what they pushed, so the stack again ends at excludedCount and the
  // parent's marks can be set from it.
  for (std::size_t index = excludedBase; index < excludedCount; ++index) {
    excluded_[excludedStack_[index]] = 1;
  }
  excludedBase_ = excludedBase;
  load_ = load;
  loadUsed_ = used;
}

}  // namespace ppr_balancing
