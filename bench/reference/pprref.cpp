// pprref: the minimal comparison program of the whole-pipeline benchmarks.
//
//   pprref MODEL                 prints {"objects": {id: {"start", "end"}}}
//   pprref MODEL --check SOLVED  compares with the "objects" of a pprsolve
//                                JSON output; exit 1 on any difference
//
// It reads a plant model file with nlohmann-json (a whole document tree),
// numbers the objects depth first, and solves the stored model as the
// classic view does on a plant without cycle times or path items: every
// object starts at the latest of its parent's start and its links, and ends
// at the later of its start plus its plain duration and its children's
// ends, in one topological pass (Kahn's order) over the start and end
// points. The link families mean what docs/model-format.md says; a `cycle`
// link is the classic view's cycle-time constraint: start-to-start with the
// root's cycle time as lag (-1 when the root has none). It checks little:
// it is the yardstick, not a loader.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using nlohmann::json;

struct Arc {
  int to;
  double weight;
  bool minusSuccessorDuration;  // end together: the successor's start moves
};

struct Plant {
  double cycleTime = -1.0;  // the root's
  std::vector<std::string> ids;
  std::vector<int> parent;
  std::vector<double> duration;
  std::vector<const json*> links;
};

void Number(const json& object, int parent, Plant& plant) {
  plant.ids.push_back(object.at("id").get<std::string>());
  plant.parent.push_back(parent);
  plant.duration.push_back(object.value("duration", 0.0));
  plant.links.push_back(object.contains("links") ? &object["links"] : nullptr);
  const int self = static_cast<int>(plant.ids.size()) - 1;
  if (object.contains("children")) {
    for (const json& child : object["children"]) Number(child, self, plant);
  }
}

// Solves; false on a cycle.
bool Solve(const Plant& plant, std::vector<double>& time) {
  const int count = static_cast<int>(plant.ids.size());
  std::unordered_map<std::string, int> index;
  index.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) index.emplace(plant.ids[i], i);

  std::vector<std::vector<Arc>> out(2 * static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    out[2 * i].push_back({2 * i + 1, plant.duration[i], false});
    if (plant.parent[i] >= 0) {
      out[2 * plant.parent[i]].push_back({2 * i, 0.0, false});
      out[2 * i + 1].push_back({2 * plant.parent[i] + 1, 0.0, false});
    }
    if (plant.links[i] == nullptr) continue;
    for (const json& link : *plant.links[i]) {
      const auto from = index.find(link.at("from").get<std::string>());
      if (from == index.end()) continue;
      const std::string family = link.value("family", "linked");
      const double value = link.value("value", 0.0);
      const int p = from->second;
      if (family == "linked" || family == "other" || family == "extra" || family == "extraB") {
        out[2 * p + 1].push_back({2 * i, 0.0, false});
      } else if (family == "linkedA" || family == "otherA" || family == "otherValue") {
        out[2 * p + 1].push_back({2 * i, value, false});
      } else if (family == "linkedB" || family == "otherB") {
        out[2 * p].push_back({2 * i, value, false});
      } else if (family == "start") {
        out[2 * p].push_back({2 * i, 0.0, false});
      } else if (family == "end") {
        out[2 * p + 1].push_back({2 * i, 0.0, true});
      } else if (family == "cycle") {
        out[2 * p].push_back({2 * i, plant.cycleTime, false});
      }
    }
  }
  const size_t nodes = out.size();
  std::vector<int> pending(nodes, 0);
  for (const auto& arcs : out)
    for (const Arc& arc : arcs) ++pending[arc.to];
  time.assign(nodes, -std::numeric_limits<double>::infinity());
  for (size_t node = 0; node < nodes; node += 2) time[node] = 0.0;
  std::vector<int> ready;
  ready.reserve(nodes);
  for (size_t node = 0; node < nodes; ++node)
    if (pending[node] == 0) ready.push_back(static_cast<int>(node));
  for (size_t placed = 0; placed < ready.size(); ++placed) {
    const int node = ready[placed];
    for (const Arc& arc : out[node]) {
      const double weight =
          arc.minusSuccessorDuration ? arc.weight - plant.duration[arc.to / 2] : arc.weight;
      time[arc.to] = std::max(time[arc.to], time[node] + weight);
      if (--pending[arc.to] == 0) ready.push_back(arc.to);
    }
  }
  return ready.size() == nodes;
}

json Read(const char* path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error(std::string("cannot read ") + path);
  return json::parse(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--check")) {
    std::cerr << "usage: pprref MODEL [--check SOLVED.json]\n";
    return 2;
  }
  try {
    const json model = Read(argv[1]);
    Plant plant;
    plant.cycleTime = model.at("root").value("cycleTime", -1.0);
    Number(model.at("root"), -1, plant);
    std::vector<double> time;
    if (!Solve(plant, time)) {
      std::cerr << "pprref: the model has a cycle\n";
      return 1;
    }
    if (argc == 2) {
      json objects = json::object();
      for (size_t i = 0; i < plant.ids.size(); ++i) {
        objects[plant.ids[i]] = {{"start", time[2 * i]}, {"end", time[2 * i + 1]}};
      }
      std::cout << json{{"objects", objects}}.dump() << '\n';
      return std::cout.flush() ? 0 : 1;
    }
    const json solved = Read(argv[3]).at("objects");
    size_t differences = 0;
    for (size_t i = 0; i < plant.ids.size(); ++i) {
      const auto found = solved.find(plant.ids[i]);
      if (found == solved.end()) continue;  // no row of the proxy type
      const double start = (*found).at("start").get<double>();
      const double end = (*found).at("end").get<double>();
      if (start != time[2 * i] || end != time[2 * i + 1]) {
        if (++differences <= 5) {
          std::cerr << plant.ids[i] << ": pprsolve " << start << ".." << end << ", pprref "
                    << time[2 * i] << ".." << time[2 * i + 1] << '\n';
        }
      }
    }
    std::cout << "pprref: " << differences << " of " << solved.size() << " objects differ\n";
    return differences == 0 ? 0 : 1;
  } catch (const std::exception& error) {
    std::cerr << "pprref: " << error.what() << '\n';
    return 2;
  }
}
