// What a model file names before it may be known: links to nodes further
// on, flows, `effectiveIn` entries read before the configurations, and
// configuration names, which must not be ids. The reader records them with
// where they are in the text; once the whole text is read they are checked,
// and the links wired.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "HostObjects.h"

namespace ppr_host {

// Where a node (an object or a path item, by its position in
// ModelState::nodes) sits in the file: in which list of which node, at
// which position. Paths are made from these only when a problem needs one.
class NodePlaces {
 public:
  // `parent` -1 for the root.
  void Add(int parent, int position, bool item) { places_.push_back({parent, position, item}); }
  bool IsItem(int node) const { return places_[static_cast<size_t>(node)].item; }
  // "$.root.children[2].pathItems[0]"
  std::string PathOf(int node) const;

 private:
  struct Place {
    int parent;
    int position;
    bool item;
  };
  std::vector<Place> places_;
};

// The text of a link refused for joining an object and a path item; the
// holder is a path item or not.
std::string LinkKindClash(bool holderIsItem, const std::string& from);

// One [from, to] pair of `flows`, as it is read.
struct FlowDraft {
  std::string ends[2];
  std::size_t tokens[2] = {0, 0};  // where each end's token may start
  bool given[2] = {false, false};  // read as a string
  bool pair = false;               // exactly two elements
};

// Told each problem the checks find: the node that holds it (-1 for none),
// where its token may start, its JSON path, what is wrong, the id or name
// that was probably meant ("" for none) and whether it is an id that no
// object has.
using ReferenceProblem =
    std::function<void(int node, std::size_t token, std::string path, std::string message,
                       std::string suggestion, bool unknownId)>;

// ", the model has "City", "Sport"" for a message about an unknown
// configuration name.
std::string KnownConfigurations(const std::vector<std::string>& names);

class ModelReferences {
 public:
  // Configurations in the order of ModelState::configurationNames, each
  // with its position in the JSON list.
  void AddConfiguration(std::size_t token, long position) {
    configurations_.push_back({token, position});
  }
  // An `effectiveIn` entry read before the configurations.
  void AddEffectivity(int node, long position, std::string name, std::size_t token) {
    effectivity_.push_back({node, position, std::move(name), token});
  }
  // A link of `node` (at `stored` among its stored links, `position` in its
  // JSON `links`) from a node not read yet.
  void AddLink(int node, std::size_t stored, long position, std::string from, std::size_t token) {
    links_.push_back({node, stored, position, std::move(from), token});
  }
  // A new pair of `flows`, filled as it is read.
  int AddFlow() {
    flows_.emplace_back();
    return static_cast<int>(flows_.size()) - 1;
  }
  FlowDraft& Flow(int index) { return flows_[static_cast<size_t>(index)]; }

  // Checks every reference against the whole model and wires the links
  // that hold. `configurations` is null when the file's configuration list
  // was refused (its entries are then not checked again).
  void Check(ModelState& state, const NodePlaces& places,
             const std::unordered_set<std::string>* configurations,
             const ReferenceProblem& report) const;
  // Gives each flow's `to` system its `from` system; for a model without
  // problems only.
  void WireFlows(ModelState& state) const;

 private:
  struct Configuration {
    std::size_t token;
    long position;
  };
  struct Effectivity {
    int node;
    long position;
    std::string name;
    std::size_t token;
  };
  struct Link {
    int node;
    std::size_t stored;
    long position;
    std::string from;
    std::size_t token;
  };

  std::vector<Configuration> configurations_;
  std::vector<Effectivity> effectivity_;
  std::vector<Link> links_;
  std::vector<FlowDraft> flows_;
};

}  // namespace ppr_host
