// inprocess_bench: the time a host feels when it re-solves a loaded plant.
//
//   inprocess_bench [--repeat N] [--resolves N] [--only WHAT] [--large-pages] PLANT.json...
//
// Each plant is loaded once. Then, each call repeated N times (11 by
// default) and timed alone, the program gives the median of:
//   - SolveView in each of the four modes,
//   - SolveHappyPath,
//   - SolveViewConfig over every configuration of the model (also per
//     configuration),
//   - the flat limit: the same activities and links, read once from the
//     model file into flat arrays, solved by one topological longest-path
//     pass over start and end points (the classic view's semantics on a
//     plant without cycle times; the classic view's times are compared
//     with it on every activity).
// It prints one Markdown table row per plant: each median in milliseconds
// and its ratio to the limit. `--only` restricts the calls to a
// comma-separated list of classic, system-zero, product-flow,
// system-zero-wrap, happy-path, configs (the limit always runs).
//
// `--large-pages` prepares the heap as the tool's process does (memory kept
// for reuse, large pages advised for the part the largest plant fills), for
// a host that does the same.
//
// With `--resolves N` it also solves the first plant's classic view N times
// more in a row and reports the resident set before and after and the
// live-object count after each solve and after the model is dropped: a host
// that re-solves all day must see both stay flat.
//
// Build Release with -DPPR_BENCHMARKS=ON; bench/run-inprocess.sh builds,
// makes the plants and runs it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "PlantModel.h"
#include "support/ProcessHeap.h"
#include "TEVIPLMLmOccurrence.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVITimedActivity.h"
#include "TEVPPRPlanningSolverViewInfo.h"
#include "TEVPPRPlanningSolverViewServices.h"
#include "ZORBaseUnknown.h"
#include "ZORHashObject.h"

namespace {

using Clock = std::chrono::steady_clock;
using Services = TEVPPRPlanningSolverViewServices;

// ---- The flat limit

// A plant as flat arrays: node 2i is activity i's start, 2i+1 its end; the
// arcs of node n are arcTo/arcWeight[firstArc[n], firstArc[n+1]). An arc
// marked `endTogether` also subtracts its successor's duration.
struct FlatPlant {
  std::vector<std::string> ids;
  std::vector<double> duration;
  std::vector<int> firstArc;
  std::vector<int> arcTo;
  std::vector<double> arcWeight;
  std::vector<unsigned char> endTogether;
  std::vector<int> inDegree;
  size_t links = 0;
};

struct PendingArc {
  int from;
  int to;
  double weight;
  bool endTogether;
};

void Number(const nlohmann::json& object, int parent, std::vector<const nlohmann::json*>& objects,
            std::vector<int>& parents) {
  objects.push_back(&object);
  parents.push_back(parent);
  const int self = static_cast<int>(objects.size()) - 1;
  auto children = object.find("children");
  if (children == object.end()) return;
  for (const nlohmann::json& child : *children) Number(child, self, objects, parents);
}

// Reads the model file into flat arrays (as bench/reference's pprref does).
FlatPlant ReadFlatPlant(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const nlohmann::json model = nlohmann::json::parse(file);
  const nlohmann::json& root = model.at("root");
  const double cycleTime = root.value("cycleTime", -1.0);
  std::vector<const nlohmann::json*> objects;
  std::vector<int> parents;
  Number(root, -1, objects, parents);
  FlatPlant plant;
  const int count = static_cast<int>(objects.size());
  std::unordered_map<std::string, int> index;
  index.reserve(objects.size());
  for (int i = 0; i < count; ++i) {
    plant.ids.push_back(objects[i]->at("id").get<std::string>());
    plant.duration.push_back(objects[i]->value("duration", 0.0));
    index.emplace(plant.ids.back(), i);
  }
  std::vector<PendingArc> arcs;
  for (int i = 0; i < count; ++i) {
    arcs.push_back({2 * i, 2 * i + 1, plant.duration[i], false});
    if (parents[i] >= 0) {
      arcs.push_back({2 * parents[i], 2 * i, 0.0, false});
      arcs.push_back({2 * i + 1, 2 * parents[i] + 1, 0.0, false});
    }
    auto links = objects[i]->find("links");
    if (links == objects[i]->end()) continue;
    for (const nlohmann::json& link : *links) {
      const auto from = index.find(link.at("from").get<std::string>());
      if (from == index.end()) continue;
      ++plant.links;
      const std::string family = link.value("family", "linked");
      const double value = link.value("value", 0.0);
      const int p = from->second;
      if (family == "linked" || family == "other" || family == "extra" || family == "extraB") {
        arcs.push_back({2 * p + 1, 2 * i, 0.0, false});
      } else if (family == "linkedA" || family == "otherA" || family == "otherValue") {
        arcs.push_back({2 * p + 1, 2 * i, value, false});
      } else if (family == "linkedB" || family == "otherB") {
        arcs.push_back({2 * p, 2 * i, value, false});
      } else if (family == "start") {
        arcs.push_back({2 * p, 2 * i, 0.0, false});
      } else if (family == "end") {
        arcs.push_back({2 * p + 1, 2 * i, 0.0, true});
      } else if (family == "cycle") {
        arcs.push_back({2 * p, 2 * i, cycleTime, false});
      }
    }
  }
  const size_t nodes = 2 * static_cast<size_t>(count);
  std::stable_sort(arcs.begin(), arcs.end(),
                   [](const PendingArc& a, const PendingArc& b) { return a.from < b.from; });
  plant.firstArc.assign(nodes + 1, 0);
  plant.inDegree.assign(nodes, 0);
  for (const PendingArc& arc : arcs) {
    ++plant.firstArc[static_cast<size_t>(arc.from) + 1];
    ++plant.inDegree[static_cast<size_t>(arc.to)];
    plant.arcTo.push_back(arc.to);
    plant.arcWeight.push_back(arc.weight);
    plant.endTogether.push_back(arc.endTogether ? 1 : 0);
  }
  for (size_t node = 0; node < nodes; ++node) plant.firstArc[node + 1] += plant.firstArc[node];
  return plant;
}

// One topological longest-path pass (Kahn's order); false on a cycle. The
// scratch vectors are the caller's, so that a timed pass allocates nothing.
bool SolveFlat(const FlatPlant& plant, std::vector<double>& time, std::vector<int>& pending,
               std::vector<int>& ready) {
  const size_t nodes = plant.inDegree.size();
  pending = plant.inDegree;
  time.assign(nodes, -std::numeric_limits<double>::infinity());
  for (size_t node = 0; node < nodes; node += 2) time[node] = 0.0;
  ready.clear();
  for (size_t node = 0; node < nodes; ++node) {
    if (pending[node] == 0) ready.push_back(static_cast<int>(node));
  }
  for (size_t placed = 0; placed < ready.size(); ++placed) {
    const int node = ready[placed];
    for (int arc = plant.firstArc[node]; arc < plant.firstArc[node + 1]; ++arc) {
      const int to = plant.arcTo[arc];
      const double weight =
          plant.endTogether[arc] ? plant.arcWeight[arc] - plant.duration[to / 2] : plant.arcWeight[arc];
      time[to] = std::max(time[to], time[node] + weight);
      if (--pending[to] == 0) ready.push_back(to);
    }
  }
  return ready.size() == nodes;
}

// ---- Timing

double Milliseconds(Clock::duration elapsed) {
  return std::chrono::duration<double, std::milli>(elapsed).count();
}

// The median of `repeat` timed runs of `call`, in milliseconds.
double Median(int repeat, const std::function<void()>& call) {
  std::vector<double> times;
  for (int run = 0; run < repeat; ++run) {
    const auto began = Clock::now();
    call();
    times.push_back(Milliseconds(Clock::now() - began));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The resident set of this process, in KiB.
long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * 4;
}

// ---- The library's calls

struct Mode {
  const char* name;
  Services::PPRPlanningSolveView value;
};
const Mode kModes[] = {{"classic", Services::SolveViewClassic},
                       {"system-zero", Services::SolveViewSystemZero},
                       {"product-flow", Services::SolveViewProductFlowCycleTime},
                       {"system-zero-wrap", Services::SolveViewSystemZeroWrap}};
const TEVITimedActivityTimeType kTimeType = 1;

TEVIPPRPlanningGanttProxy_var RootRow(const ppr_host::PlantModel& model) {
  TEVIPPRPlanningGanttProxied_var root(model.Root());
  return root->GetGanttProxy(model.ProxyType(), TEVIPPRPlanningGanttProxy_var());
}

HRESULT SolveMode(const TEVIPPRPlanningGanttProxy_var& row, Services::PPRPlanningSolveView mode) {
  ZORUnicodeString message;
  return Services::SolveView(row, mode, kTimeType, message);
}

HRESULT SolveHappyPath(const ppr_host::PlantModel& model) {
  ZORUnicodeString message;
  return Services::SolveHappyPath(model.Root(), kTimeType, message);
}

// Solves every configuration and frees the records, as a host does.
HRESULT SolveConfigs(const ppr_host::PlantModel& model,
                     const ZORListValZORBaseUnknown_var& configurations) {
  ZORHashObject records(200);
  ZORUnicodeString message;
  const unsigned char sequence = 0;
  const HRESULT result = Services::SolveViewConfig(TEVIPLMLmOccurrence_var(model.Root()), kTimeType,
                                                   configurations, records, sequence, message);
  void* key = nullptr;
  void* value = nullptr;
  records.Begin();
  while (records.Next(key, value)) {
    if (value != nullptr) static_cast<TEVPPRPlanningSolverViewInfo*>(value)->Release();
  }
  records.RemoveAll();
  return result;
}

// How many activities the classic view times differently from the limit.
size_t DifferencesFromLimit(const ppr_host::PlantModel& model, const FlatPlant& plant,
                            const std::vector<double>& time) {
  size_t differences = 0;
  for (size_t i = 0; i < plant.ids.size(); ++i) {
    TEVITimedActivity_var row(model.Row(plant.ids[i], model.ProxyType()));
    if (!row) continue;
    if (row->GetStartTime(0) != time[2 * i] || row->GetEndTime(0) != time[2 * i + 1]) {
      ++differences;
    }
  }
  return differences;
}

struct Options {
  int repeat = 11;
  int resolves = 0;
  bool largePages = false;
  std::vector<std::string> only;
  std::vector<std::string> plants;

  bool Runs(const std::string& what) const {
    return only.empty() || std::find(only.begin(), only.end(), what) != only.end();
  }
};

std::string Cell(double milliseconds, double limit) {
  if (milliseconds < 0) return "- | -";
  char text[64];
  std::snprintf(text, sizeof text, "%.3f | %.0f", milliseconds, milliseconds / limit);
  return text;
}

std::string Total(double milliseconds) {
  if (milliseconds < 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", milliseconds);
  return text;
}

std::string Name(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  const size_t dot = name.rfind(".json");
  return dot == std::string::npos ? name : name.substr(0, dot);
}

void BenchPlant(const std::string& path, const Options& options) {
  const FlatPlant plant = ReadFlatPlant(path);
  std::unique_ptr<ppr_host::PlantModel> model = ppr_host::PlantModel::LoadFile(path);
  TEVIPPRPlanningGanttProxy_var row = RootRow(*model);

  std::vector<double> time;
  std::vector<int> pending;
  std::vector<int> ready;
  bool acyclic = true;
  const double limit =
      Median(options.repeat, [&] { acyclic = SolveFlat(plant, time, pending, ready); });

  std::vector<double> modes;
  std::string differs = "-";
  for (const Mode& mode : kModes) {
    if (!options.Runs(mode.name)) {
      modes.push_back(-1);
      continue;
    }
    modes.push_back(Median(options.repeat, [&] { SolveMode(row, mode.value); }));
    if (mode.value == Services::SolveViewClassic && acyclic) {
      differs = std::to_string(DifferencesFromLimit(*model, plant, time));
    }
  }
  const double happy =
      options.Runs("happy-path") ? Median(options.repeat, [&] { SolveHappyPath(*model); }) : -1;
  ZORListValZORBaseUnknown_var configurations = model->Configurations();
  const int configurationCount = configurations.Size();
  double configs = -1;
  if (options.Runs("configs") && configurationCount > 0) {
    configs = Median(options.repeat, [&] { SolveConfigs(*model, configurations); });
  }
  const double perConfiguration = configs < 0 ? -1 : configs / configurationCount;

  std::printf("| %s | %zu | %zu | %d | %.3f | %s | %s | %s | %s | %s | %s | %s | %s |\n",
              Name(path).c_str(), plant.ids.size(), plant.links, configurationCount, limit,
              Cell(modes[0], limit).c_str(), Cell(modes[1], limit).c_str(),
              Cell(modes[2], limit).c_str(), Cell(modes[3], limit).c_str(),
              Cell(happy, limit).c_str(), Total(configs).c_str(),
              Cell(perConfiguration, limit).c_str(), differs.c_str());
  std::fflush(stdout);
}

// Re-solves the classic view of one plant many times: the resident set and
// the live-object count must not grow.
bool CheckResolves(const std::string& path, int resolves) {
  const long liveBefore = ZORBaseUnknown::LiveObjectCount();
  bool steady = true;
  long residentFirst = 0;
  long residentLast = 0;
  long liveLoaded = 0;
  {
    std::unique_ptr<ppr_host::PlantModel> model = ppr_host::PlantModel::LoadFile(path);
    TEVIPPRPlanningGanttProxy_var row = RootRow(*model);
    for (const Mode& mode : kModes) SolveMode(row, mode.value);
    liveLoaded = ZORBaseUnknown::LiveObjectCount();
    residentFirst = ResidentKiB();
    for (int run = 0; run < resolves; ++run) {
      SolveMode(row, Services::SolveViewClassic);
      if (ZORBaseUnknown::LiveObjectCount() != liveLoaded) steady = false;
    }
    residentLast = ResidentKiB();
  }
  const long liveAfter = ZORBaseUnknown::LiveObjectCount();
  std::printf(
      "\n%d classic re-solves of %s: resident set %ld KiB after the first solves, %ld KiB after "
      "the last (%+ld KiB); live objects %ld loaded, %s after each solve, %ld after the model "
      "is dropped (%ld before it was loaded)\n",
      resolves, Name(path).c_str(), residentFirst, residentLast, residentLast - residentFirst,
      liveLoaded, steady ? "the same" : "NOT the same", liveAfter, liveBefore);
  return steady && liveAfter == liveBefore;
}

bool ReadOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if ((word == "--repeat" || word == "--resolves" || word == "--only") && i + 1 < argc) {
      const std::string value = argv[++i];
      if (word == "--only") {
        for (size_t begin = 0; begin <= value.size();) {
          size_t end = value.find(',', begin);
          if (end == std::string::npos) end = value.size();
          options.only.push_back(value.substr(begin, end - begin));
          begin = end + 1;
        }
      } else {
        const int number = std::atoi(value.c_str());
        if (number < (word == "--repeat" ? 1 : 0)) return false;
        (word == "--repeat" ? options.repeat : options.resolves) = number;
      }
    } else if (word == "--large-pages") {
      options.largePages = true;
    } else if (word.rfind("--", 0) == 0) {
      return false;
    } else {
      options.plants.push_back(word);
    }
  }
  return !options.plants.empty();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ReadOptions(argc, argv, options)) {
    std::cerr
        << "usage: inprocess_bench [--repeat N] [--resolves N] [--only WHAT,...] [--large-pages] "
           "PLANT.json...\n";
    return 2;
  }
  if (options.largePages) {
    pprsolve::KeepFreedMemory();
    std::string largest;
    std::ifstream::pos_type largestSize = 0;
    for (const std::string& path : options.plants) {
      std::ifstream file(path, std::ios::binary | std::ios::ate);
      if (file && file.tellg() > largestSize) {
        largestSize = file.tellg();
        largest = path;
      }
    }
    if (!largest.empty()) pprsolve::PrepareHeapForModel(largest);
  }
  try {
    std::printf("Medians of %d runs, ms | x the flat limit\n\n", options.repeat);
    std::printf(
        "| Plant | Activities | Links | Configurations | Limit (ms) | classic | x | system-zero | x "
        "| product-flow | x | system-zero-wrap | x | happy path | x | configs (all, ms) | per "
        "configuration | x | classic differs from the limit |\n");
    std::printf(
        "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:"
        "|---:|\n");
    for (const std::string& path : options.plants) BenchPlant(path, options);
    if (options.resolves > 0 && !CheckResolves(options.plants.front(), options.resolves)) {
      std::cerr << "inprocess_bench: the re-solves left objects alive\n";
      return 1;
    }
  } catch (const std::exception& error) {
    std::cerr << "inprocess_bench: " << error.what() << '\n';
    return 2;
  }
  return 0;
}
