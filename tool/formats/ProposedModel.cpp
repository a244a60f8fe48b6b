/*
 * Carries a proposal out on the JSON text of a plant model and gives back the new text. It parses
 * the model, copies all proposed tasks out of the tree, rebuilds the children of the existing
 * stations, then appends the added stations one after the other. That order matters: a task may
 * leave one station before its new one is reached, and each added station continues from the one
 * before it. All edits are made on a local document, so a failure halfway leaves `written`
 * untouched.
 */
#include "formats/ProposedModel.h"

#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

namespace pprsolve {

namespace {

using Json = nlohmann::ordered_json;

// The object of `id` in the tree below `object`, and its father; null when
// none has that id.
struct Found {
  Json* object = nullptr;
  Json* father = nullptr;
};

// Searches depth first, testing the object itself before its children, so the first match in
// document order wins. The father is null when the match is the object the search began at. The
// pointers lead into the live document and go stale once an array holding the object is changed,
// which is why callers search again instead of keeping them.
Found FindObject(Json& object, const std::string& id, Json* father = nullptr) {
  if (!object.is_object()) return {};
  auto own = object.find("id");
  if (own != object.end() && own->is_string() && own->get<std::string>() == id) {
    return {&object, father};
  }
  auto children = object.find("children");
  if (children == object.end() || !children->is_array()) return {};
  for (Json& child : *children) {
    Found found = FindObject(child, id, &object);
    if (found.object != nullptr) return found;
  }
  return {};
}

}  // namespace

std::string WriteProposedModel(const std::string& modelText, const ProposalReport& proposal,
                               std::string& written) {
  // With exceptions turned off, broken JSON yields a discarded value, which the next line tests.
  Json model = Json::parse(modelText, nullptr, false);
  if (model.is_discarded() || !model.is_object() || !model.contains("root")) {
    return "the model file is not a plant model";
  }
  Json& root = model["root"];

  // Every task, copied out before any station's children change.
  std::unordered_map<std::string, Json> tasks;
  for (const ProposedStation& station : proposal.assignment) {
    for (const std::string& operation : station.operations) {
      const Found found = FindObject(root, operation);
      if (found.object == nullptr) return "the operation \"" + operation + "\" is not in the file";
      // A deep copy, so everything below the task travels with it.
      tasks.emplace(operation, *found.object);
    }
  }

  // Each station today keeps what is not a task and takes its proposed
  // tasks in order; a station the proposal does not use keeps no task.
  std::vector<std::pair<std::string, const ProposedStation*>> stations;
  for (const ProposedStation& station : proposal.assignment) {
    if (!station.added) stations.emplace_back(station.id, &station);
  }
  for (const KeptStation& station : proposal.emptyStations) {
    // The null pointer marks a station that loses its tasks and receives none.
    stations.emplace_back(station.id, nullptr);
  }
  std::unordered_set<std::string> stationIds;
  for (const auto& station : stations) stationIds.insert(station.first);
  std::string lastStation;
  for (const auto& [id, proposed] : stations) {
    const Found found = FindObject(root, id);
    if (found.object == nullptr) return "the station \"" + id + "\" is not in the file";
    Json& station = *found.object;
    Json children = Json::array();
    if (station.contains("children") && station["children"].is_array()) {
      for (Json& child : station["children"]) {
        // Tests against all tasks of the proposal, not just those leaving this station: the ones
        // that stay are removed too and come back below in the proposed order.
        const bool isTask = child.is_object() && child.contains("id") && child["id"].is_string() &&
                            tasks.count(child["id"].get<std::string>()) > 0;
        // Moving empties the old array's entries, which is harmless because the whole array is
        // replaced after the loop.
        if (!isTask) children.push_back(std::move(child));
      }
    }
    if (proposed != nullptr) {
      for (const std::string& operation : proposed->operations) {
        children.push_back(tasks.at(operation));
      }
      // The cycle time is raised and never lowered: with a proposal of 58, a station at 50 becomes
      // 58 and one at 60 stays. A station that has no cycleTime gets none.
      if (station.contains("cycleTime") && station["cycleTime"].is_number() &&
          station["cycleTime"].get<double>() < proposal.cycleTime) {
        station["cycleTime"] = proposal.cycleTime;
      }
    }
    station["children"] = std::move(children);
    // Ends up as the last existing station in the proposal's order; emptied stations do not count,
    // so new ones are not attached behind them.
    if (proposed != nullptr) lastStation = id;
  }

  // New stations go after the line's last one, below the same father, and
  // the material flows continue into them.
  for (const ProposedStation& station : proposal.assignment) {
    if (!station.added) continue;
    if (lastStation.empty()) return "the model has no station to continue the line from";
    // Looked up anew in each round, since the insertion below can move the siblings in memory. The
    // root itself has no father and therefore cannot be continued.
    const Found last = FindObject(root, lastStation);
    if (last.object == nullptr || last.father == nullptr) {
      return "the station \"" + lastStation + "\" has no father to add a station below";
    }
    Json added = Json::object();
    added["id"] = station.id;
    added["kind"] = "system";
    added["name"] = station.name;
    added["cycleTime"] = proposal.cycleTime;
    // A line whose stations are linked one after the other links the new
    // one to the station before it the same way.
    if (last.object->contains("links") && (*last.object)["links"].is_array()) {
      for (const Json& link : (*last.object)["links"]) {
        if (!link.is_object() || !link.contains("from") || !link["from"].is_string()) continue;
        if (stationIds.count(link["from"].get<std::string>()) == 0) continue;
        // Copies the first link that comes from a known station, with all its other members, and
        // changes its origin. If station 3 is linked from 2, the new station 4 gets the same link
        // from 3.
        Json continued = link;
        continued["from"] = lastStation;
        added["links"] = Json::array({continued});
        break;
      }
    }
    Json children = Json::array();
    for (const std::string& operation : station.operations) children.push_back(tasks.at(operation));
    added["children"] = std::move(children);
    Json& siblings = (*last.father)["children"];
    for (size_t index = 0; index < siblings.size(); ++index) {
      if (siblings[index].is_object() && siblings[index].value("id", "") == lastStation) {
        // The insertion invalidates references into the array, so the loop must stop right after
        // it.
        siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index) + 1,
                        std::move(added));
        break;
      }
    }
    if (!model.contains("flows") || !model["flows"].is_array()) model["flows"] = Json::array();
    model["flows"].push_back(Json::array({lastStation, station.id}));
    // Makes the new station known to the link test above, so that a second new station can copy
    // this one's link and the chain goes on.
    stationIds.insert(station.id);
    lastStation = station.id;
  }
  written = model.dump(2) + "\n";
  return "";
}

}  // namespace pprsolve
