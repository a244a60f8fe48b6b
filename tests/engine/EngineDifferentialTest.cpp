// The engine against a plain longest path over the explicit point graph, on
// random models changed step by step: nested containers (with durations of
// their own, as composite operations have), stored links of every family
// the engine reads into, out of and between containers and leaves (fanned
// out from one predecessor, so that they form runs), runs of added
// constraints, removals inside runs (enough to squeeze the dead ones out),
// duration changes under end-to-end links, activities added later (which
// leave the depth-first walk and turn leaves into containers), and cycles.
//
// An end-to-end constraint moves its successor so that the successor's
// span ends no earlier than the predecessor: a leaf's duration, a
// container's longest path from its start to its end through its own
// subtree alone. The reference finds that path by relaxing every edge of
// the subtree until nothing changes, apart from how the engine finds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "EngineTestActivity.h"

using namespace engine_test;

namespace {

typedef TEVModelCustomizedTimeSolver::TEVPrecedenceCustomizedType Kind;

enum class Relation { FinishToStart, StartToStart, EndToEnd };

struct Constraint {
  int predecessor;
  int successor;
  Relation relation;
  double lag;
};

// An edge between two points (2a the start of activity a, 2a + 1 its end).
struct PointArc {
  int from;
  int to;
  double weight;
};

// The model as the reference sees it.
struct Reference {
  std::vector<int> parent;
  std::vector<double> duration;
  std::vector<Constraint> constraints;

  void RemoveBetween(int first, int second) {
    constraints.erase(std::remove_if(constraints.begin(), constraints.end(),
                                     [&](const Constraint& c) {
                                       return (c.predecessor == first && c.successor == second) ||
                                              (c.predecessor == second && c.successor == first);
                                     }),
                      constraints.end());
  }

  bool InSubtree(int activity, int container) const {
    for (int up = activity; up >= 0; up = parent[up]) {
      if (up == container) return true;
    }
    return false;
  }

  bool HasChildren(int activity) const {
    return std::find(parent.begin(), parent.end(), activity) != parent.end();
  }

  // What an end-to-end constraint into `activity` counts: its duration, or
  // for a container the longest path from its start to its end over the
  // edges of its subtree (no offsets, nothing from outside it). A cycle in
  // the subtree is a cycle of the model, which the solve refuses.
  double Span(int activity) const {
    if (!HasChildren(activity)) return duration[activity];
    const int count = static_cast<int>(parent.size());
    std::vector<PointArc> arcs;
    for (int a = 0; a < count; ++a) {
      if (!InSubtree(a, activity)) continue;
      arcs.push_back({2 * a, 2 * a + 1, duration[a]});
      if (a != activity) {
        arcs.push_back({2 * parent[a], 2 * a, 0.0});
        arcs.push_back({2 * a + 1, 2 * parent[a] + 1, 0.0});
      }
    }
    for (const Constraint& c : constraints) {
      if (c.successor == activity || !InSubtree(c.predecessor, activity) ||
          !InSubtree(c.successor, activity)) {
        continue;
      }
      arcs.push_back(ArcOf(c, [&](int successor) { return Span(successor); }));
    }
    const double unset = -std::numeric_limits<double>::infinity();
    std::vector<double> time(static_cast<size_t>(2 * count), unset);
    time[2 * activity] = 0.0;
    for (size_t round = 0; round <= arcs.size(); ++round) {
      bool changed = false;
      for (const PointArc& arc : arcs) {
        if (time[arc.from] != unset && time[arc.from] + arc.weight > time[arc.to]) {
          time[arc.to] = time[arc.from] + arc.weight;
          changed = true;
        }
      }
      if (!changed) return time[2 * activity + 1];
    }
    return duration[activity];  // a cycle
  }

  template <class SpanOf>
  static PointArc ArcOf(const Constraint& c, SpanOf spanOf) {
    switch (c.relation) {
      case Relation::StartToStart:
        return PointArc{2 * c.predecessor, 2 * c.successor, c.lag};
      case Relation::EndToEnd:
        return PointArc{2 * c.predecessor + 1, 2 * c.successor, c.lag - spanOf(c.successor)};
      case Relation::FinishToStart:
        break;
    }
    return PointArc{2 * c.predecessor + 1, 2 * c.successor, c.lag};
  }

  // Kahn's order over the points; false on a cycle.
  bool Solve(std::vector<double>& start, std::vector<double>& end) const {
    const int count = static_cast<int>(parent.size());
    const int nodes = 2 * count;
    struct Arc {
      int to;
      double weight;
    };
    std::vector<std::vector<Arc>> out(static_cast<size_t>(nodes));
    for (int a = 0; a < count; ++a) {
      out[2 * a].push_back({2 * a + 1, duration[a]});
      if (parent[a] >= 0) {
        out[2 * parent[a]].push_back({2 * a, 0.0});
        out[2 * a + 1].push_back({2 * parent[a] + 1, 0.0});
      }
    }
    for (const Constraint& c : constraints) {
      const auto arc = ArcOf(c, [&](int successor) { return Span(successor); });
      out[arc.from].push_back({arc.to, arc.weight});
    }
    std::vector<int> pending(static_cast<size_t>(nodes), 0);
    for (const auto& arcs : out)
      for (const Arc& arc : arcs) ++pending[arc.to];
    std::vector<double> time(static_cast<size_t>(nodes), -std::numeric_limits<double>::infinity());
    for (int a = 0; a < count; ++a) time[2 * a] = 0.0;  // the offsets
    std::vector<int> ready;
    for (int node = 0; node < nodes; ++node)
      if (pending[node] == 0) ready.push_back(node);
    for (size_t placed = 0; placed < ready.size(); ++placed) {
      const int node = ready[placed];
      for (const Arc& arc : out[node]) {
        time[arc.to] = std::max(time[arc.to], time[node] + arc.weight);
        if (--pending[arc.to] == 0) ready.push_back(arc.to);
      }
    }
    if (static_cast<int>(ready.size()) < nodes) return false;
    start.resize(static_cast<size_t>(count));
    end.resize(static_cast<size_t>(count));
    for (int a = 0; a < count; ++a) {
      start[a] = time[2 * a];
      end[a] = time[2 * a + 1];
    }
    return true;
  }
};

// How many solved steps had an end-to-end constraint into a container
// whose span is not its duration: the case that moving a container as a
// whole is about.
int g_containerEndSteps = 0;

// One random model and its changes, checked after every step.
void RunScenario(unsigned seed) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  auto below = [&](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); };

  ActivityTree tree;
  Reference reference;
  std::vector<Activity*> activities;
  auto make = [&](int parent, bool stored) {
    const double duration = below(6);
    const int index = static_cast<int>(activities.size());
    Activity* activity =
        tree.Make("A" + std::to_string(index), duration,
                  stored && parent >= 0 ? activities[static_cast<size_t>(parent)] : nullptr);
    activities.push_back(activity);
    reference.parent.push_back(parent);
    reference.duration.push_back(duration);
    return index;
  };
  make(-1, true);
  // Containers below the root, some holding containers of their own.
  std::vector<int> containers;
  const int tops = 1 + below(3);
  for (int c = 0; c < tops; ++c) {
    const int container = make(0, true);
    containers.push_back(container);
    const int children = 2 + below(5);
    for (int k = 0; k < children; ++k) {
      const int child = make(container, true);
      if (below(3) > 0) continue;
      containers.push_back(child);
      for (int l = 0, leaves = 1 + below(3); l < leaves; ++l) make(child, true);
    }
  }
  const int stored = static_cast<int>(activities.size());

  // Stored links, in groups fanned out from one predecessor to activities
  // after it, one family per group, so that they read as runs. Half the
  // groups leave a container, half go only into containers.
  const Family families[] = {Family::Linked,     Family::LinkedA, Family::LinkedB, Family::Other,
                             Family::OtherValue, Family::OtherA,  Family::OtherB,  Family::Start,
                             Family::End,        Family::Extra,   Family::ExtraB};
  const int familyCount = static_cast<int>(sizeof families / sizeof families[0]);
  const int groups = below(6);
  for (int g = 0; g < groups; ++g) {
    const int predecessor =
        below(2) == 0 ? containers[static_cast<size_t>(below(static_cast<int>(containers.size())))]
                      : 1 + below(stored - 1);
    const bool intoContainers = below(2) == 0;
    const Family family = families[below(familyCount)];
    const bool valued = family == Family::LinkedA || family == Family::LinkedB ||
                        family == Family::OtherValue || family == Family::OtherA ||
                        family == Family::OtherB;
    const double lag = valued ? below(4) : 0.0;
    const Relation relation =
        family == Family::End ? Relation::EndToEnd
        : family == Family::LinkedB || family == Family::OtherB || family == Family::Start
            ? Relation::StartToStart
            : Relation::FinishToStart;
    for (int successor = predecessor + 1; successor < stored && below(4) > 0; ++successor) {
      if (intoContainers && !reference.HasChildren(successor)) continue;
      // A container's end waits for its content: only a start-to-start
      // link into its own content is not a cycle.
      if (relation != Relation::StartToStart && reference.InSubtree(successor, predecessor)) {
        continue;
      }
      activities[successor]->AddPredecessor(family, activities[predecessor], lag);
      reference.constraints.push_back({predecessor, successor, relation, lag});
    }
  }

  Solver solver(activities[0]);
  solver->CreateSolversFromDatabaseModel();
  solver->LinkSolversFromDatabaseModel();

  auto check = [&](const std::string& step) {
    SCOPED_TRACE(step);
    std::vector<double> start, end;
    const bool solvable = reference.Solve(start, end);
    ZORUnicodeString message;
    const HRESULT result = solver->FullSolve(message);
    if (!solvable) {
      EXPECT_EQ(E_FAIL, result);
      EXPECT_EQ(0u, message.str().find("circular dependency: ")) << message.str();
      return false;
    }
    EXPECT_EQ(S_OK, result) << message.str();
    for (const Constraint& c : reference.constraints) {
      if (c.relation == Relation::EndToEnd &&
          reference.Span(c.successor) != reference.duration[c.successor]) {
        ++g_containerEndSteps;
        break;
      }
    }
    for (size_t a = 0; a < activities.size(); ++a) {
      EXPECT_EQ(start[a], activities[a]->plain.start) << "A" << a;
      EXPECT_EQ(end[a], activities[a]->plain.End()) << "A" << a;
    }
    return true;
  };
  check("stored model");

  const int steps = 12;
  for (int step = 0; step < steps; ++step) {
    const int count = static_cast<int>(activities.size());
    const int what = below(10);
    if (what < 5) {
      // A run: one predecessor, one kind and lag, several successors.
      const int predecessor = 1 + below(count - 1);
      const bool finishToStart = below(2) == 0;
      const double lag = below(3) - (below(4) == 0 ? 1 : 0);
      const int length = 1 + below(4);
      for (int k = 0; k < length; ++k) {
        // Mostly forward, now and then backwards (a cycle, or Kahn's order).
        int successor = predecessor + 1 + below(count);
        if (below(8) == 0) successor = 1 + below(count - 1);
        if (successor >= count) continue;
        // Forward into its own content, a container's end would wait for
        // itself; backwards, cycles are meant.
        if (finishToStart && successor > predecessor &&
            reference.InSubtree(successor, predecessor)) {
          continue;
        }
        solver->AddConstraintBetweenSolver(
            Timed(activities[predecessor]), Timed(activities[successor]),
            finishToStart ? Kind::FinishToStart : Kind::StartToStart, lag);
        reference.constraints.push_back(
            {predecessor, successor,
             finishToStart ? Relation::FinishToStart : Relation::StartToStart, lag});
      }
    } else if (what < 8 && !reference.constraints.empty()) {
      // Removals of pairs that hold constraints, a few at once.
      for (int k = 0; k < 1 + below(3) && !reference.constraints.empty(); ++k) {
        const Constraint c =
            reference.constraints[below(static_cast<int>(reference.constraints.size()))];
        solver->RemoveConstraintBetweenSolver(Timed(activities[c.successor]),
                                              Timed(activities[c.predecessor]));
        reference.RemoveBetween(c.predecessor, c.successor);
      }
    } else if (what == 8) {
      const int activity = 1 + below(count - 1);
      const double duration = below(7);
      solver->ChangeDurationSolver(Timed(activities[activity]), duration);
      reference.duration[activity] = duration;
    } else {
      // An activity added under an earlier container, or under a leaf that
      // so becomes one: no longer depth first.
      const int parent =
          below(2) == 0
              ? containers[static_cast<size_t>(below(static_cast<int>(containers.size())))]
              : 1 + below(count - 1);
      const int index = make(parent, false);
      solver->AddChild(Timed(activities[index]), Timed(activities[parent]));
    }
    if (!check("step " + std::to_string(step))) break;  // a cycle ends the scenario
  }
}

TEST(EngineDifferential, RandomModelsSolveAsThePlainLongestPath) {
  for (unsigned seed = 1; seed <= 1000; ++seed) {
    RunScenario(seed);
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GE(g_containerEndSteps, 100);
}

}  // namespace
