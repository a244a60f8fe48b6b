#include "TEVTimeGraph.h"

#include <algorithm>
#include <utility>

namespace {

int StartNode(int activity) { return 2 * activity; }
int EndNode(int activity) { return 2 * activity + 1; }

uint64_t UnorderedPairKey(int first, int second) {
  const uint64_t low = static_cast<uint64_t>(std::min(first, second)) + 1;
  const uint64_t high = static_cast<uint64_t>(std::max(first, second)) + 1;
  return high << 32 | low;
}

}  // namespace

int TEVTimeGraph::AddActivity(int parent, double duration) {
  const int activity = ActivityCount();
  activities_.push_back(ActivityRecord{{0.0, 0.0}, duration, parent, 0});
  constraintsInto_.push_back(0);
  if (!IsValidDuration(duration)) ++invalidDurations_;
  treeStale_ = true;
  edgesStale_ = true;
  return activity;
}

void TEVTimeGraph::SetDuration(int activity, double duration) {
  double& stored = activities_[activity].duration;
  invalidDurations_ += (IsValidDuration(duration) ? 0 : 1) - (IsValidDuration(stored) ? 0 : 1);
  stored = duration;
  // Durations are read as the solve goes, except in pulled end-to-end lags.
  if (hasEndToEnd_) edgesStale_ = true;
}

void TEVTimeGraph::AddConstraint(int predecessor, int successor, Edge edge, double lag,
                                 Origin origin) {
  // End-to-end is reached through the successor's start (see Candidate), so
  // that the successor keeps its length and ends no earlier than the
  // predecessor.
  const int fromNode = edge == Edge::StartToStart ? StartNode(predecessor) : EndNode(predecessor);
  if (edge == Edge::EndToEnd) hasEndToEnd_ = true;
  const int slot = static_cast<int>(slotSuccessor_.size());
  if (runs_.empty() || runs_.back().fromNode != fromNode || runs_.back().edge != edge ||
      runs_.back().origin != origin || !SameLag(runs_.back().lag, lag)) {
    runs_.push_back(Run{lag, fromNode, slot, slot, edge, origin});
  }
  runs_.back().end = slot + 1;
  slotSuccessor_.push_back(successor);
  if (pairsIndexed_) {
    int& head = pairHead_.FindOrInsert(PairKey(predecessor, successor), -1);
    nextInPair_.push_back(head);
    head = slot;
  }
  ++constraintsInto_[successor];
  edgesStale_ = true;
}

void TEVTimeGraph::Kill(int slot) {
  int& successor = slotSuccessor_[slot];
  if (successor < 0) return;
  --constraintsInto_[successor];
  successor = -1;
  ++deadSlots_;
  edgesStale_ = true;
}

void TEVTimeGraph::KillPair(int predecessor, int successor) {
  int& head = pairHead_.FindOrInsert(PairKey(predecessor, successor), -1);
  for (int slot = head; slot >= 0; slot = nextInPair_[slot]) Kill(slot);
  head = -1;
}

void TEVTimeGraph::RemoveConstraintsBetween(int first, int second) {
  if (!pairsIndexed_) IndexPairs();
  // Only pairs that hold constraints have a chain; looking the pair up
  // before inserting keeps the table from filling with empty pairs.
  if (pairHead_.Find(PairKey(first, second)) >= 0) KillPair(first, second);
  if (pairHead_.Find(PairKey(second, first)) >= 0) KillPair(second, first);
  removedPairs_.FindOrInsert(UnorderedPairKey(first, second), 1);
}

bool TEVTimeGraph::IsPairRemoved(int first, int second) const {
  return removedPairs_.Size() > 0 && removedPairs_.Find(UnorderedPairKey(first, second)) >= 0;
}

void TEVTimeGraph::DropStoredConstraints() {
  for (const Run& run : runs_) {
    if (run.origin != Origin::Stored) continue;
    for (int slot = run.begin; slot < run.end; ++slot) Kill(slot);
  }
}

// Chains the live constraints of each ordered pair, oldest last. Done on
// the first removal: most models never remove a constraint, and the pair
// table costs as much to fill as the rest of the model.
void TEVTimeGraph::IndexPairs() {
  TEVFlatIndexMap heads;
  heads.Reserve(slotSuccessor_.size() - static_cast<size_t>(deadSlots_));
  nextInPair_.assign(slotSuccessor_.size(), -1);
  for (const Run& run : runs_) {
    for (int slot = run.begin; slot < run.end; ++slot) {
      if (slotSuccessor_[slot] < 0) continue;
      int& head = heads.FindOrInsert(PairKey(run.fromNode >> 1, slotSuccessor_[slot]), -1);
      nextInPair_[slot] = head;
      head = slot;
    }
  }
  pairHead_ = std::move(heads);
  pairsIndexed_ = true;
}

// Drops the dead slots and the runs left empty, keeping the live
// constraints in their order, and chains the pairs again over the new
// positions when they are chained.
void TEVTimeGraph::Compact() {
  size_t keptRuns = 0;
  int kept = 0;
  for (const Run& run : runs_) {
    const int begin = kept;
    for (int slot = run.begin; slot < run.end; ++slot) {
      if (slotSuccessor_[slot] >= 0) slotSuccessor_[kept++] = slotSuccessor_[slot];
    }
    if (kept == begin) continue;
    Run& moved = runs_[keptRuns++];
    moved = run;
    moved.begin = begin;
    moved.end = kept;
  }
  runs_.resize(keptRuns);
  slotSuccessor_.resize(static_cast<size_t>(kept));
  deadSlots_ = 0;
  if (pairsIndexed_) IndexPairs();
}

// Finds whether the indices number the tree depth first, that is whether
// each activity's parent is open (on the path from the root to the
// activity before it), and where each subtree ends.
void TEVTimeGraph::LayOutTree() {
  const int activities = ActivityCount();
  subtreeLast_.resize(static_cast<size_t>(activities));
  depthFirst_ = activities > 0 && activities_[0].parent < 0;
  std::vector<int> path;
  size_t depth = 0;
  if (depthFirst_) path.push_back(0);
  for (int activity = 1; depthFirst_ && activity < activities; ++activity) {
    const int parent = activities_[activity].parent;
    while (!path.empty() && path.back() != parent) {
      subtreeLast_[path.back()] = activity - 1;
      path.pop_back();
    }
    if (path.empty()) depthFirst_ = false;
    path.push_back(activity);
    depth = std::max(depth, path.size());
  }
  for (int activity : path) subtreeLast_[activity] = activities - 1;
  open_.resize(std::max<size_t>(depth, 1));
  treeStale_ = false;
  edgesStale_ = true;
}

// Lays the live constraints out (see inBegin_ and outBegin_) and finds
// whether every one runs forward for the sweep. Counting sorts, stable: the
// runs and their slots are read in the order they were added (one pass to
// count, one to place), and only the writes jump.
void TEVTimeGraph::LayOutEdges() {
  if (static_cast<size_t>(deadSlots_) * 4 > slotSuccessor_.size()) Compact();
  // The pulled end-to-end lags below take the spans.
  ComputeSpans();
  const int activities = ActivityCount();
  const int nodes = 2 * activities;
  auto liveIn = [&](const Run& run, int& last) {
    if (deadSlots_ == 0) {
      last = slotSuccessor_[run.end - 1];
      return run.end - run.begin;
    }
    int live = 0;
    for (int slot = run.begin; slot < run.end; ++slot) {
      if (slotSuccessor_[slot] >= 0) {
        ++live;
        last = slotSuccessor_[slot];
      }
    }
    return live;
  };
  // Counts: inBegin_[a + 1] and, per point, outBegin_[n + 1] (its runs)
  // start as counts.
  inBegin_.assign(static_cast<size_t>(activities) + 1, 0);
  outBegin_.assign(static_cast<size_t>(nodes) + 1, 0);
  for (const Run& run : runs_) {
    int successor = -1;
    const int live = liveIn(run, successor);
    if (live == 1) {
      ++inBegin_[successor + 1];
    } else if (live > 1) {
      ++outBegin_[run.fromNode + 1];
    }
  }
  for (int activity = 0; activity < activities; ++activity) {
    inBegin_[activity + 1] += inBegin_[activity];
  }
  for (int node = 0; node < nodes; ++node) outBegin_[node + 1] += outBegin_[node];
  inFrom_.resize(static_cast<size_t>(inBegin_[activities]));
  inLag_.resize(inFrom_.size());
  laid_.resize(static_cast<size_t>(outBegin_[nodes]));

  // Placing. The begins serve as cursors and end one place on; one shift
  // puts them back.
  bool forward = depthFirst_;
  for (const Run& run : runs_) {
    const int predecessor = run.fromNode >> 1;
    // A start binds later activities, an end those after its subtree.
    const int firstAllowed = !forward                  ? 0
                             : (run.fromNode & 1) != 0 ? subtreeLast_[predecessor] + 1
                                                       : predecessor + 1;
    int single = -1;
    const int live = liveIn(run, single);
    if (live == 0) continue;
    if (live == 1) {
      if (single < firstAllowed) forward = false;
      const int slot = inBegin_[single]++;
      inFrom_[slot] = run.fromNode;
      inLag_[slot] = run.edge == Edge::EndToEnd ? run.lag - EndToEndLength(single) : run.lag;
      continue;
    }
    for (int slot = run.begin; forward && slot < run.end; ++slot) {
      const int successor = slotSuccessor_[slot];
      if (successor >= 0 && successor < firstAllowed) forward = false;
    }
    laid_[outBegin_[run.fromNode]++] = LaidRun{run.lag, run.begin, run.end, run.edge};
  }
  for (int activity = activities; activity > 0; --activity) {
    inBegin_[activity] = inBegin_[activity - 1];
  }
  inBegin_[0] = 0;
  for (int node = nodes; node > 0; --node) outBegin_[node] = outBegin_[node - 1];
  outBegin_[0] = 0;
  sweepable_ = forward;
  pushed_.resize(static_cast<size_t>(activities));
  if (!sweepable_) LayOutKahn();
  edgesStale_ = false;
}

// Kahn's layout: every point's count of edges in, the pulled constraints
// again by point, and the children of each activity. The pushed
// constraints out of each point are its laid runs.
void TEVTimeGraph::LayOutKahn() {
  const int activities = ActivityCount();
  const int nodes = 2 * activities;
  nodes_.resize(static_cast<size_t>(nodes) + 1);
  inDegree_.resize(static_cast<size_t>(nodes));
  ready_.resize(static_cast<size_t>(nodes));

  for (NodeRecord& record : nodes_) record.edgeBegin = 0;
  for (const int from : inFrom_) ++nodes_[from + 1].edgeBegin;
  for (int node = 0; node < nodes; ++node) nodes_[node + 1].edgeBegin += nodes_[node].edgeBegin;
  edgeTarget_.resize(inFrom_.size());
  edgeLag_.resize(inFrom_.size());
  for (int activity = 0; activity < activities; ++activity) {
    for (int slot = inBegin_[activity]; slot < inBegin_[activity + 1]; ++slot) {
      const int target = nodes_[inFrom_[slot]].edgeBegin++;
      edgeTarget_[target] = StartNode(activity);
      edgeLag_[target] = inLag_[slot];
    }
  }
  for (int node = nodes; node > 0; --node) nodes_[node].edgeBegin = nodes_[node - 1].edgeBegin;
  nodes_[0].edgeBegin = 0;

  LayOutChildren();
  for (int activity = 0; activity < activities; ++activity) {
    inDegree_[StartNode(activity)] =
        (activities_[activity].parent >= 0 ? 1 : 0) + constraintsInto_[activity];
    inDegree_[EndNode(activity)] = 1 + childBegin_[activity + 1] - childBegin_[activity];
  }
}

// The children of each activity, in index order: those of activity a are
// [childBegin_[a], childBegin_[a + 1]) of childList_.
void TEVTimeGraph::LayOutChildren() {
  const int activities = ActivityCount();
  childBegin_.assign(static_cast<size_t>(activities) + 1, 0);
  for (int activity = 0; activity < activities; ++activity) {
    const int parent = activities_[activity].parent;
    if (parent >= 0) ++childBegin_[parent + 1];
  }
  for (int activity = 0; activity < activities; ++activity) {
    childBegin_[activity + 1] += childBegin_[activity];
  }
  childList_.resize(static_cast<size_t>(childBegin_[activities]));
  std::vector<int> cursor(childBegin_.begin(), childBegin_.end() - 1);
  for (int activity = 0; activity < activities; ++activity) {
    const int parent = activities_[activity].parent;
    if (parent >= 0) childList_[cursor[parent]++] = activity;
  }
}

// The span of every container that an end-to-end constraint ends on (see
// TEVTimeGraph.h); spans_ stays empty when there is none, as in most
// models. Inner containers first: an end-to-end constraint inside a
// container counts the span of its own successor.
void TEVTimeGraph::ComputeSpans() {
  spans_.clear();
  if (!hasEndToEnd_) return;
  const int activities = ActivityCount();
  std::vector<int> containers;
  std::vector<bool> hasChildren(static_cast<size_t>(activities), false);
  for (int activity = 1; activity < activities; ++activity) {
    const int parent = activities_[activity].parent;
    if (parent >= 0) hasChildren[static_cast<size_t>(parent)] = true;
  }
  std::vector<bool> listed(static_cast<size_t>(activities), false);
  for (const Run& run : runs_) {
    if (run.edge != Edge::EndToEnd) continue;
    for (int slot = run.begin; slot < run.end; ++slot) {
      const int successor = slotSuccessor_[static_cast<size_t>(slot)];
      if (successor < 0 || !hasChildren[static_cast<size_t>(successor)] ||
          listed[static_cast<size_t>(successor)]) {
        continue;
      }
      listed[static_cast<size_t>(successor)] = true;
      containers.push_back(successor);
    }
  }
  if (containers.empty()) return;

  spans_.resize(static_cast<size_t>(activities));
  for (int activity = 0; activity < activities; ++activity) {
    spans_[static_cast<size_t>(activity)] = activities_[activity].duration;
  }
  LayOutChildren();
  const int nodes = 2 * activities;
  runsFromBegin_.assign(static_cast<size_t>(nodes) + 1, 0);
  for (const Run& run : runs_) ++runsFromBegin_[static_cast<size_t>(run.fromNode) + 1];
  for (int node = 0; node < nodes; ++node) runsFromBegin_[node + 1] += runsFromBegin_[node];
  runsFrom_.resize(runs_.size());
  {
    std::vector<int> cursor(runsFromBegin_.begin(), runsFromBegin_.end() - 1);
    for (size_t run = 0; run < runs_.size(); ++run) {
      runsFrom_[static_cast<size_t>(cursor[static_cast<size_t>(runs_[run].fromNode)]++)] =
          static_cast<int>(run);
    }
  }
  spanMember_.assign(static_cast<size_t>(activities), 0);
  spanPending_.resize(static_cast<size_t>(nodes));
  spanTime_.resize(static_cast<size_t>(nodes));

  // Deepest first.
  std::vector<std::pair<int, int>> byDepth;  // (depth, container)
  byDepth.reserve(containers.size());
  for (int container : containers) {
    int depth = 0;
    for (int up = activities_[container].parent; up >= 0; up = activities_[up].parent) ++depth;
    byDepth.emplace_back(depth, container);
  }
  std::sort(byDepth.begin(), byDepth.end(),
            [](const std::pair<int, int>& a, const std::pair<int, int>& b) {
              return a.first != b.first ? a.first > b.first : a.second < b.second;
            });
  // A cycle inside a container is a cycle of the model: the solve refuses
  // it, so the span it leaves (the duration) is never used.
  for (const auto& entry : byDepth) ComputeSpan(entry.second);
}

// Kahn's order over the points of one container's subtree, with only the
// edges inside it, from its start at 0; its span is then its end's time.
bool TEVTimeGraph::ComputeSpan(int container) {
  const int mark = container + 1;
  spanMembers_.clear();
  spanMembers_.push_back(container);
  spanMember_[static_cast<size_t>(container)] = mark;
  for (size_t next = 0; next < spanMembers_.size(); ++next) {
    const int activity = spanMembers_[next];
    for (int slot = childBegin_[activity]; slot < childBegin_[activity + 1]; ++slot) {
      const int child = childList_[static_cast<size_t>(slot)];
      spanMember_[static_cast<size_t>(child)] = mark;
      spanMembers_.push_back(child);
    }
  }
  // Constraints into the container itself from inside it close a cycle;
  // they are left to the solve, which refuses it.
  auto inside = [&](int successor) {
    return successor >= 0 && successor != container &&
           spanMember_[static_cast<size_t>(successor)] == mark;
  };
  auto forEachInsideConstraint = [&](int node, auto&& visit) {
    for (int entry = runsFromBegin_[node]; entry < runsFromBegin_[node + 1]; ++entry) {
      const Run& run = runs_[static_cast<size_t>(runsFrom_[static_cast<size_t>(entry)])];
      for (int slot = run.begin; slot < run.end; ++slot) {
        const int successor = slotSuccessor_[static_cast<size_t>(slot)];
        if (inside(successor)) visit(run, successor);
      }
    }
  };
  const double unset = -std::numeric_limits<double>::infinity();
  for (int activity : spanMembers_) {
    spanPending_[StartNode(activity)] = activity == container ? 0 : 1;
    spanPending_[EndNode(activity)] = 1 + childBegin_[activity + 1] - childBegin_[activity];
    spanTime_[StartNode(activity)] = unset;
    spanTime_[EndNode(activity)] = unset;
  }
  for (int activity : spanMembers_) {
    for (int node : {StartNode(activity), EndNode(activity)}) {
      forEachInsideConstraint(
          node, [&](const Run&, int successor) { ++spanPending_[StartNode(successor)]; });
    }
  }
  // spanMembers_ is done with as a list of members: it becomes the ready
  // list of points, which is twice as long.
  std::vector<int>& ready = spanMembers_;
  const size_t points = 2 * ready.size();
  ready.clear();
  ready.push_back(StartNode(container));
  spanTime_[StartNode(container)] = 0.0;
  auto relax = [&](int target, double candidate) {
    if (candidate > spanTime_[target]) spanTime_[target] = candidate;
    if (--spanPending_[target] == 0) ready.push_back(target);
  };
  for (size_t placed = 0; placed < ready.size(); ++placed) {
    const int node = ready[placed];
    const int activity = node >> 1;
    const double time = spanTime_[node];
    if ((node & 1) == 0) {
      relax(EndNode(activity), time + activities_[activity].duration);
      for (int slot = childBegin_[activity]; slot < childBegin_[activity + 1]; ++slot) {
        relax(StartNode(childList_[static_cast<size_t>(slot)]), time);
      }
    } else if (activity != container) {
      relax(EndNode(activities_[activity].parent), time);
    }
    forEachInsideConstraint(node, [&](const Run& run, int successor) {
      relax(StartNode(successor), Candidate(run, successor, time));
    });
  }
  if (ready.size() < points) return false;
  spans_[static_cast<size_t>(container)] = spanTime_[EndNode(container)];
  return true;
}

// Kahn's order: a node is ready once all its incoming edges have been
// relaxed, so its time is final then. The starts' times hold the earliest
// starts on entry.
bool TEVTimeGraph::SolveKahn() {
  const int activities = ActivityCount();
  const int nodes = 2 * activities;
  int readyCount = 0;
  for (int activity = 0; activity < activities; ++activity) {
    NodeRecord& startRecord = nodes_[StartNode(activity)];
    startRecord.pending = inDegree_[StartNode(activity)];
    if (startRecord.pending == 0) ready_[readyCount++] = StartNode(activity);
    NodeRecord& endRecord = nodes_[EndNode(activity)];
    endRecord.time = -std::numeric_limits<double>::infinity();
    endRecord.pending = inDegree_[EndNode(activity)];  // never 0: its own start
  }
  auto relax = [&](int target, double candidate) {
    NodeRecord& record = nodes_[target];
    if (candidate > record.time) record.time = candidate;
    if (--record.pending == 0) ready_[readyCount++] = target;
  };
  int placed = 0;
  for (; placed < readyCount; ++placed) {
    const int node = ready_[placed];
    const double time = nodes_[node].time;
    const int activity = node >> 1;
    const ActivityRecord& owner = activities_[activity];
    if ((node & 1) == 0) {
      relax(EndNode(activity), time + owner.duration);
      for (int slot = childBegin_[activity]; slot < childBegin_[activity + 1]; ++slot) {
        relax(StartNode(childList_[slot]), time);
      }
    } else if (owner.parent >= 0) {
      relax(EndNode(owner.parent), time);
    }
    for (int slot = nodes_[node].edgeBegin; slot < nodes_[node + 1].edgeBegin; ++slot) {
      relax(edgeTarget_[slot], time + edgeLag_[slot]);
    }
    for (int entry = outBegin_[node]; entry < outBegin_[node + 1]; ++entry) {
      const LaidRun& run = laid_[entry];
      for (int slot = run.begin; slot < run.end; ++slot) {
        const int successor = slotSuccessor_[slot];
        if (successor >= 0) relax(StartNode(successor), Candidate(run, successor, time));
      }
    }
  }
  if (placed < nodes) {
    FindCycle();
    return false;
  }
  for (int activity = 0; activity < activities; ++activity) {
    activities_[activity].time[0] = nodes_[StartNode(activity)].time;
    activities_[activity].time[1] = nodes_[EndNode(activity)].time;
  }
  return true;
}

bool TEVTimeGraph::TimesAreFinite() {
  const int activities = ActivityCount();
  bool finite = true;
  for (int activity = 0; activity < activities; ++activity) {
    const ActivityRecord& record = activities_[activity];
    finite = finite && std::isfinite(record.time[0]) && std::isfinite(record.time[1]);
  }
  if (finite) return true;
  // An end beyond the range comes from a child's end or from the activity's
  // own start and duration; the first activity whose own times overflow is
  // where the range was left.
  for (int activity = 0; activity < activities; ++activity) {
    const ActivityRecord& record = activities_[activity];
    if (!std::isfinite(record.time[0]) || !std::isfinite(record.time[0] + record.duration)) {
      invalidActivity_ = activity;
      return false;
    }
  }
  for (int activity = 0; invalidActivity_ < 0; ++activity) {
    if (!std::isfinite(activities_[activity].time[1])) invalidActivity_ = activity;
  }
  return false;
}

// The nodes left unplaced each keep at least one incoming edge from another
// unplaced node. Walking such edges backwards must come back to a node
// already seen; the walk from there on is a cycle.
void TEVTimeGraph::FindCycle() {
  const int activities = ActivityCount();
  const int nodes = 2 * activities;
  auto unplaced = [&](int node) { return nodes_[node].pending > 0; };

  // Each unplaced node's first unplaced predecessor: containment first,
  // then the constraint from the lowest point.
  std::vector<int> predecessor(static_cast<size_t>(nodes), -1);
  auto offer = [&](int from, int to) {
    if (unplaced(from) && unplaced(to) && predecessor[to] < 0) predecessor[to] = from;
  };
  for (int activity = 0; activity < activities; ++activity) {
    offer(StartNode(activity), EndNode(activity));
    const int parent = activities_[activity].parent;
    if (parent >= 0) {
      offer(StartNode(parent), StartNode(activity));
      offer(EndNode(activity), EndNode(parent));
    }
  }
  for (int node = 0; node < nodes; ++node) {
    for (int slot = nodes_[node].edgeBegin; slot < nodes_[node + 1].edgeBegin; ++slot) {
      offer(node, edgeTarget_[slot]);
    }
    for (int entry = outBegin_[node]; entry < outBegin_[node + 1]; ++entry) {
      for (int slot = laid_[entry].begin; slot < laid_[entry].end; ++slot) {
        if (slotSuccessor_[slot] >= 0) offer(node, StartNode(slotSuccessor_[slot]));
      }
    }
  }

  int first = 0;
  while (!unplaced(first)) ++first;
  std::vector<int> stepOf(static_cast<size_t>(nodes), -1);
  std::vector<int> walk;
  int node = first;
  while (stepOf[node] < 0) {
    stepOf[node] = static_cast<int>(walk.size());
    walk.push_back(node);
    node = predecessor[node];
  }
  // walk[stepOf[node]..] is the cycle, latest node first.
  std::vector<int> loop;
  for (int step = static_cast<int>(walk.size()) - 1; step >= stepOf[node]; --step) {
    const int activity = walk[step] >> 1;
    if (loop.empty() || loop.back() != activity) loop.push_back(activity);
  }
  if (loop.size() > 1 && loop.front() == loop.back()) loop.pop_back();
  // Start at the earliest activity of the model so the text is stable.
  std::rotate(loop.begin(), std::min_element(loop.begin(), loop.end()), loop.end());
  cycle_ = loop;
  cycle_.push_back(loop.front());
}

void TEVTimeGraph::SolvedPointOrder(std::vector<int>& order) const {
  const int activities = ActivityCount();
  const size_t nodes = 2 * static_cast<size_t>(activities);
  order.clear();
  if (!sweepable_) {
    if (ready_.size() >= nodes) order.assign(ready_.begin(), ready_.begin() + nodes);
    return;
  }
  // The sweep's walk: an activity's end is final once everything opened
  // after it is closed, its start as it is entered.
  order.reserve(nodes);
  std::vector<int> open;
  for (int activity = 0; activity < activities; ++activity) {
    const int parent = activities_[activity].parent;
    while (!open.empty() && open.back() != parent) {
      order.push_back(EndNode(open.back()));
      open.pop_back();
    }
    order.push_back(StartNode(activity));
    open.push_back(activity);
  }
  while (!open.empty()) {
    order.push_back(EndNode(open.back()));
    open.pop_back();
  }
}
