/*
 * Builds lines station by station, holding one level of partial lines for each number of closed
 * stations. `StationSearch` lists possible next loads for each partial line, and the fullest that
 * pass the counting bound and give a new task set become its children. Children are ranked by
 * assigned work and cut to the beam's width before they form the next level. Each node stores only
 * its last load and its parent's index, so a complete line is recovered by walking back through
 * the levels. A false result proves nothing about whether such a line exists.
 */
#include "BeamSearch.h"

#include <algorithm>
#include <unordered_set>

#include "StationBounds.h"
#include "StationSearch.h"

namespace ppr_balancing {

namespace {

// One partial line of the beam: its assigned tasks, the load of its last
// station and the partial line it extends.
struct BeamNode {
  TaskBits assigned;
  std::vector<std::size_t> load;
  std::size_t parent = 0;
  std::int64_t work = 0;  // assigned work over all configurations
  std::size_t assignedCount = 0;
};

// Mixes in the words in order; the set still compares whole bit sets, so a hash collision cannot
// drop a partial line.
struct BitsHash {
  std::size_t operator()(const TaskBits& bits) const {
    std::uint64_t hash = 1469598103934665603ULL;
    for (std::uint64_t word : bits) hash = (hash ^ word) * 1099511628211ULL;
    return static_cast<std::size_t>(hash);
  }
};

}  // namespace

bool BeamSearch(const LineModel& model, std::int64_t cycleTime, int stationsToBeat,
                const BeamShape& shape, std::chrono::steady_clock::time_point deadline,
                StationLists& best) {
  // The search object lends its load enumeration; its memory is not used.
  StationSearch loads(model, cycleTime, deadline, shape.memoryBytes);
  loads.ReportTo(shape.meter);
  const BoundWeights& weights = loads.Weights();
  std::vector<std::vector<BeamNode>> levels(1);
  // The root has nothing assigned and no load, so `levels[k]` holds the lines with k closed
  // stations.
  levels[0].push_back({TaskBits(model.words, 0), {}, 0, 0, 0});
  std::vector<std::vector<std::size_t>> found;
  // A child closes station `closed + 1`, so the condition keeps every line built here below
  // `stationsToBeat`.
  for (int closed = 0; closed + 1 < stationsToBeat; ++closed) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::vector<BeamNode> next;
    std::unordered_set<TaskBits, BitsHash> seen;
    const std::vector<BeamNode>& level = levels.back();
    for (std::size_t index = 0; index < level.size(); ++index) {
      const BeamNode& node = level[index];
      loads.LoadsAfter(node.assigned, closed, stationsToBeat, shape.enumerated, found);
      // The fullest loads first.
      std::vector<std::pair<std::int64_t, std::size_t>> byWork;
      for (std::size_t load = 0; load < found.size(); ++load) {
        std::int64_t work = 0;
        for (std::size_t configuration = 0; configuration < model.configurationCount;
             ++configuration) {
          for (std::size_t task : found[load]) work += model.time[configuration][task];
        }
        // Negated so that an ascending sort puts the most work first; equal work falls back to the
        // order of enumeration.
        byWork.emplace_back(-work, load);
      }
      std::sort(byWork.begin(), byWork.end());
      std::size_t taken = 0;
      for (const auto& [negativeWork, load] : byWork) {
        if (taken >= shape.extensions) break;
        // Subtracting the negated work adds it: 30 assigned and an entry of -12 give 42.
        BeamNode child{node.assigned, found[load], index, node.work - negativeWork,
                       node.assignedCount + found[load].size()};
        for (std::size_t task : child.load) AddTask(child.assigned, task);
        // The counting bound of what is left must leave room to beat.
        std::vector<std::size_t> left;
        for (std::size_t task = 0; task < model.taskCount; ++task) {
          if (!HasTask(child.assigned, task)) left.push_back(task);
        }
        // With 3 stations closed, a bound of 2 for the rest and 5 to beat, 3 + 2 >= 5 drops the
        // child. Dropped children and duplicates do not use up `extensions`.
        if (closed + 1 + CountingBound(weights, SumOf(model, weights, left)) >= stationsToBeat) {
          continue;
        }
        // Different loads and parents can reach the same task set after equally many stations; the
        // first one stands for all.
        if (!seen.insert(child.assigned).second) continue;
        ++taken;
        if (child.assignedCount == model.taskCount) {
          // Complete: walk back through the levels.
          best.assign(static_cast<std::size_t>(closed + 1), {});
          best[static_cast<std::size_t>(closed)] = child.load;
          std::size_t parent = child.parent;
          for (int station = closed; station-- > 0;) {
            // Level `station + 1` holds the node whose load fills index `station`. With `closed` =
            // 2 the walk reads `levels[2]`, then `levels[1]`, and stops before the root.
            const BeamNode& ancestor = levels[static_cast<std::size_t>(station + 1)][parent];
            best[static_cast<std::size_t>(station)] = ancestor.load;
            parent = ancestor.parent;
          }
          return true;
        }
        next.push_back(std::move(child));
      }
    }
    if (next.empty()) return false;
    std::sort(next.begin(), next.end(),
              [](const BeamNode& a, const BeamNode& b) { return a.work > b.work; });
    // The cut must come before the level is stored, since parent indices refer to positions in the
    // sorted, shortened list.
    if (next.size() > shape.width) next.resize(shape.width);
    levels.push_back(std::move(next));
  }
  return false;
}

}  // namespace ppr_balancing
