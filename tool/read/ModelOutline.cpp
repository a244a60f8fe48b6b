#include "read/ModelOutline.h"

#include <unordered_map>

#include "HostRules.h"
#include "PlantModel.h"
#include "TEVIMPProcessCodes.h"
#include "TEVITimedActivity.h"
#include "TEVPPRTimeSystemOpeServices.h"
#include "ZORIPLMNavOccurrence.h"
#include "read/GanttView.h"
#include "read/IdentityIndex.h"

namespace pprsolve {

namespace {

// The stored duration in the time set of `timeType`, as StoredDuration
// reads it from the interfaces.
double DurationIn(const ppr_host::ShownObject& object, int timeType) {
  switch (SolvedTimeSet(timeType)) {
    case TimeSet::Type5:
      return object.durationType5;
    case TimeSet::Type7:
      return object.durationType7;
    case TimeSet::Plain:
      break;
  }
  return object.duration;
}

// The tree, kinds, times, links and flows come from the host's one-pass
// reading of what it shows, which answers as the occurrences' interfaces
// do: read call by call, the lists and references of 12 family getters per
// object cost several times the reading itself on a large plant. The drift
// targets still come from the library's selector.
class OutlineReader {
 public:
  OutlineReader(const ppr_host::PlantModel& model, int timeType, bool driftTargets)
      : model_(model), timeType_(timeType), driftTargets_(driftTargets) {}

  ModelOutline Read() {
    outline_.nodes.reserve(model_.ObjectIds().size());
    outline_.timeType = timeType_;
    ppr_host::ShownModel shown = ppr_host::ReadShownModel(
        model_, [this](const ppr_host::ShownObject& object) { ReadNode(object); });
    ReadFlows(shown);
    outline_.links = std::move(shown.links);
    ReadConfigurations(shown);
    ReadViewLeaves();
    if (driftTargets_) ReadDriftTargets();
    // The model's own rule, or one the program registered for the whole
    // process: the host asks them in that order.
    outline_.hasSelectorRule = !model_.DriftingSelector().empty() ||
                               ppr_host::HasComputationRule(ppr_host::kDriftingSelectorRuleId);
    return std::move(outline_);
  }

 private:
  // One node from the host's description of its object. The flows are
  // in the list the reading gives back at its end.
  void ReadNode(const ppr_host::ShownObject& object) {
    const int node = static_cast<int>(outline_.nodes.size());
    outline_.nodes.emplace_back();
    OutlineNode& made = outline_.nodes.back();
    made.id = object.id;
    made.name = object.name;
    made.father = object.father;
    made.system = IsSystemProcessType(object.processType);
    made.duration = DurationIn(object, timeType_);
    made.hasCycleTime = made.system && object.hasCycleTime;
    made.cycleTime = made.hasCycleTime ? object.cycleTime : 0.0;
    made.driftable = object.processType == kOperationType && object.driftable;
    made.fixed = object.fixed;
    made.inRows = object.hasRow &&
                  (made.father < 0 || outline_.nodes[static_cast<size_t>(made.father)].inRows);
    outline_.hasTimeSetDurations = outline_.hasTimeSetDurations || made.duration != 0.0;
    outline_.hasPlainDurations = outline_.hasPlainDurations || object.duration != 0.0;
    if (made.father >= 0) outline_.nodes[static_cast<size_t>(made.father)].children.push_back(node);
    made.firstLink = object.firstLink;
    made.linkCount = object.linkCount;
    if (object.flowSourceCount > 0) {
      flowsOf_.push_back({node, object.firstFlowSource, object.flowSourceCount});
    }
  }

  void ReadFlows(const ppr_host::ShownModel& shown) {
    for (const FlowRange& flows : flowsOf_) {
      const auto first = shown.flowSources.begin() + flows.first;
      outline_.nodes[static_cast<size_t>(flows.node)].flowSources.assign(first,
                                                                         first + flows.count);
      outline_.hasFlows = true;
    }
  }

  // The node of the object's id (a drift target may be a row or the
  // occurrence); -1 when none has it. A leaf system is answered from its
  // node, without asking the model for its id: the selector names those.
  // Ids are unique in a model, so that node is the only one of its id; the
  // table by id is made when a target first names something else.
  int IndexOf(const ZORBaseUnknown_var& anything) {
    const int leaf = leafIndex_.Find(anything.Identity());
    if (leaf >= 0) return leaf;
    if (nodeOfId_.empty()) {
      nodeOfId_.reserve(outline_.nodes.size());
      for (size_t node = 0; node < outline_.nodes.size(); ++node) {
        nodeOfId_.emplace(outline_.nodes[node].id, static_cast<int>(node));
      }
    }
    auto found = nodeOfId_.find(model_.IdOf(anything));
    return found == nodeOfId_.end() ? -1 : found->second;
  }

  // An object is built in a configuration when it and every object above
  // it are effective there; the root always is.
  void ReadConfigurations(const ppr_host::ShownModel& shown) {
    const int count = shown.configurationCount;
    outline_.configurationCount = count;
    outline_.configurationNames = model_.ConfigurationNames();
    outline_.variantSelected = !model_.SelectedConfiguration().empty();
    for (size_t node = 0; node < outline_.nodes.size(); ++node) {
      OutlineNode& made = outline_.nodes[node];
      for (int position = 1; position <= count; ++position) {
        if (made.father >= 0) {
          const std::vector<int>& above = outline_.nodes[static_cast<size_t>(made.father)].builtIn;
          bool fatherBuilt = false;
          for (int built : above) fatherBuilt = fatherBuilt || built == position;
          if (!fatherBuilt) continue;
          if (!shown.effective[node * static_cast<size_t>(count) +
                               static_cast<size_t>(position - 1)]) {
            continue;
          }
        }
        made.builtIn.push_back(position);
      }
    }
  }

  // The leaves are systems: their nodes are found among the systems' by
  // identity, without a table of every id of a large plant.
  void ReadViewLeaves() {
    ZORListValZORIPLMNavOccurrence_var leaves;
    TEVPPRTimeSystemOpeServices::GetSystemLeaf(ZORIPLMNavOccurrence_var(model_.Root()), leaves);
    if (leaves.Size() == 0) return;
    IdentityIndex systems;
    for (size_t node = 0; node < outline_.nodes.size(); ++node) {
      if (!outline_.nodes[node].system) continue;
      const ZORBaseUnknown_var system = model_.Object(outline_.nodes[node].id);
      if (system) systems.Insert(system.Identity(), static_cast<int>(node));
    }
    for (int position = 1; position <= leaves.Size(); ++position) {
      const int node = systems.Find(ZORBaseUnknown_var(leaves[position]).Identity());
      if (node >= 0) outline_.nodes[static_cast<size_t>(node)].viewLeaf = true;
    }
  }

  void ReadDriftTargets() {
    ZORListValZORIPLMNavOccurrence_var leaves;
    for (size_t node = 0; node < outline_.nodes.size(); ++node) {
      if (!outline_.nodes[node].IsLeafSystem(outline_.nodes)) continue;
      ZORIPLMNavOccurrence_var leaf(model_.Object(outline_.nodes[node].id));
      if (!leaf || !leafIndex_.Insert(leaf.Identity(), static_cast<int>(node))) continue;
      leaves.Append(leaf);
    }
    ZORHashObject table(200);
    // Ignore the service's result: a system whose targets it cannot find
    // is left out of the table, and what it did stock is read (and freed)
    // below either way.
    IgnoreResult(TEVPPRTimeSystemOpeServices::StockDriftingTargetSystem(leaves, table, 1));
    void* key = nullptr;
    void* value = nullptr;
    table.Begin();
    while (table.Next(key, value)) {
      auto* targets = static_cast<ZORListValZORIPLMNavOccurrence_var*>(value);
      const int system = leafIndex_.Find(static_cast<ZORBaseUnknown*>(key));
      if (system >= 0 && targets != nullptr) {
        for (int position = 1; position <= targets->Size(); ++position) {
          const int target = IndexOf(ZORBaseUnknown_var((*targets)[position]));
          if (target >= 0) {
            outline_.nodes[static_cast<size_t>(system)].driftTargets.push_back(target);
          }
        }
      }
      delete targets;
    }
    table.RemoveAll();
  }

  const ppr_host::PlantModel& model_;
  const int timeType_;
  const bool driftTargets_;
  ModelOutline outline_;
  // The nodes with material flows into them, and where their sources are
  // in the host's list.
  struct FlowRange {
    int node;
    int first;
    int count;
  };
  std::vector<FlowRange> flowsOf_;
  IdentityIndex leafIndex_;                        // leaf system's occurrence -> its node
  std::unordered_map<std::string, int> nodeOfId_;  // id -> node, made on first need
};

}  // namespace

bool OutlineNode::IsLeafSystem(const std::vector<OutlineNode>& nodes) const {
  if (!system) return false;
  for (int child : children) {
    if (nodes[static_cast<size_t>(child)].system) return false;
  }
  return true;
}

OutlineLinks ModelOutline::LinksOf(int node) const {
  const OutlineNode& holder = nodes[static_cast<size_t>(node)];
  const OutlineLink* first = links.data() + holder.firstLink;
  return {first, first + holder.linkCount};
}

std::string ModelOutline::Describe(int node) const {
  std::string text;
  AppendDescription(text, node);
  return text;
}

void ModelOutline::AppendDescription(std::string& text, int node) const {
  const OutlineNode& described = nodes[static_cast<size_t>(node)];
  text += '"';
  if (described.name.empty() || described.name == described.id) {
    text += described.id;
    text += '"';
    return;
  }
  text += described.name;
  text += "\" (";
  text += described.id;
  text += ')';
}

ModelOutline ReadModelOutline(const ppr_host::PlantModel& model, int timeType, bool driftTargets) {
  return OutlineReader(model, timeType, driftTargets).Read();
}

}  // namespace pprsolve
