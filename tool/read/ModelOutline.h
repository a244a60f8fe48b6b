// A plain outline of a loaded plant model, as the host's interfaces show it
// to the views: the occurrence tree of the selected configuration, each
// object's kind, cycle time, durations, driftable flag and links by family,
// the material flows, and the drift targets the library's selector picks.
// The model checks work on it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "PlantModel.h"

namespace pprsolve {

// A link as its holder stores it: `from` is the predecessor's node (the
// nodes keep the host's positions), FamilyName() the model file's family
// name.
using OutlineLink = ppr_host::ShownLink;

// The links of one node, a range of ModelOutline::links.
struct OutlineLinks {
  const OutlineLink* first = nullptr;
  const OutlineLink* last = nullptr;
  const OutlineLink* begin() const { return first; }
  const OutlineLink* end() const { return last; }
};

struct OutlineNode {
  std::string id;
  std::string name;
  bool system = false;
  bool hasCycleTime = false;
  double cycleTime = 0.0;
  double duration = 0.0;  // stored duration in the time set of the time type
  bool driftable = false;
  bool fixed = false;  // line balancing keeps it at its station
  // It and every object above it have rows: the solve views show it.
  bool inRows = true;
  int father = -1;
  std::vector<int> children;
  // Its links: ModelOutline::links[firstLink, firstLink + linkCount), in the
  // order of the family getters.
  int firstLink = 0;
  int linkCount = 0;
  // Indexes of the systems whose material flows lead into this system.
  std::vector<int> flowSources;
  // Positions (1-based, ascending) of the model's configurations this
  // object is built in: it and every object above it are effective there.
  std::vector<int> builtIn;
  // Leaf systems only: the drift targets the library chooses.
  std::vector<int> driftTargets;
  // The views time it as a station of its own (cycle windows, wrap,
  // drift): the library's leaf systems below the root list it. A system
  // counts as below another there only when it is a shown production
  // system of a system category.
  bool viewLeaf = false;

  bool IsLeafSystem(const std::vector<OutlineNode>& nodes) const;
};

struct ModelOutline {
  std::vector<OutlineNode> nodes;  // depth first from the root (index 0)
  // Every node's links together: one list for the whole model, not one
  // per node (a large plant has 600k).
  std::vector<OutlineLink> links;
  int configurationCount = 0;
  std::vector<std::string> configurationNames;  // in file order
  bool variantSelected = false;                 // `--config` chose one configuration
  bool hasSelectorRule = false;                 // the drifting-system selector is defined
  bool hasFlows = false;                        // the model has at least one material flow
  // The time type the durations were read for, whether some object has a
  // duration other than 0 in its time set, and whether some has one in the
  // plain set (`duration`).
  int timeType = 1;
  bool hasTimeSetDurations = false;
  bool hasPlainDurations = false;

  OutlineLinks LinksOf(int node) const;
  // `"Name" (id)`, or `"id"` when the object has no name of its own.
  std::string Describe(int node) const;
  // Appends Describe(node) to `text`.
  void AppendDescription(std::string& text, int node) const;
};

// Reads the model as the selected configuration shows it. `timeType`
// chooses the durations' time set (5 and 12: type 5; 7 and 14: type 7).
// Without `driftTargets` the selector is not asked and every node's
// driftTargets stays empty: on a large plant it walks every station's
// operations, for checks that only the product-flow view has.
ModelOutline ReadModelOutline(const ppr_host::PlantModel& model, int timeType,
                              bool driftTargets = true);

}  // namespace pprsolve
