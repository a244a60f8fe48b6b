/*
 * Builds lookup tables over the chains that form when systems lead to a single drift target, so
 * that a search can pass many systems in a few hops instead of walking them one by one. The
 * constructor does all the work in stages that depend on each other: numbering, links, interval
 * ends, depths, nesting spans, then hop tables that double in length. The queries only read those
 * tables and speak of systems by number, with -1 for none.
 */
#include "strategies/product_flow/TEVPPRDriftChainJumps.h"

#include <algorithm>
#include <limits>

#include "model/TEVPPROwnedLists.h"

using namespace pprsolve_detail;

namespace pprsolve_detail {
DriftChainJumps::DriftChainJumps(ZORHashObject& driftTargets, const SystemIntervalIndex& index) {
  std::vector<ZORIPLMNavOccurrence_var> systems;
  auto numberOf = [&](const ZORIPLMNavOccurrence_var& system) {
    const int number = Number(system.Identity());
    if (static_cast<size_t>(number) == systems.size()) systems.push_back(system);
    return number;
  };
  struct Link {
    int system;
    int target;
    ZORIPLMNavOccurrence_var held;
  };
  std::vector<Link> links;
  void* key = nullptr;
  void* value = nullptr;
  driftTargets.Begin();
  while (driftTargets.Next(key, value)) {
    if (key == nullptr || value == nullptr) continue;
    const auto& targets = *OccurrenceLists::ListOf(value);
    // The key is numbered before its targets are checked, so a system with no target or several
    // still gets a slot. Lacking a link, it becomes a chain end.
    const int system = numberOf(ZORIPLMNavOccurrence_var(static_cast<ZORBaseUnknown*>(key)));
    if (targets.Size() != 1 || targets[1].Identity() == nullptr) continue;
    links.push_back({system, numberOf(targets[1]), targets[1]});
  }
  const size_t count = systems.size();
  target_.resize(count);
  next_.assign(count, -1);
  for (const Link& link : links) {
    next_[Slot(link.system)] = link.target;
    target_[Slot(link.system)] = link.held;
  }
  intervalEnd_.assign(count, 0.0);
  std::vector<double> intervalStart(count, 0.0);
  for (size_t system = 0; system < count; ++system) {
    index.Find(systems[system], intervalStart[system], intervalEnd_[system]);
  }

  // Depths, with -1 on and before a cycle.
  const int unknown = -2;
  const int walking = -3;
  depth_.assign(count, unknown);
  std::vector<int> walk;
  for (size_t first = 0; first < count; ++first) {
    walk.clear();
    int at = static_cast<int>(first);
    while (at >= 0 && depth_[Slot(at)] == unknown) {
      depth_[Slot(at)] = walking;
      walk.push_back(at);
      at = next_[Slot(at)];
    }
    // The walk stopped at a chain end, at a system of known depth, or at one that leads into a
    // cycle. Unwinding it backwards gives A, B, C the depths 2, 1, 0 for A to B to C, while A to B
    // to A gives both -1.
    const bool cyclic = at >= 0 && (depth_[Slot(at)] == walking || depth_[Slot(at)] == -1);
    int depth = at < 0 ? -1 : depth_[Slot(at)];
    for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
      depth = cyclic ? -1 : depth + 1;
      depth_[Slot(*it)] = depth;
    }
  }

  // Enter and leave orders of a walk from each chain end back along the
  // systems that lead to it: `later` is ahead of `system` when its span
  // holds the system's.
  std::vector<std::vector<int>> before(count);
  // Systems with depth -1 are left out, so what remains is a set of trees rooted at the chain ends
  // and the walk below must finish.
  for (size_t system = 0; system < count; ++system) {
    if (depth_[system] > 0) before[Slot(next_[system])].push_back(static_cast<int>(system));
  }
  enter_.assign(count, -1);
  leave_.assign(count, -1);
  int clock = 0;
  std::vector<std::pair<int, size_t>> stack;
  for (size_t end = 0; end < count; ++end) {
    if (depth_[end] != 0) continue;
    stack.emplace_back(static_cast<int>(end), 0);
    enter_[end] = clock++;
    while (!stack.empty()) {
      auto& top = stack.back();
      const std::vector<int>& leading = before[Slot(top.first)];
      if (top.second < leading.size()) {
        // The child is copied out and the position advanced before the push, because growing the
        // stack can invalidate `top`.
        const int child = leading[top.second++];
        enter_[Slot(child)] = clock++;
        stack.emplace_back(child, 0);
      } else {
        leave_[Slot(top.first)] = clock++;
        stack.pop_back();
      }
    }
  }

  // Level 0: one step.
  const double never = std::numeric_limits<double>::infinity();
  up_.emplace_back(count, -1);
  // Infinity marks a hop that may not be taken. It stays for a target without a next system, so a
  // search stops short of the chain end.
  latestEnd_.emplace_back(count, never);
  lastListed_.emplace_back(count, -1);
  for (size_t system = 0; system < count; ++system) {
    if (depth_[system] < 1) continue;
    const int target = next_[system];
    up_[0][system] = target;
    // The target carries the search on only to a next system.
    if (next_[Slot(target)] >= 0) latestEnd_[0][system] = intervalEnd_[Slot(target)];
    // The search enters the target from this system's interval end.
    const double from = intervalEnd_[system];
    if (intervalStart[Slot(target)] <= from && from < intervalEnd_[Slot(target)]) {
      lastListed_[0][system] = static_cast<int>(system);
    }
  }
  // A hop at this level covers 2^level steps, made of two hops of the level below. A chain within
  // `count` systems has fewer than `count` steps, so longer hops cannot exist.
  for (size_t level = 1; (size_t{1} << level) <= count; ++level) {
    const std::vector<int>& halfUp = up_[level - 1];
    const std::vector<double>& halfEnd = latestEnd_[level - 1];
    const std::vector<int>& halfListed = lastListed_[level - 1];
    std::vector<int> up(count, -1);
    std::vector<double> latest(count, never);
    std::vector<int> listed(count, -1);
    bool any = false;
    for (size_t system = 0; system < count; ++system) {
      const int middle = halfUp[system];
      if (middle < 0 || halfUp[Slot(middle)] < 0) continue;
      any = true;
      up[system] = halfUp[Slot(middle)];
      latest[system] = std::max(halfEnd[system], halfEnd[Slot(middle)]);
      // The second half lies further along the chain, so its entry wins over the first half's.
      listed[system] =
          halfListed[Slot(middle)] >= 0 ? halfListed[Slot(middle)] : halfListed[system];
    }
    if (!any) break;
    up_.push_back(std::move(up));
    latestEnd_.push_back(std::move(latest));
    lastListed_.push_back(std::move(listed));
  }
}

int DriftChainJumps::Number(const ZORBaseUnknown* system) {
  // The size is read before the insertion, so new systems get 0, 1, 2 and so on, and a known one
  // keeps its number.
  return numbers_.emplace(system, static_cast<int>(numbers_.size())).first->second;
}

int DriftChainJumps::NumberOf(const ZORBaseUnknown* system) const {
  const auto found = numbers_.find(system);
  return found == numbers_.end() ? -1 : found->second;
}

bool DriftChainJumps::Ahead(int system, int later) const {
  if (system < 0 || later < 0 || depth_[Slot(system)] < 0 || depth_[Slot(later)] < 0) return false;
  // Spans nest along a chain, so this also holds when both numbers are the same system.
  return enter_[Slot(later)] <= enter_[Slot(system)] && leave_[Slot(system)] <= leave_[Slot(later)];
}

bool DriftChainJumps::Jump(int system, double start, double tolerance, int& landed,
                           int& lastListed) const {
  landed = -1;
  lastListed = -1;
  if (!ChainEnds(system)) return false;
  // Every system passed ends its interval before the start, so the
  // operation gets no segment there and runs on past its end.
  auto passable = [&](double latest) { return start > latest && start - latest > tolerance; };
  int at = system;
  // Longest hops come first: five passable steps are taken as a hop of four, a refused hop of two,
  // then a hop of one. The starting system's own interval end is not tested, only those of the
  // systems hopped to.
  for (size_t level = up_.size(); level-- > 0;) {
    const int to = up_[level][Slot(at)];
    if (to < 0 || !passable(latestEnd_[level][Slot(at)])) continue;
    if (lastListed_[level][Slot(at)] >= 0) lastListed = lastListed_[level][Slot(at)];
    at = to;
  }
  if (at == system) return false;
  landed = at;
  return true;
}
}  // namespace pprsolve_detail
