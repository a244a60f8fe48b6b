// A small deterministic generator of plant model files for tests: a root
// system over a few stations, each a chain-like set of operations, some of
// them composite (with own work of their own), joined by stored links of
// every finish-to-start and start-to-start family with lags.
//
// Links only run forward in the depth-first order of the tree and never
// join an object to its ancestor, so every generated plant solves. Negative
// lags appear only on finish-to-start links from operations without
// children, and never below the predecessor's duration (the link then still
// lets the successor start no earlier than the predecessor).
#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ppr_tool_test {

// A fixed generator: the same seed gives the same plant on every platform.
class PlantRandom {
 public:
  explicit PlantRandom(uint64_t seed) : state_(seed * 2862933555777941757ULL + 3037000493ULL) {}
  // Uniform in [0, bound).
  int Below(int bound) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<int>((state_ >> 33) % static_cast<uint64_t>(bound));
  }
  bool Chance(int percent) { return Below(100) < percent; }

 private:
  uint64_t state_;
};

struct GeneratedPlant {
  nlohmann::json model;
  std::vector<std::string> ids;  // every object, depth first
};

inline GeneratedPlant GeneratePlant(uint64_t seed) {
  PlantRandom random(seed);
  GeneratedPlant plant;
  struct Node {
    std::string id;
    double duration;
    int parent;  // index into nodes; -1 for the root
    bool leaf;
  };
  std::vector<Node> nodes;
  nlohmann::json root = {
      {"id", "plant"}, {"kind", "system"}, {"name", "Plant " + std::to_string(seed)}};
  nodes.push_back({"plant", 0.0, -1, false});
  // Durations on the half-unit grid (30 minutes of the exported plan).
  auto duration = [&random]() { return random.Below(25) / 2.0; };
  const int stations = 2 + random.Below(3);
  nlohmann::json stationList = nlohmann::json::array();
  for (int station = 0; station < stations; ++station) {
    const std::string stationId = "s" + std::to_string(station + 1);
    const int stationIndex = static_cast<int>(nodes.size());
    nodes.push_back({stationId, 0.0, 0, false});
    nlohmann::json system = {
        {"id", stationId}, {"kind", "system"}, {"name", "Station " + stationId}};
    nlohmann::json operations = nlohmann::json::array();
    const int count = 2 + random.Below(5);
    for (int operation = 0; operation < count; ++operation) {
      const std::string id = stationId + "o" + std::to_string(operation + 1);
      const bool composite = random.Chance(20);
      const double length = composite && random.Chance(50) ? 0.0 : duration();
      const int index = static_cast<int>(nodes.size());
      nodes.push_back({id, length, stationIndex, !composite});
      nlohmann::json object = {{"id", id}, {"kind", "operation"}, {"duration", length}};
      if (composite) {
        nlohmann::json children = nlohmann::json::array();
        const int parts = 1 + random.Below(3);
        for (int part = 0; part < parts; ++part) {
          const std::string partId = id + "p" + std::to_string(part + 1);
          const double partLength = duration();
          nodes.push_back({partId, partLength, index, true});
          children.push_back({{"id", partId}, {"kind", "operation"}, {"duration", partLength}});
        }
        object["children"] = children;
      }
      operations.push_back(object);
    }
    system["children"] = operations;
    stationList.push_back(system);
  }
  root["children"] = stationList;

  auto isAncestor = [&nodes](int ancestor, int node) {
    for (int up = nodes[static_cast<size_t>(node)].parent; up >= 0;
         up = nodes[static_cast<size_t>(up)].parent) {
      if (up == ancestor) return true;
    }
    return false;
  };
  // Links, by successor; each from an object earlier in the depth-first
  // order that is not an ancestor (so its whole subtree comes earlier).
  const char* finishFamilies[] = {"linked", "other", "extra", "extraB"};
  const char* valuedFinish[] = {"linkedA", "otherA", "otherValue"};
  const char* startFamilies[] = {"linkedB", "otherB"};
  std::vector<nlohmann::json> links(nodes.size(), nlohmann::json::array());
  for (size_t successor = 1; successor < nodes.size(); ++successor) {
    const int wanted = random.Below(3);
    std::vector<int> used;
    for (int attempt = 0; attempt < 6 && static_cast<int>(used.size()) < wanted; ++attempt) {
      const int from = random.Below(static_cast<int>(successor));
      if (from == 0 || isAncestor(from, static_cast<int>(successor))) continue;
      bool again = false;
      for (int earlier : used) again = again || earlier == from;
      if (again) continue;
      used.push_back(from);
      const Node& predecessor = nodes[static_cast<size_t>(from)];
      nlohmann::json link = {{"from", predecessor.id}};
      const int pick = random.Below(10);
      if (pick < 3) {
        link["family"] = finishFamilies[random.Below(4)];
      } else if (pick < 6) {
        link["family"] = valuedFinish[random.Below(3)];
        double lag = random.Below(9) / 2.0;
        // Now and then a negative lag, no deeper than the predecessor's length.
        if (predecessor.leaf && predecessor.duration > 0.0 && random.Chance(30)) {
          lag = -static_cast<double>(random.Below(static_cast<int>(predecessor.duration * 2) + 1)) /
                2.0;
        }
        link["value"] = lag;
      } else if (pick < 9) {
        link["family"] = startFamilies[random.Below(2)];
        link["value"] = random.Below(13) / 2.0;
      } else {
        link["family"] = "start";
      }
      links[successor].push_back(link);
    }
  }
  // Write the links into the objects, depth first as the nodes were made.
  size_t next = 1;
  std::function<void(nlohmann::json&)> attach = [&](nlohmann::json& object) {
    if (!links[next].empty()) object["links"] = links[next];
    ++next;
    if (object.contains("children")) {
      for (nlohmann::json& child : object["children"]) attach(child);
    }
  };
  for (nlohmann::json& child : root["children"]) attach(child);
  for (const Node& node : nodes) plant.ids.push_back(node.id);
  plant.model = {{"root", root}};
  return plant;
}

}  // namespace ppr_tool_test
