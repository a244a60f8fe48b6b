/*
 * Settles the references a model file makes before their targets are known, by looking ids up in
 * the finished model state. Check goes through configuration names, `effectiveIn` entries, links
 * and flows in that order, hands each problem to the caller's callback and goes on, so one call
 * finds them all. Links that hold are wired into their holders in the same pass. Flows are only
 * checked there; WireFlows joins them in a second step that relies on Check having found nothing
 * wrong. NodePlaces turns a node index into a JSON path.
 */
#include "ModelReferences.h"

#include "ModelKeys.h"
#include "ModelQuoting.h"

namespace ppr_host {

// Climbs the parents from `node` to the root, then writes the steps in reverse. A path item at
// position 0 under the root's child 2 gives the chain item, child, root and the text
// "$.root.children[2].pathItems[0]".
std::string NodePlaces::PathOf(int node) const {
  std::vector<const Place*> chain;
  for (int at = node; at >= 0; at = places_[static_cast<size_t>(at)].parent) {
    chain.push_back(&places_[static_cast<size_t>(at)]);
  }
  std::string path = "$.root";
  // The last entry of the chain is the root, which "$.root" already names, so the steps start one
  // after it.
  for (auto place = chain.rbegin() + 1; place < chain.rend(); ++place) {
    path +=
        ((*place)->item ? ".pathItems[" : ".children[") + std::to_string((*place)->position) + "]";
  }
  return path;
}

std::string LinkKindClash(bool holderIsItem, const std::string& from) {
  return holderIsItem ? Quoted(from) + " is not a path item (items link to items)"
                      : Quoted(from) + " is a path item (objects link to objects)";
}

std::string KnownConfigurations(const std::vector<std::string>& names) {
  if (names.empty()) return " (the model has no configurations)";
  std::string known;
  for (const std::string& name : names) known += (known.empty() ? "" : ", ") + Quoted(name);
  return " (the model has " + known + ")";
}

namespace {

// Suggestions are looked for this many times at most: each one compares
// the id with every id of the model.
constexpr int kMostSuggestions = 50;

}  // namespace

void ModelReferences::Check(ModelState& state, const NodePlaces& places,
                            const std::unordered_set<std::string>* configurations,
                            const ReferenceProblem& report) const {
  // `configurations_` runs parallel to the state's names, so one index serves both; `position` is
  // the entry's place in the JSON list and is used for the path only.
  for (size_t index = 0; index < configurations_.size(); ++index) {
    const std::string& name = state.configurationNames[index];
    const size_t clash = state.nodeById.Find(name);
    if (clash != ModelIdIndex::kAbsent) {
      report(-1, configurations_[index].token,
             "$.configurations[" + std::to_string(configurations_[index].position) + "]",
             "configuration " + Quoted(name) + " has the id of the object at " +
                 places.PathOf(static_cast<int>(clash)),
             "", false);
    }
  }
  if (configurations != nullptr) {
    // These views point into the state's names, which must not change while they are in use.
    std::vector<std::string_view> names(state.configurationNames.begin(),
                                        state.configurationNames.end());
    for (const Effectivity& entry : effectivity_) {
      if (configurations->count(entry.name)) continue;
      report(entry.node, entry.token,
             places.PathOf(entry.node) + ".effectiveIn[" + std::to_string(entry.position) + "]",
             "unknown configuration " + Quoted(entry.name) +
                 KnownConfigurations(state.configurationNames),
             NearestText(entry.name, names), false);
    }
  }
  // The ids a misspelt link id may have meant, gathered when one is met.
  std::vector<std::string_view> ids;
  // One budget for links and flows together. Once it is spent, problems are still reported, but
  // without a suggestion.
  int suggestionsLeft = kMostSuggestions;
  const auto nearestId = [&](const std::string& id) -> std::string {
    if (suggestionsLeft <= 0) return "";
    --suggestionsLeft;
    if (ids.empty()) {
      ids.reserve(state.nodes.size());
      for (const ModelNode& node : state.nodes) {
        const std::string* known = node.object ? &node.object->Data().id
                                   : node.item ? &node.item->Data().id
                                               : nullptr;
        if (known != nullptr && !known->empty()) ids.push_back(*known);
      }
    }
    return NearestText(id, ids);
  };
  for (const Link& link : links_) {
    const std::string path =
        places.PathOf(link.node) + ".links[" + std::to_string(link.position) + "].from";
    const size_t found = state.nodeById.Find(link.from);
    if (found == ModelIdIndex::kAbsent) {
      report(link.node, link.token, path, "unknown id " + Quoted(link.from), nearestId(link.from),
             true);
      // kAbsent is no index into `nodes`, so the link is left unwired.
      continue;
    }
    const ModelNode& from = state.nodes[found];
    const ModelNode& holder = state.nodes[static_cast<size_t>(link.node)];
    // Exactly one of the two being a path item is a clash; two objects or two items may be linked.
    if ((from.item != nullptr) != (holder.item != nullptr)) {
      report(link.node, link.token, path, LinkKindClash(holder.item != nullptr, link.from), "",
             false);
    } else if (holder.item) {
      // `stored` is an index into the holder's stored links, so these must keep their order from
      // the recording until here.
      holder.item->Links()[link.stored].from = from.item;
    } else {
      holder.object->SetLinkPredecessor(link.stored, from.object);
    }
  }
  for (size_t index = 0; index < flows_.size(); ++index) {
    const FlowDraft& flow = flows_[index];
    // Skipped drafts still count in `index`, so the paths of later flows stay right.
    if (!flow.pair) continue;
    for (int end = 0; end < 2; ++end) {
      if (!flow.given[end]) continue;
      const std::string path =
          "$.flows[" + std::to_string(index) + "][" + std::to_string(end) + "]";
      const size_t found = state.nodeById.Find(flow.ends[end]);
      if (found == ModelIdIndex::kAbsent) {
        report(-1, flow.tokens[end], path, "unknown id " + Quoted(flow.ends[end]),
               nearestId(flow.ends[end]), true);
        continue;
      }
      const PlantObject* system = state.nodes[found].object;
      // A path item has no object here, so it gets the same message as an object that is not a
      // system.
      if (system == nullptr || !system->IsSystem()) {
        report(-1, flow.tokens[end], path,
               "a flow joins systems; " + Quoted(flow.ends[end]) + " is not a system", "", false);
      }
    }
  }
}

// Uses the looked-up ids without testing them: an unknown id or a path item would be an invalid
// access, which is why Check must have passed first.
void ModelReferences::WireFlows(ModelState& state) const {
  for (const FlowDraft& flow : flows_) {
    PlantObject* from = state.nodes[state.nodeById.Find(flow.ends[0])].object;
    state.nodes[state.nodeById.Find(flow.ends[1])].object->AddFlowSource(from);
  }
}

}  // namespace ppr_host
