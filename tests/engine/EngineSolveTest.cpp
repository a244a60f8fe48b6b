// Earliest-time semantics of the engine: containers, offsets, the stored
// link families, the added constraint kinds, the time sets, and a check of
// random models against a direct evaluation of the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "EngineTestActivity.h"

using namespace engine_test;

namespace {

TEST(EngineSolve, ContainersStartWithTheirParentAndEndAfterTheirChildren) {
  ActivityTree tree;
  Activity* root = tree.Make("Line", 1);
  Activity* a = tree.Make("A", 2, root);
  Activity* b = tree.Make("B", 5, root);
  Activity* b1 = tree.Make("B1", 7, b);
  Activity* c = tree.Make("C", 0, root);
  b1->SetStartOffset(3);
  c->SetStartOffset(12);

  Solver solver(root);
  ASSERT_EQ(S_OK, solver->CreateSolversFromDatabaseModel());
  ExpectSolved(solver);
  ExpectPlain(a, 0, 2);
  ExpectPlain(b1, 3, 10);
  ExpectPlain(b, 0, 10);  // stretched past its own 5 by its child
  ExpectPlain(c, 12, 12);
  ExpectPlain(root, 0, 12);

  // The offsets are read again at every solve; the root starts at its own.
  root->SetStartOffset(4);
  ExpectSolved(solver);
  ExpectPlain(a, 4, 6);
  ExpectPlain(b1, 4, 11);
  ExpectPlain(b, 4, 11);
  ExpectPlain(c, 12, 12);
  ExpectPlain(root, 4, 12);
}

struct FamilyCase {
  const char* label;
  Family family;
  double start;
  double end;
};

// The predecessor P runs [3, 7]; the successor S lasts 2 and lists P with
// the value 1.5 in one family.
TEST(EngineSolve, EachStoredLinkFamilyBindsTheSuccessor) {
  const FamilyCase cases[] = {
      {"linked", Family::Linked, 7, 9},
      {"other", Family::Other, 7, 9},
      {"extra", Family::Extra, 7, 9},
      {"extraB", Family::ExtraB, 7, 9},
      {"linkedA", Family::LinkedA, 8.5, 10.5},
      {"otherA", Family::OtherA, 8.5, 10.5},
      {"otherValue", Family::OtherValue, 8.5, 10.5},
      {"linkedB", Family::LinkedB, 4.5, 6.5},
      {"otherB", Family::OtherB, 4.5, 6.5},
      {"start", Family::Start, 3, 5},
      {"end", Family::End, 5, 7},
      {"cycle (not linked by the engine)", Family::Cycle, 0, 2},
  };
  for (const FamilyCase& testCase : cases) {
    SCOPED_TRACE(testCase.label);
    ActivityTree tree;
    Activity* root = tree.Make("Root", 0);
    Activity* p = tree.Make("P", 4, root);
    Activity* s = tree.Make("S", 2, root);
    p->SetStartOffset(3);
    s->AddPredecessor(testCase.family, p, 1.5);

    Solver solver(root);
    solver->CreateSolversFromDatabaseModel();
    EXPECT_EQ(S_OK, solver->LinkSolversFromDatabaseModel());
    ExpectSolved(solver);
    ExpectPlain(p, 3, 7);
    ExpectPlain(s, testCase.start, testCase.end);
  }
}

TEST(EngineSolve, AddedConstraintKindsAndTheirRefusals) {
  ActivityTree tree;
  Activity* root = tree.Make("Root", 0);
  Activity* p = tree.Make("P", 4, root);
  Activity* fs = tree.Make("FS", 1, root);
  Activity* ss = tree.Make("SS", 1, root);
  Activity* outside = tree.Make("Outside", 100);
  outside->SetStartOffset(50);

  Solver solver(root);
  solver->CreateSolversFromDatabaseModel();
  ExpectSolved(solver);  // a solve before the constraints: the next one sees them
  ExpectPlain(fs, 0, 1);
  typedef TEVModelCustomizedTimeSolver::TEVPrecedenceCustomizedType Kind;
  EXPECT_EQ(S_OK, solver->AddConstraintBetweenSolver(Timed(p), Timed(fs), Kind::FinishToStart, 2));
  EXPECT_EQ(S_OK, solver->AddConstraintBetweenSolver(Timed(p), Timed(ss), Kind::StartToStart, 2.5));
  // Naming an activity outside the model changes nothing.
  EXPECT_EQ(S_FALSE, solver->AddConstraintBetweenSolver(Timed(outside), Timed(fs), Kind(1), 0));
  EXPECT_EQ(S_FALSE, solver->AddConstraintBetweenSolver(Timed(p), Timed(outside), Kind(1), 0));
  EXPECT_EQ(E_INVALIDARG, solver->AddConstraintBetweenSolver(Timed(p), Timed(ss), Kind(2), 9));
  EXPECT_EQ(E_INVALIDARG, solver->AddConstraintBetweenSolver(nullptr, Timed(ss), Kind(1), 9));

  ExpectSolved(solver);
  ExpectPlain(fs, 6, 7);
  ExpectPlain(ss, 2.5, 3.5);
  EXPECT_EQ(0, outside->plain.writes);
}

// Durations 2, 3 and 4 in the plain, type-5 and type-7 sets: B follows A,
// so it starts at A's duration in the solved set, and only that set is
// written.
TEST(EngineSolve, TheTimeTypeChoosesTheSetReadAndWritten) {
  struct Case {
    int timeType;
    int set;  // 0 plain, 5, 7
  };
  const Case cases[] = {{0, 0}, {1, 0}, {4, 0}, {13, 0}, {5, 5}, {12, 5}, {7, 7}, {14, 7}};
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.timeType);
    ActivityTree tree;
    Activity* root = tree.Make("Root", 0, 0, 0);
    Activity* a = tree.Make("A", 2, 3, 4, root);
    Activity* b = tree.Make("B", 1, 1, 1, root);
    b->AddPredecessor(Family::Linked, a);

    Solver solver(root, testCase.timeType);
    solver->CreateSolversFromDatabaseModel();
    solver->LinkSolversFromDatabaseModel();
    ZORHashObject results;
    ZORUnicodeString message;
    ASSERT_EQ(S_OK, solver->FullSolve(testCase.timeType, results, message));

    const double aDuration = testCase.set == 5 ? 3 : testCase.set == 7 ? 4 : 2;
    const Activity::Times& written = testCase.set == 5   ? b->type5
                                     : testCase.set == 7 ? b->type7
                                                         : b->plain;
    EXPECT_DOUBLE_EQ(aDuration, written.start);
    EXPECT_DOUBLE_EQ(1, written.duration);
    EXPECT_EQ(2, written.writes);  // one start, one duration
    EXPECT_EQ(written.writes, b->plain.writes + b->type5.writes + b->type7.writes);

    void* key = nullptr;
    void* value = nullptr;
    for (results.Begin(); results.Next(key, value);) {
      static_cast<TEVTimeSolverResults*>(value)->Release();
    }
  }
}

// Direct evaluation of the rules, repeated until nothing moves: a start is
// the latest of its offset, its parent's start and its constraints; an end
// the later of start plus duration and the children's ends. An end-together
// successor starts its span before the predecessor's end: a leaf's
// duration, a container's end when the same rules are evaluated over its
// subtree alone, from its start at 0.
struct ReferenceConstraint {
  int predecessor;
  int successor;
  int edge;  // 0 finish-to-start, 1 start-to-start, 2 end together
  double lag;
};

// `within` (-1: the whole model) limits the evaluation to one container's
// subtree: no offsets, only the constraints inside it, its own start at 0.
void EvaluateRules(const std::vector<int>& parent, const std::vector<double>& duration,
                   const std::vector<double>& offset,
                   const std::vector<ReferenceConstraint>& constraints, int within,
                   std::vector<double>& start, std::vector<double>& end) {
  const size_t count = parent.size();
  auto inside = [&](int i) {
    for (int up = i; up >= 0; up = parent[static_cast<size_t>(up)]) {
      if (up == within) return true;
    }
    return within < 0;
  };
  auto span = [&](int i) {
    if (std::find(parent.begin(), parent.end(), i) == parent.end()) return duration[i];
    std::vector<double> spanStart, spanEnd;
    EvaluateRules(parent, duration, offset, constraints, i, spanStart, spanEnd);
    return spanEnd[i];
  };
  const double unset = -std::numeric_limits<double>::infinity();
  if (within < 0) {
    start.assign(offset.begin(), offset.end());
  } else {
    start.assign(count, unset);
    start[within] = 0.0;
  }
  end.assign(count, unset);
  for (size_t i = 0; i < count; ++i) end[i] = start[i] + duration[i];
  for (bool moved = true; moved;) {
    moved = false;
    auto raise = [&moved](double& time, double candidate) {
      if (candidate > time) {
        time = candidate;
        moved = true;
      }
    };
    for (size_t i = 0; i < count; ++i) {
      if (parent[i] >= 0 && static_cast<int>(i) != within) raise(start[i], start[parent[i]]);
    }
    for (const ReferenceConstraint& c : constraints) {
      if (within >= 0 &&
          (c.successor == within || !inside(c.predecessor) || !inside(c.successor))) {
        continue;
      }
      const double candidate = c.edge == 0   ? end[c.predecessor] + c.lag
                               : c.edge == 1 ? start[c.predecessor] + c.lag
                                             : end[c.predecessor] + c.lag - span(c.successor);
      raise(start[c.successor], candidate);
    }
    for (size_t i = 0; i < count; ++i) raise(end[i], start[i] + duration[i]);
    for (size_t i = 0; i < count; ++i) {
      if (parent[i] >= 0 && static_cast<int>(i) != within) raise(end[parent[i]], end[i]);
    }
  }
}

void EvaluateReference(const std::vector<int>& parent, const std::vector<double>& duration,
                       const std::vector<double>& offset,
                       const std::vector<ReferenceConstraint>& constraints,
                       std::vector<double>& start, std::vector<double>& end) {
  EvaluateRules(parent, duration, offset, constraints, -1, start, end);
}

// Ranks of a depth-first walk over `children` from 0, children in order or
// reversed, and the last rank of each subtree. A constraint from p to an
// activity s with rank[s] > last[p] cannot close a cycle with the
// containment.
void RankDepthFirst(const std::vector<std::vector<int>>& children, bool reversed,
                    std::vector<int>& rank, std::vector<int>& last) {
  const size_t count = children.size();
  std::vector<int> order;
  std::vector<int> stack{0};
  while (!stack.empty()) {
    const int i = stack.back();
    stack.pop_back();
    order.push_back(i);
    std::vector<int> next = children[i];
    if (!reversed) std::reverse(next.begin(), next.end());
    stack.insert(stack.end(), next.begin(), next.end());
  }
  rank.assign(count, 0);
  last.assign(count, 0);
  for (size_t r = 0; r < count; ++r) rank[order[r]] = static_cast<int>(r);
  for (int r = static_cast<int>(count) - 1; r >= 0; --r) {
    const int i = order[r];
    last[i] = r;
    for (int child : children[i]) last[i] = std::max(last[i], last[child]);
  }
}

// Random trees and constraints, solved and checked against the rules; then
// a few leaves are added under random activities with more constraints, and
// the model is solved again. The constraints follow the engine's own
// depth-first walk for odd seeds and the walk with reversed children for
// even ones, so that both kinds of solve are checked.
TEST(EngineSolve, RandomModelsMatchTheRulesEvaluatedDirectly) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    auto uniform = [&random](int low, int high) {
      return std::uniform_int_distribution<int>(low, high)(random);
    };
    const bool reversed = seed % 2 == 0;
    const int count = uniform(2, 60);

    ActivityTree tree;
    std::vector<Activity*> activities;
    std::vector<int> parent;
    std::vector<double> duration, offset;
    std::vector<std::vector<int>> children(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      const int p = i == 0 ? -1 : uniform(0, i - 1);
      parent.push_back(p);
      if (p >= 0) children[p].push_back(i);
      duration.push_back(uniform(0, 9));
      offset.push_back(uniform(0, 4) == 0 ? uniform(0, 30) : 0);
    }
    for (int i = 0; i < count; ++i) {
      activities.push_back(tree.Make("A" + std::to_string(i), duration[i],
                                     parent[i] >= 0 ? activities[parent[i]] : nullptr));
      activities[i]->SetStartOffset(offset[i]);
    }
    std::vector<int> rank, last;
    RankDepthFirst(children, reversed, rank, last);

    Solver solver(activities[0]);
    ASSERT_EQ(S_OK, solver->CreateSolversFromDatabaseModel());
    std::vector<ReferenceConstraint> constraints;
    typedef TEVModelCustomizedTimeSolver::TEVPrecedenceCustomizedType Kind;
    auto addConstraint = [&](int p, int s, double lag) {
      const bool finishToStart = uniform(0, 1) == 0;
      solver->AddConstraintBetweenSolver(Timed(activities[p]), Timed(activities[s]),
                                         finishToStart ? Kind::FinishToStart : Kind::StartToStart,
                                         lag);
      constraints.push_back({p, s, finishToStart ? 0 : 1, lag});
    };
    const Family families[] = {Family::Linked, Family::LinkedA, Family::LinkedB, Family::Start,
                               Family::End};
    const int wanted = uniform(0, 2 * count);
    for (int attempt = 0; attempt < 4 * count && static_cast<int>(constraints.size()) < wanted;
         ++attempt) {
      const int p = uniform(0, count - 1);
      const int s = uniform(0, count - 1);
      if (rank[s] <= last[p]) continue;
      const double lag = uniform(0, 3) == 0 ? 0 : uniform(-3, 6);
      if (uniform(0, 1) == 0) {
        const Family family = families[uniform(0, 4)];
        const int edge = family == Family::End       ? 2
                         : family == Family::LinkedB ? 1
                         : family == Family::Start   ? 1
                                                     : 0;
        const bool valued = family == Family::LinkedA || family == Family::LinkedB;
        activities[s]->AddPredecessor(family, activities[p], lag);
        constraints.push_back({p, s, edge, valued ? lag : 0.0});
      } else {
        addConstraint(p, s, lag);
      }
    }
    solver->LinkSolversFromDatabaseModel();
    ExpectSolved(solver);
    std::vector<double> start, end;
    EvaluateReference(parent, duration, offset, constraints, start, end);
    for (int i = 0; i < count; ++i) ExpectPlain(activities[i], start[i], end[i]);

    // Added leaves come after every activity of the model, under any one.
    const int added = uniform(1, 4);
    for (int k = 0; k < added; ++k) {
      const int p = uniform(0, static_cast<int>(activities.size()) - 1);
      const int leaf = static_cast<int>(activities.size());
      parent.push_back(p);
      duration.push_back(uniform(0, 9));
      offset.push_back(0);
      children.push_back({});
      children[p].push_back(leaf);
      activities.push_back(tree.Make("L" + std::to_string(k), duration[leaf]));
      ASSERT_EQ(S_OK, solver->AddChild(Timed(activities[leaf]), Timed(activities[p])));
    }
    const int total = static_cast<int>(activities.size());
    RankDepthFirst(children, reversed, rank, last);
    for (int attempt = 0; attempt < 4 * added; ++attempt) {
      const int leaf = uniform(count, total - 1);
      const int other = uniform(0, total - 1);
      const bool intoLeaf = uniform(0, 1) == 0;
      const int p = intoLeaf ? other : leaf;
      const int s = intoLeaf ? leaf : other;
      if (rank[s] > last[p]) addConstraint(p, s, uniform(-3, 6));
    }
    ExpectSolved(solver);
    EvaluateReference(parent, duration, offset, constraints, start, end);
    for (int i = 0; i < total; ++i) ExpectPlain(activities[i], start[i], end[i]);
  }
}

}  // namespace
