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
  // Durations are read as the solve goes, except in end-to-end lags.
  if (hasEndToEnd_) edgesStale_ = true;
}

void TEVTimeGraph::AddConstraint(int predecessor, int successor, Edge edge, double lag,
                                 Origin origin) {
  ConstraintEdge constraint{};
  switch (edge) {
    case Edge::FinishToStart:
      constraint.fromNode = EndNode(predecessor);
      break;
    case Edge::StartToStart:
      constraint.fromNode = StartNode(predecessor);
      break;
    case Edge::EndToEnd:
      // Reached through the successor's start (see LayOutEdges), so that
      // the successor keeps its length and ends no earlier than the
      // predecessor.
      constraint.fromNode = EndNode(predecessor);
      hasEndToEnd_ = true;
      break;
  }
  constraint.successor = successor;
  constraint.lag = lag;
  if (pairsIndexed_) {
    int& head = pairHead_.FindOrInsert(PairKey(predecessor, successor), -1);
    constraintInfo_.push_back(ConstraintInfo{head, edge, origin});
    head = static_cast<int>(constraints_.size());
  } else {
    constraintInfo_.push_back(ConstraintInfo{-1, edge, origin});
  }
  constraints_.push_back(constraint);
  ++constraintsInto_[successor];
  edgesStale_ = true;
}

void TEVTimeGraph::Kill(int index) {
  ConstraintEdge& constraint = constraints_[index];
  if (constraint.fromNode < 0) return;
  --constraintsInto_[constraint.successor];
  constraint.fromNode = -1;
  ++deadConstraints_;
  edgesStale_ = true;
}

void TEVTimeGraph::KillPair(int predecessor, int successor) {
  int& head = pairHead_.FindOrInsert(PairKey(predecessor, successor), -1);
  for (int index = head; index >= 0; index = constraintInfo_[index].nextInPair) Kill(index);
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
  for (size_t index = 0; index < constraints_.size(); ++index) {
    if (constraintInfo_[index].origin == Origin::Stored) Kill(static_cast<int>(index));
  }
}

// Chains the live constraints of each ordered pair, oldest last. Done on
// the first removal: most models never remove a constraint, and the pair
// table costs as much to fill as the rest of the model.
void TEVTimeGraph::IndexPairs() {
  TEVFlatIndexMap heads;
  heads.Reserve(constraints_.size() - static_cast<size_t>(deadConstraints_));
  for (size_t index = 0; index < constraints_.size(); ++index) {
    const ConstraintEdge& constraint = constraints_[index];
    if (constraint.fromNode < 0) continue;
    int& head = heads.FindOrInsert(PairKey(constraint.fromNode >> 1, constraint.successor), -1);
    constraintInfo_[index].nextInPair = head;
    head = static_cast<int>(index);
  }
  pairHead_ = std::move(heads);
  pairsIndexed_ = true;
}

// Drops the dead constraints, keeping the live ones in their order, and
// chains the pairs again over the new positions when they are chained.
void TEVTimeGraph::Compact() {
  size_t kept = 0;
  for (size_t index = 0; index < constraints_.size(); ++index) {
    if (constraints_[index].fromNode < 0) continue;
    constraints_[kept] = constraints_[index];
    constraintInfo_[kept] = constraintInfo_[index];
    ++kept;
  }
  constraints_.resize(kept);
  constraintInfo_.resize(kept);
  deadConstraints_ = 0;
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

// Lays out the live constraints by successor (counting sort on the kept
// counts) and finds whether they all run forward for the sweep.
void TEVTimeGraph::LayOutEdges() {
  if (static_cast<size_t>(deadConstraints_) * 4 > constraints_.size()) Compact();
  const int activities = ActivityCount();
  // inBegin_[a + 1] starts as the begin of a's slice and is its cursor, so
  // that it ends as the end of a's slice, which is the begin of the next.
  inBegin_.resize(static_cast<size_t>(activities) + 1);
  int edges = 0;
  inBegin_[0] = 0;
  for (int activity = 0; activity < activities; ++activity) {
    inBegin_[activity + 1] = edges;
    edges += constraintsInto_[activity];
  }
  inFrom_.resize(static_cast<size_t>(edges));
  inLag_.resize(static_cast<size_t>(edges));
  bool forward = depthFirst_;
  for (size_t index = 0; index < constraints_.size(); ++index) {
    const ConstraintEdge& constraint = constraints_[index];
    if (constraint.fromNode < 0) continue;
    const int successor = constraint.successor;
    const int slot = inBegin_[successor + 1]++;
    inFrom_[slot] = constraint.fromNode;
    inLag_[slot] = hasEndToEnd_ && constraintInfo_[index].edge == Edge::EndToEnd
                       ? constraint.lag - activities_[successor].duration
                       : constraint.lag;
    if (forward) {
      const int predecessor = constraint.fromNode >> 1;
      forward = (constraint.fromNode & 1) != 0 ? subtreeLast_[predecessor] < successor
                                               : predecessor < successor;
    }
  }
  sweepable_ = forward;
  if (!sweepable_) LayOutKahn();
  edgesStale_ = false;
}

// Kahn's layout: every point's edges out (constraints from the in-slices,
// children by parent) and its count of edges in.
void TEVTimeGraph::LayOutKahn() {
  const int activities = ActivityCount();
  const int nodes = 2 * activities;
  nodes_.resize(static_cast<size_t>(nodes) + 1);
  inDegree_.resize(static_cast<size_t>(nodes));
  ready_.resize(static_cast<size_t>(nodes));
  childBegin_.assign(static_cast<size_t>(activities) + 1, 0);

  // Counts first: constraints out of each node, children of each activity.
  for (NodeRecord& record : nodes_) record.edgeBegin = 0;
  for (const int from : inFrom_) ++nodes_[from + 1].edgeBegin;
  for (int activity = 0; activity < activities; ++activity) {
    const int parent = activities_[activity].parent;
    if (parent >= 0) ++childBegin_[parent + 1];
  }
  for (int node = 0; node < nodes; ++node) nodes_[node + 1].edgeBegin += nodes_[node].edgeBegin;
  for (int activity = 0; activity < activities; ++activity) {
    inDegree_[StartNode(activity)] =
        (activities_[activity].parent >= 0 ? 1 : 0) + constraintsInto_[activity];
    inDegree_[EndNode(activity)] = 1 + childBegin_[activity + 1];
    childBegin_[activity + 1] += childBegin_[activity];
  }

  // Then each edge at its source's cursor. The cursors end one node on, so
  // one shift puts the begins right.
  edgeTarget_.resize(inFrom_.size());
  edgeLag_.resize(inFrom_.size());
  for (int activity = 0; activity < activities; ++activity) {
    for (int slot = inBegin_[activity]; slot < inBegin_[activity + 1]; ++slot) {
      const int target = nodes_[inFrom_[slot]].edgeBegin++;
      edgeTarget_[target] = StartNode(activity);
      edgeLag_[target] = inLag_[slot];
    }
  }
  for (int node = nodes - 1; node > 0; --node) nodes_[node].edgeBegin = nodes_[node - 1].edgeBegin;
  if (nodes > 0) nodes_[0].edgeBegin = 0;

  childList_.resize(static_cast<size_t>(childBegin_[activities]));
  std::vector<int> cursor(childBegin_.begin(), childBegin_.end() - 1);
  for (int activity = 0; activity < activities; ++activity) {
    const int parent = activities_[activity].parent;
    if (parent >= 0) childList_[cursor[parent]++] = activity;
  }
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
    const NodeRecord& record = nodes_[node];
    const double time = record.time;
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
    const int edgeEnd = nodes_[node + 1].edgeBegin;
    for (int slot = record.edgeBegin; slot < edgeEnd; ++slot) {
      relax(edgeTarget_[slot], time + edgeLag_[slot]);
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
