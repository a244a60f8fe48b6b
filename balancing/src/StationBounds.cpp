/*
 * Computes lower bounds on the stations a line or a set of its tasks needs at a given cycle time.
 * MakeBoundWeights turns times into small whole weights, SumOf adds them up over a set, and
 * CountingBound converts the sums into stations. ClassBound works from the sizes directly and can
 * see conflicts that sums miss. LineStationBound and TailStations take the largest of these
 * results, for the whole line and for what follows each task. The weights hold for one cycle time
 * and must be rebuilt when it changes.
 */
#include "StationBounds.h"

#include <algorithm>

namespace ppr_balancing {

namespace {

// Rounds up for a value of at least 0 and a positive divisor: 7 by 3 gives 9 / 3 = 3.
std::int64_t CeilDiv(std::int64_t value, std::int64_t divisor) {
  return (value + divisor - 1) / divisor;
}

std::vector<std::size_t> Members(const LineModel& model, const TaskBits& bits) {
  std::vector<std::size_t> tasks;
  for (std::size_t task = 0; task < model.taskCount; ++task) {
    if (HasTask(bits, task)) tasks.push_back(task);
  }
  return tasks;
}

}  // namespace

BoundWeights MakeBoundWeights(const LineModel& model, std::int64_t cycleTime) {
  BoundWeights weights;
  weights.cycleTime = cycleTime;
  weights.half.assign(model.configurationCount, std::vector<int>(model.taskCount, 0));
  weights.third.assign(model.configurationCount, std::vector<int>(model.taskCount, 0));
  for (std::size_t configuration = 0; configuration < model.configurationCount; ++configuration) {
    for (std::size_t task = 0; task < model.taskCount; ++task) {
      // Compare 2t with c and 3t with c, 2c, in whole numbers.
      const std::int64_t time = model.time[configuration][task];
      // Weights are doubled to stay whole, so tasks that fit together in one station sum to at
      // most 2. With a cycle time of 10, a time of 6 weighs 2 and a time of 5 weighs 1.
      weights.half[configuration][task] = 2 * time > cycleTime ? 2 : 2 * time == cycleTime ? 1 : 0;
      const std::int64_t thrice = 3 * time;
      int third = 0;
      // Weights here are multiplied by six, and a feasible station holds at most 6. With a cycle
      // time of 9, times 7, 6, 4 and 3 weigh 6, 4, 3 and 2; 6 and 3 fill a station exactly, as do
      // three tasks of 3.
      if (thrice > 2 * cycleTime) {
        third = 6;
      } else if (thrice == 2 * cycleTime) {
        third = 4;
      } else if (thrice > cycleTime) {
        third = 3;
      } else if (thrice == cycleTime) {
        third = 2;
      }
      weights.third[configuration][task] = third;
    }
  }
  return weights;
}

SetSums SumOf(const LineModel& model, const BoundWeights& weights,
              const std::vector<std::size_t>& tasks) {
  SetSums sums;
  sums.time.assign(model.configurationCount, 0);
  sums.half.assign(model.configurationCount, 0);
  sums.third.assign(model.configurationCount, 0);
  for (std::size_t configuration = 0; configuration < model.configurationCount; ++configuration) {
    for (std::size_t task : tasks) {
      sums.time[configuration] += model.time[configuration][task];
      sums.half[configuration] += weights.half[configuration][task];
      sums.third[configuration] += weights.third[configuration][task];
    }
  }
  return sums;
}

// Each configuration must fit the same stations, so the largest result over them is still a valid
// bound. Three tasks of 6 at cycle time 10 need 2 stations by time (18 / 10) but 3 by half weights
// (6 / 2), since no two of them can share.
int CountingBound(const BoundWeights& weights, const SetSums& sums) {
  std::int64_t bound = 0;
  for (std::size_t configuration = 0; configuration < sums.time.size(); ++configuration) {
    bound = std::max(bound, CeilDiv(sums.time[configuration], weights.cycleTime));
    bound = std::max(bound, CeilDiv(sums.half[configuration], 2));
    bound = std::max(bound, CeilDiv(sums.third[configuration], 6));
  }
  return static_cast<int>(bound);
}

// Bounds the stations for one configuration, ignoring precedence. The sizes are taken by value
// because they are filtered and sorted here; the prefix sums and binary searches below rely on
// that order.
int ClassBound(std::vector<std::int64_t> sizes, std::int64_t capacity) {
  sizes.erase(std::remove(sizes.begin(), sizes.end(), 0), sizes.end());
  if (sizes.empty()) return 0;
  std::sort(sizes.begin(), sizes.end());
  const std::size_t count = sizes.size();
  // prefix[i]: the sum of the i smallest sizes.
  std::vector<std::int64_t> prefix(count + 1, 0);
  for (std::size_t i = 0; i < count; ++i) prefix[i + 1] = prefix[i] + sizes[i];
  // The first index with a size above `value`, and at or above it.
  auto above = [&](std::int64_t value) {
    return static_cast<std::size_t>(std::upper_bound(sizes.begin(), sizes.end(), value) -
                                    sizes.begin());
  };
  auto atLeast = [&](std::int64_t value) {
    return static_cast<std::size_t>(std::lower_bound(sizes.begin(), sizes.end(), value) -
                                    sizes.begin());
  };
  std::int64_t best = CeilDiv(prefix[count], capacity);
  const std::size_t firstAboveHalf = above(capacity / 2);
  std::vector<std::int64_t> thresholds = {0};
  // Trying just the sizes that occur is enough: raising K to the next size keeps the same small
  // tasks and can only turn medium ones into large.
  for (std::int64_t size : sizes) {
    if (2 * size <= capacity) thresholds.push_back(size);
  }
  thresholds.erase(std::unique(thresholds.begin(), thresholds.end()), thresholds.end());
  for (std::int64_t threshold : thresholds) {
    // Classes: large (> c - K), medium (c/2 < size <= c - K), small
    // (K <= size <= c/2).
    const std::size_t firstLarge = above(capacity - threshold);
    const std::size_t firstMedium = std::min(firstAboveHalf, firstLarge);
    const std::size_t firstSmall = atLeast(threshold);
    const std::int64_t large = static_cast<std::int64_t>(count - firstLarge);
    const std::int64_t medium = static_cast<std::int64_t>(firstLarge - firstMedium);
    const std::int64_t mediumSum = prefix[firstLarge] - prefix[firstMedium];
    const std::int64_t smallSum =
        firstSmall < firstMedium ? prefix[firstMedium] - prefix[firstSmall] : 0;
    // Large and medium tasks each need their own station. Small ones fit beside medium but not
    // large tasks, so what exceeds the medium stations' spare time needs more. For sizes 4, 7, 7,
    // 7 and capacity 10, K = 4 gives 3 large, no spare and 1 extra, so 4, where the plain sum
    // gives 3.
    const std::int64_t spare = medium * capacity - mediumSum;
    const std::int64_t extra = smallSum > spare ? CeilDiv(smallSum - spare, capacity) : 0;
    best = std::max(best, large + medium + extra);
  }
  return static_cast<int>(best);
}

int LineStationBound(const LineModel& model, const BoundWeights& weights) {
  std::vector<std::size_t> all(model.taskCount);
  for (std::size_t task = 0; task < model.taskCount; ++task) all[task] = task;
  int bound =
      std::max(CountingBound(weights, SumOf(model, weights, all)), model.largestFixedStation);
  for (std::size_t configuration = 0; configuration < model.configurationCount; ++configuration) {
    bound = std::max(bound, ClassBound(model.time[configuration], weights.cycleTime));
  }
  // A task after its predecessors and before its successors: the chain
  // fills ceil((before + t) / c) stations up to the task's and
  // ceil((t + after) / c) from it on, sharing the task's station.
  for (std::size_t configuration = 0; configuration < model.configurationCount; ++configuration) {
    const std::vector<std::int64_t>& time = model.time[configuration];
    for (std::size_t task = 0; task < model.taskCount; ++task) {
      std::int64_t before = 0;
      std::int64_t after = 0;
      for (std::size_t other = 0; other < model.taskCount; ++other) {
        if (HasTask(model.ancestors[task], other)) before += time[other];
        if (HasTask(model.descendants[task], other)) after += time[other];
      }
      // With cycle time 10, 12 before, a time of 5 and 9 after, this is 2 + 2 - 1 = 3.
      const std::int64_t chain = CeilDiv(before + time[task], weights.cycleTime) +
                                 CeilDiv(time[task] + after, weights.cycleTime) - 1;
      bound = std::max(bound, static_cast<int>(chain));
    }
  }
  return bound;
}

// Gives for each task the stations needed from its own to the end of the line, counting its own,
// by bounding the task and its descendants as one set. A task without time or descendants still
// occupies a station, hence the minimum of 1.
std::vector<int> TailStations(const LineModel& model, const BoundWeights& weights) {
  std::vector<int> tails(model.taskCount, 1);
  for (std::size_t task = 0; task < model.taskCount; ++task) {
    std::vector<std::size_t> members = Members(model, model.descendants[task]);
    members.push_back(task);
    int tail = CountingBound(weights, SumOf(model, weights, members));
    for (std::size_t configuration = 0; configuration < model.configurationCount; ++configuration) {
      std::vector<std::int64_t> sizes;
      sizes.reserve(members.size());
      for (std::size_t member : members) sizes.push_back(model.time[configuration][member]);
      tail = std::max(tail, ClassBound(std::move(sizes), weights.cycleTime));
    }
    tails[task] = std::max(tail, 1);
  }
  return tails;
}

}  // namespace ppr_balancing
