// Engine benchmarks: generated chains and layered graphs of 10k, 100k and 1M
// activities, built through the engine's public API from a lightweight
// activity, and solved (FullSolve) apart from the build. Beside them the
// same start/end-point graphs go through a plain topological longest path
// with Boost.Graph.
//
//   chain:   the root holds N activities, each finish-to-start after the one
//            before it.
//   layered: the root holds layers of 100 activities, each layer a container;
//            every activity after the first layer follows three activities
//            of the layer before, finish-to-start with lags 0 to 3.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/topological_sort.hpp>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "TEVModelCustomizedTimeSolver.h"
#include "TimedActivityDouble.h"

namespace {

// The child and predecessor lists of every bench activity, by activity id.
// Kept apart from the activities so that an activity is one small object, as
// lean as the engine's side of the benchmark.
struct BenchLinks {
  std::vector<ZORListValZORBaseUnknown_var> children;
  std::vector<ZORListValZORBaseUnknown_var> predecessors;
  std::vector<ZORRawColldouble> lags;
  std::vector<double> durations;
};

// Just enough of an activity for the engine: a duration, child and
// predecessor lists (in BenchLinks), and the solved plain times.
class BenchActivity : public ppr_test::TimedActivityDouble<BenchActivity> {
 public:
  BenchActivity(const BenchLinks& links, int id) : links_(links), id_(id) {}

  double End() const { return start_ + solvedDuration_; }

  ZORBaseUnknown_var GetActivityProxy() override { return nullptr; }
  unsigned char IsExpandable() override { return 1; }
  ZORUnicodeString GetName() override { return "bench"; }

 protected:
  ~BenchActivity() override = default;

 private:
  friend ppr_test::TimedActivityDouble<BenchActivity>;

  // Every time set reads and writes the same times.
  double StoredDuration(ppr_test::TimeSet) { return links_.durations[id_]; }
  double StartIn(ppr_test::TimeSet) { return start_; }
  double EndIn(ppr_test::TimeSet) { return End(); }
  HRESULT WriteStartIn(ppr_test::TimeSet, double start) {
    start_ = start;
    return S_OK;
  }
  HRESULT WriteLengthIn(ppr_test::TimeSet, double duration) {
    solvedDuration_ = duration;
    return S_OK;
  }
  HRESULT WriteEnd(double end) { return WriteLengthIn(ppr_test::kPlainSet, end - start_); }
  ZORListValZORBaseUnknown_var ChildList() { return links_.children[id_]; }
  // Only the finish-to-start family with lags is used.
  ZORListValZORBaseUnknown_var Linked(ppr_test::LinkFamily family, ZORRawColldouble* values,
                                      ZORRawCollint* kinds) {
    if (family != ppr_test::LinkFamily::LinkedA) return {};
    values->Append(links_.lags[id_]);
    for (int position = 1; position <= links_.lags[id_].Size(); ++position) kinds->Append(1);
    return links_.predecessors[id_];
  }

  const BenchLinks& links_;
  int id_;
  double start_ = 0.0;
  double solvedDuration_ = 0.0;
};

typedef ZORHandle<BenchActivity> BenchActivity_var;

enum Shape { Chain = 0, Layered = 1 };

// One generated graph: parents, durations and links; activity 0 is the root.
struct GraphSpec {
  struct Link {
    int predecessor;
    int successor;
    double lag;
  };
  std::vector<int> parent;
  std::vector<double> duration;
  std::vector<Link> links;
};

GraphSpec Generate(Shape shape, int activities) {
  GraphSpec spec;
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> durations(1, 20);
  auto add = [&spec](int parent, double duration) {
    spec.parent.push_back(parent);
    spec.duration.push_back(duration);
    return static_cast<int>(spec.parent.size()) - 1;
  };
  add(-1, 0);
  if (shape == Chain) {
    for (int k = 0; k < activities; ++k) {
      const int index = add(0, durations(random));
      if (k > 0) spec.links.push_back({index - 1, index, 0.0});
    }
    return spec;
  }
  const int width = 100;
  std::uniform_int_distribution<int> column(0, width - 1);
  std::uniform_int_distribution<int> lags(0, 3);
  int previousFirst = -1;
  for (int placed = 0; placed < activities;) {
    const int layer = add(0, 0);
    const int first = static_cast<int>(spec.parent.size());
    for (int k = 0; k < width && placed < activities; ++k, ++placed) {
      const int index = add(layer, durations(random));
      if (previousFirst < 0) continue;
      for (int link = 0; link < 3; ++link) {
        spec.links.push_back({previousFirst + column(random), index, double(lags(random))});
      }
    }
    previousFirst = first;
  }
  return spec;
}

// The engine's model of a spec, built through the public API the way a
// view builds it: the stored subtree, then the stored links.
struct EngineModel {
  BenchLinks links;
  std::vector<BenchActivity_var> activities;
  TEVModelCustomizedTimeSolver* solver = nullptr;

  explicit EngineModel(const GraphSpec& spec) {
    const size_t count = spec.parent.size();
    links.children.resize(count);
    links.predecessors.resize(count);
    links.lags.resize(count);
    links.durations = spec.duration;
    activities.reserve(count);
    for (size_t index = 0; index < count; ++index) {
      activities.push_back(ZORAdopt(new BenchActivity(links, static_cast<int>(index))));
      if (spec.parent[index] >= 0) links.children[spec.parent[index]].Append(Unknown(index));
    }
    for (const GraphSpec::Link& link : spec.links) {
      links.predecessors[link.successor].Append(Unknown(link.predecessor));
      links.lags[link.successor].Append(link.lag);
    }
  }
  ~EngineModel() {
    if (solver != nullptr) solver->Release();
  }
  EngineModel(const EngineModel&) = delete;
  EngineModel& operator=(const EngineModel&) = delete;

  ZORBaseUnknown_var Unknown(size_t index) const {
    return ZORBaseUnknown_var(static_cast<TEVITimedActivity*>(activities[index].get()));
  }

  void Build() {
    if (solver != nullptr) solver->Release();
    solver = new TEVModelCustomizedTimeSolver(
        TEVITimedActivity_var(static_cast<TEVITimedActivity*>(activities[0].get())), 1, 1);
    solver->CreateSolversFromDatabaseModel();
    solver->LinkSolversFromDatabaseModel();
  }
};

// The same start/end-point graph in Boost.Graph.
typedef boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                              boost::property<boost::edge_weight_t, double>>
    BoostGraph;

BoostGraph MakeBoostGraph(const GraphSpec& spec) {
  const int activities = static_cast<int>(spec.parent.size());
  BoostGraph graph(2 * static_cast<size_t>(activities));
  for (int index = 0; index < activities; ++index) {
    boost::add_edge(2 * index, 2 * index + 1, spec.duration[index], graph);
    const int parent = spec.parent[index];
    if (parent < 0) continue;
    boost::add_edge(2 * parent, 2 * index, 0.0, graph);
    boost::add_edge(2 * index + 1, 2 * parent + 1, 0.0, graph);
  }
  for (const GraphSpec::Link& link : spec.links) {
    boost::add_edge(2 * link.predecessor + 1, 2 * link.successor, link.lag, graph);
  }
  return graph;
}

// Topological order, then one relaxation pass: the classic longest path.
double BoostLongestPath(const BoostGraph& graph, std::vector<size_t>& order,
                        std::vector<double>& time) {
  order.clear();
  boost::topological_sort(graph, std::back_inserter(order));
  const size_t nodes = boost::num_vertices(graph);
  time.assign(nodes, -std::numeric_limits<double>::infinity());
  for (size_t node = 0; node < nodes; node += 2) time[node] = 0.0;
  const auto weight = boost::get(boost::edge_weight, graph);
  for (auto node = order.rbegin(); node != order.rend(); ++node) {
    const double from = time[*node];
    for (const auto& edge : boost::make_iterator_range(boost::out_edges(*node, graph))) {
      const size_t target = boost::target(edge, graph);
      const double candidate = from + boost::get(weight, edge);
      if (candidate > time[target]) time[target] = candidate;
    }
  }
  return time[1];  // the root's end
}

// One workload at a time stays alive between the benchmark's calls.
struct Workload {
  Shape shape;
  int activities;
  GraphSpec spec;
  std::unique_ptr<EngineModel> engine;
  std::unique_ptr<BoostGraph> boostGraph;
};

Workload& WorkloadFor(Shape shape, int activities) {
  static std::unique_ptr<Workload> current;
  if (!current || current->shape != shape || current->activities != activities) {
    current.reset();
    current.reset(new Workload{shape, activities, Generate(shape, activities), nullptr, nullptr});
  }
  return *current;
}

const char* ShapeName(int shape) { return shape == Chain ? "chain" : "layered"; }

void BM_EngineBuild(benchmark::State& state) {
  const Shape shape = static_cast<Shape>(state.range(0));
  const int activities = static_cast<int>(state.range(1));
  Workload& workload = WorkloadFor(shape, activities);
  if (!workload.engine) workload.engine.reset(new EngineModel(workload.spec));
  for (auto _ : state) workload.engine->Build();
  state.SetLabel(ShapeName(shape));
  state.SetItemsProcessed(state.iterations() * activities);
}

// `changed`: every solve follows a change of the model (one link removed and
// put back), so it lays out its constraints again, as the first solve of a
// model does. Otherwise the model is solved again unchanged.
void RunFullSolve(benchmark::State& state, bool changed) {
  const Shape shape = static_cast<Shape>(state.range(0));
  const int activities = static_cast<int>(state.range(1));
  Workload& workload = WorkloadFor(shape, activities);
  if (!workload.engine) workload.engine.reset(new EngineModel(workload.spec));
  if (workload.engine->solver == nullptr) workload.engine->Build();
  EngineModel& engine = *workload.engine;
  // The pair's longest lag stands for all of its links once they are put
  // back as one.
  GraphSpec::Link link = workload.spec.links.front();
  for (const GraphSpec::Link& other : workload.spec.links) {
    if (other.predecessor == link.predecessor && other.successor == link.successor) {
      link.lag = std::max(link.lag, other.lag);
    }
  }
  const TEVITimedActivity_var predecessor(
      static_cast<TEVITimedActivity*>(engine.activities[link.predecessor].get()));
  const TEVITimedActivity_var successor(
      static_cast<TEVITimedActivity*>(engine.activities[link.successor].get()));
  const TEVModelCustomizedTimeSolver::TEVPrecedenceCustomizedType kind =
      TEVModelCustomizedTimeSolver::FinishToStart;
  ZORUnicodeString message;
  for (auto _ : state) {
    if (changed) {
      engine.solver->RemoveConstraintBetweenSolver(predecessor, successor);
      engine.solver->AddConstraintBetweenSolver(predecessor, successor, kind, link.lag);
    }
    if (FAILED(engine.solver->FullSolve(message))) {
      state.SkipWithError(message.ConvertToChar());
      break;
    }
  }
  // The engine and the plain pass must agree on the model's end.
  if (!workload.boostGraph)
    workload.boostGraph.reset(new BoostGraph(MakeBoostGraph(workload.spec)));
  std::vector<size_t> order;
  std::vector<double> time;
  const double expectedEnd = BoostLongestPath(*workload.boostGraph, order, time);
  if (workload.engine->activities[0]->End() != expectedEnd) {
    state.SkipWithError("the engine and the reference disagree");
  }
  state.SetLabel(ShapeName(shape));
  state.SetItemsProcessed(state.iterations() * activities);
}

void BM_EngineFullSolve(benchmark::State& state) { RunFullSolve(state, true); }
void BM_EngineResolve(benchmark::State& state) { RunFullSolve(state, false); }

void BM_BoostLongestPath(benchmark::State& state) {
  const Shape shape = static_cast<Shape>(state.range(0));
  const int activities = static_cast<int>(state.range(1));
  Workload& workload = WorkloadFor(shape, activities);
  if (!workload.boostGraph)
    workload.boostGraph.reset(new BoostGraph(MakeBoostGraph(workload.spec)));
  std::vector<size_t> order;
  std::vector<double> time;
  order.reserve(boost::num_vertices(*workload.boostGraph));
  for (auto _ : state)
    benchmark::DoNotOptimize(BoostLongestPath(*workload.boostGraph, order, time));
  state.SetLabel(ShapeName(shape));
  state.SetItemsProcessed(state.iterations() * activities);
}

// The whole engine side, as a view runs it: a solver is made, reads the
// stored subtree and links, solves once and is released. Beside it the
// whole plain side: the Boost graph is made from the same generated graph,
// sorted, relaxed and destroyed. Neither keeps anything between iterations.
void BM_EngineWhole(benchmark::State& state) {
  const Shape shape = static_cast<Shape>(state.range(0));
  const int activities = static_cast<int>(state.range(1));
  Workload& workload = WorkloadFor(shape, activities);
  if (!workload.engine) workload.engine.reset(new EngineModel(workload.spec));
  EngineModel& engine = *workload.engine;
  ZORUnicodeString message;
  for (auto _ : state) {
    engine.Build();
    if (FAILED(engine.solver->FullSolve(message))) {
      state.SkipWithError(message.ConvertToChar());
      break;
    }
    engine.solver->Release();
    engine.solver = nullptr;
  }
  std::vector<size_t> order;
  std::vector<double> time;
  const double expectedEnd = BoostLongestPath(MakeBoostGraph(workload.spec), order, time);
  if (engine.activities[0]->End() != expectedEnd) {
    state.SkipWithError("the engine and the reference disagree");
  }
  state.SetLabel(ShapeName(shape));
  state.SetItemsProcessed(state.iterations() * activities);
}

void BM_BoostWhole(benchmark::State& state) {
  const Shape shape = static_cast<Shape>(state.range(0));
  const int activities = static_cast<int>(state.range(1));
  Workload& workload = WorkloadFor(shape, activities);
  for (auto _ : state) {
    std::vector<size_t> order;
    std::vector<double> time;
    const BoostGraph graph = MakeBoostGraph(workload.spec);
    benchmark::DoNotOptimize(BoostLongestPath(graph, order, time));
  }
  state.SetLabel(ShapeName(shape));
  state.SetItemsProcessed(state.iterations() * activities);
}

// The drifting constraints of a long material flow: S stations of 20
// chained operations under the root; the last operation of each station is
// constrained (finish-to-start, lag 0) to the first operation of every
// station downstream, S*(S-1)/2 constraints added one by one through the
// public API after the stored model is linked, as the product-flow view
// adds them. Measured whole: build, link, add, solve, release. The counter
// gives the heap the model holds after the solve.
void BM_EngineDriftConstraints(benchmark::State& state) {
  const int stations = static_cast<int>(state.range(0));
  const int operations = 20;
  GraphSpec spec;
  spec.parent.push_back(-1);
  spec.duration.push_back(0);
  for (int station = 0; station < stations; ++station) {
    const int system = static_cast<int>(spec.parent.size());
    spec.parent.push_back(0);
    spec.duration.push_back(0);
    for (int op = 0; op < operations; ++op) {
      const int index = static_cast<int>(spec.parent.size());
      spec.parent.push_back(system);
      spec.duration.push_back(1 + (index * 7) % 9);
      if (op > 0) spec.links.push_back({index - 1, index, 0.0});
    }
  }
  EngineModel engine(spec);
  auto firstOf = [&](int station) {
    return TEVITimedActivity_var(static_cast<TEVITimedActivity*>(
        engine.activities[1 + station * (operations + 1) + 1].get()));
  };
  auto lastOf = [&](int station) {
    return TEVITimedActivity_var(static_cast<TEVITimedActivity*>(
        engine.activities[1 + station * (operations + 1) + operations].get()));
  };
  std::vector<TEVITimedActivity_var> firsts, lasts;
  for (int station = 0; station < stations; ++station) {
    firsts.push_back(firstOf(station));
    lasts.push_back(lastOf(station));
  }
  const TEVModelCustomizedTimeSolver::TEVPrecedenceCustomizedType kind =
      TEVModelCustomizedTimeSolver::FinishToStart;
  const double noLag = 0.0;
  ZORUnicodeString message;
  double held = 0;
  for (auto _ : state) {
    const size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
    engine.Build();
    for (int from = 0; from < stations; ++from) {
      for (int to = from + 1; to < stations; ++to) {
        engine.solver->AddConstraintBetweenSolver(lasts[from], firsts[to], kind, noLag);
      }
    }
    if (FAILED(engine.solver->FullSolve(message))) {
      state.SkipWithError(message.ConvertToChar());
      break;
    }
    held = static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd - before);
    engine.solver->Release();
    engine.solver = nullptr;
  }
  state.counters["heldMiB"] = held / (1024.0 * 1024.0);
  state.counters["constraints"] = double(stations) * (stations - 1) / 2;
}

// Every shape at every size. The last generated workload is kept, so the
// repeated calls of one benchmark share it.
void SizesAndShapes(benchmark::internal::Benchmark* benchmark) {
  for (int shape : {Chain, Layered}) {
    for (int activities : {10000, 100000, 1000000}) benchmark->Args({shape, activities});
  }
}

}  // namespace

BENCHMARK(BM_EngineFullSolve)->Apply(SizesAndShapes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineResolve)->Apply(SizesAndShapes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoostLongestPath)->Apply(SizesAndShapes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineBuild)->Apply(SizesAndShapes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineWhole)->Apply(SizesAndShapes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoostWhole)->Apply(SizesAndShapes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineDriftConstraints)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
