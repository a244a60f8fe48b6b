// The engine against a plain longest path over the explicit point graph, on
// random models changed step by step: stored links of every family the
// engine reads (fanned out from one predecessor, so that they form runs),
// runs of added constraints, removals inside runs (enough to squeeze the
// dead ones out), duration changes under end-to-end links, activities added
// later (which leave the depth-first walk), and cycles.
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
      switch (c.relation) {
        case Relation::FinishToStart:
          out[2 * c.predecessor + 1].push_back({2 * c.successor, c.lag});
          break;
        case Relation::StartToStart:
          out[2 * c.predecessor].push_back({2 * c.successor, c.lag});
          break;
        case Relation::EndToEnd:
          out[2 * c.predecessor + 1].push_back({2 * c.successor, c.lag - duration[c.successor]});
          break;
      }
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
  const int containers = 1 + below(3);
  for (int c = 0; c < containers; ++c) {
    const int container = make(0, true);
    const int leaves = 2 + below(6);
    for (int l = 0; l < leaves; ++l) make(container, true);
  }
  const int stored = static_cast<int>(activities.size());

  // Stored links, in groups fanned out from one predecessor to activities
  // after it, one family per group, so that they read as runs.
  const Family families[] = {Family::Linked, Family::LinkedA, Family::LinkedB, Family::Start,
                             Family::End};
  const int groups = below(4);
  for (int g = 0; g < groups; ++g) {
    const int predecessor = 1 + below(stored - 1);
    const Family family = families[below(5)];
    const double lag = family == Family::LinkedA || family == Family::LinkedB ? below(4) : 0.0;
    for (int successor = predecessor + 1; successor < stored && below(3) > 0; ++successor) {
      if (reference.parent[successor] == predecessor) continue;  // a link on its own container
      activities[successor]->AddPredecessor(family, activities[predecessor], lag);
      const Relation relation = family == Family::End ? Relation::EndToEnd
                                : family == Family::LinkedB || family == Family::Start
                                    ? Relation::StartToStart
                                    : Relation::FinishToStart;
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
      // An activity added under an earlier container: no longer depth first.
      const int parent = 1 + below(containers);
      const int index = make(parent, false);
      solver->AddChild(Timed(activities[index]), Timed(activities[parent]));
    }
    if (!check("step " + std::to_string(step))) break;  // a cycle ends the scenario
  }
}

TEST(EngineDifferential, RandomModelsSolveAsThePlainLongestPath) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    RunScenario(seed);
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
