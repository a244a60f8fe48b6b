/*
 * Reads a plant model once into a ModelOutline, a flat list of nodes that refer to each other by
 * index. OutlineReader first walks the tree and numbers every occurrence it accepts, then adds
 * links, material flows, configurations and drift targets in further passes over the same numbers.
 * Those passes need the finished walk, because a link can name an object that comes later in the
 * tree. The methods at the end answer questions from the outline alone, without going back to the
 * model.
 */
#include "ModelOutline.h"

#include <algorithm>
#include <unordered_map>

#include "GanttView.h"
#include "HostRules.h"
#include "IdentityIndex.h"
#include "PlantModel.h"
#include "TEVIMPObject.h"
#include "TEVIPLMLmOperationAttributeMgt.h"
#include "TEVIPPRCacheSystem.h"
#include "TEVITimedActivity.h"
#include "TEVITimedPrecedence.h"
#include "TEVPLMOccurenceFilterServices.h"
#include "TEVPPRGlobalCacheServices.h"
#include "TEVPPRTimeSystemOpeServices.h"
#include "ZORIPLMNavOccurrence.h"

namespace pprsolve {

namespace {

using Family = ZORListValZORBaseUnknown_var (*)(TEVITimedPrecedence&);

// Every link family of the model file with the getter that gives it.
const std::vector<std::pair<const char*, Family>>& Families() {
  // The lambdas capture nothing, so they convert to plain function pointers. Those whose getter
  // also returns values or kinds drop them, as the outline keeps only who is linked and by which
  // family.
  static const std::vector<std::pair<const char*, Family>> families = {
      {"linked", [](TEVITimedPrecedence& node) { return node.GetLinkedObjects(); }},
      {"linkedA",
       [](TEVITimedPrecedence& node) {
         ZORRawColldouble values;
         ZORRawCollint kinds;
         return node.GetLinkedObjectsWithValuesA(values, kinds);
       }},
      {"linkedB",
       [](TEVITimedPrecedence& node) {
         ZORRawColldouble values;
         ZORRawCollint kinds;
         return node.GetLinkedObjectsWithValuesB(values, kinds);
       }},
      {"other", [](TEVITimedPrecedence& node) { return node.GetOtherLinkedObjects(); }},
      {"otherValue",
       [](TEVITimedPrecedence& node) {
         ZORRawColldouble values;
         return node.GetOtherLinkedObjectsWithValue(values);
       }},
      {"otherA",
       [](TEVITimedPrecedence& node) {
         ZORRawColldouble values;
         ZORRawCollint kinds;
         return node.GetOtherLinkedObjectsWithValuesA(values, kinds);
       }},
      {"otherB",
       [](TEVITimedPrecedence& node) {
         ZORRawColldouble values;
         ZORRawCollint kinds;
         return node.GetOtherLinkedObjectsWithValuesB(values, kinds);
       }},
      {"start", [](TEVITimedPrecedence& node) { return node.GetStartLinkedObjects(); }},
      {"end", [](TEVITimedPrecedence& node) { return node.GetEndLinkedObjects(); }},
      {"cycle", [](TEVITimedPrecedence& node) { return node.GetCycleLinkedObjects(); }},
      {"extra", [](TEVITimedPrecedence& node) { return node.GetExtraLinkedObjects(); }},
      {"extraB", [](TEVITimedPrecedence& node) { return node.GetExtraLinkedObjectsB(); }},
  };
  return families;
}

// Serves a single read: Read moves the outline out at the end, so a second call on the same reader
// would start from leftover state.
class OutlineReader {
 public:
  OutlineReader(const ppr_host::PlantModel& model, int timeType)
      : model_(model), timeType_(timeType) {}

  ModelOutline Read() {
    // The count only sizes the containers in advance; the walk works with any number of nodes.
    const size_t objects = model_.ObjectIds().size();
    outline_.nodes.reserve(objects);
    occurrences_.reserve(objects);
    index_.Reserve(objects);
    Visit(ZORIPLMNavOccurrence_var(model_.Root()), -1);
    for (size_t node = 0; node < occurrences_.size(); ++node) ReadLinksAndFlows(node);
    ReadConfigurations();
    ReadDriftTargets();
    // The model's own rule, or one the program registered for the whole
    // process: the host asks them in that order.
    outline_.hasSelectorRule = !model_.DriftingSelector().empty() ||
                               ppr_host::HasComputationRule(ppr_host::kDriftingSelectorRuleId);
    return std::move(outline_);
  }

 private:
  // Numbers the nodes in preorder, so a father always has a smaller number than its children;
  // ReadConfigurations depends on that.
  void Visit(const ZORIPLMNavOccurrence_var& occurrence, int father) {
    const int node = static_cast<int>(outline_.nodes.size());
    // A null occurrence, or one the index refuses, gets no node, and its children are not visited
    // from here.
    if (!occurrence || !index_.Insert(occurrence.Identity(), node)) return;
    // Both lists grow together, so that occurrences_[n] and outline_.nodes[n] describe the same
    // object.
    occurrences_.push_back(occurrence);
    outline_.nodes.emplace_back();
    // This reference is good only until the recursion at the end, which appends nodes and may move
    // the whole list.
    OutlineNode& made = outline_.nodes.back();
    made.id = model_.IdOf(occurrence);
    made.father = father;
    TEVIMPObject_var process(occurrence);
    // Stays 0 when the object has no process interface, which makes it neither a system nor
    // driftable.
    int processType = 0;
    if (process) process->GetProcessType(processType);
    made.system = processType == 2 || processType == 3;
    TEVITimedActivity_var activity(occurrence);
    if (activity) {
      made.name = activity->GetName().str();
      made.duration = StoredDuration(occurrence, timeType_);
    }
    double cycleTime = 0.0;
    // The cycle time is asked for only on systems. A failed call leaves hasCycleTime false, which
    // tells a missing time from a stored 0.0.
    made.hasCycleTime = made.system && SUCCEEDED(TEVPPRGlobalCacheServices::RetrieveCycleTimeSystem(
                                           occurrence, cycleTime));
    made.cycleTime = made.hasCycleTime ? cycleTime : 0.0;
    TEVIPLMLmOperationAttributeMgt_var attributes(occurrence);
    unsigned char driftable = 0;
    if (attributes && processType == 4) attributes->GetDriftable(driftable);
    made.driftable = driftable != 0;
    if (father >= 0) outline_.nodes[static_cast<size_t>(father)].children.push_back(node);

    ZORListPtrZORIPLMNavOccurrence children;
    if (FAILED(occurrence->ListChildren(children))) return;
    std::vector<ZORIPLMNavOccurrence_var> held;
    for (ZORIPLMNavOccurrence* child : children) {
      // Each child is put into a handle before its raw pointer is released, and the recursion uses
      // only the handles.
      held.emplace_back(child);
      child->Release();
    }
    for (const ZORIPLMNavOccurrence_var& child : held) Visit(child, node);
  }

  // The node of the object's id (a link may name a row or the occurrence);
  // -1 when none has it. An occurrence of the tree is answered from its
  // node, without asking the model for its id: most links name one. Ids
  // are unique in a model, so that node is the only one of its id; the
  // table by id is made when a link first names something else.
  int IndexOf(const ZORBaseUnknown_var& anything) {
    const int visited = index_.Find(anything.Identity());
    if (visited >= 0) return visited;
    // Filled once, from the nodes known at that moment, so IndexOf must not be called before the
    // walk is complete. If two nodes had the same id, the first would win.
    if (nodeOfId_.empty()) {
      nodeOfId_.reserve(outline_.nodes.size());
      for (size_t node = 0; node < outline_.nodes.size(); ++node) {
        nodeOfId_.emplace(outline_.nodes[node].id, static_cast<int>(node));
      }
    }
    auto found = nodeOfId_.find(model_.IdOf(anything));
    return found == nodeOfId_.end() ? -1 : found->second;
  }

  void ReadLinksAndFlows(size_t node) {
    OutlineNode& made = outline_.nodes[node];
    TEVITimedPrecedence_var precedence(occurrences_[node]);
    if (precedence) {
      // Gathered in one reused list, so that each node's links take one
      // allocation of their exact size.
      links_.clear();
      for (const auto& family : Families()) {
        ZORListValZORBaseUnknown_var linked = family.second(*precedence);
        for (int position = 1; position <= linked.Size(); ++position) {
          const int from = IndexOf(linked[position]);
          // Links to objects outside the tree are dropped.
          if (from >= 0) links_.push_back({from, family.first});
        }
      }
      made.links.assign(links_.begin(), links_.end());
    }
    TEVIPPRCacheSystem_var cache(occurrences_[node]);
    // Flows come last because this return skips them for an object without the cache interface.
    if (!cache) return;
    ZORListValTEVIPPRCacheObject_var sources;
    cache->GetMaterialFlowCacheObjects(sources);
    for (int position = 1; position <= sources.Size(); ++position) {
      const int from = IndexOf(ZORBaseUnknown_var(sources[position]));
      if (from < 0) continue;
      // Sources are kept in the order given and repeats are not removed.
      made.flowSources.push_back(from);
      outline_.hasFlows = true;
    }
  }

  // An object is built in a configuration when it and every object above
  // it are effective there; the root always is.
  void ReadConfigurations() {
    // Fills builtIn with positions that count from 1, in ascending order. Going through the nodes
    // by number means the father's list is complete before a child looks at it. If the father has
    // 1 and 3 and the node itself is effective only in 3, the node gets 3, and position 2 is never
    // asked about.
    ZORListValZORBaseUnknown_var configurations = model_.Configurations();
    outline_.configurationCount = configurations.Size();
    outline_.configurationNames = model_.ConfigurationNames();
    outline_.variantSelected = !model_.SelectedConfiguration().empty();
    for (size_t node = 0; node < occurrences_.size(); ++node) {
      OutlineNode& made = outline_.nodes[node];
      for (int position = 1; position <= configurations.Size(); ++position) {
        if (made.father >= 0) {
          const std::vector<int>& above = outline_.nodes[static_cast<size_t>(made.father)].builtIn;
          bool fatherBuilt = false;
          for (int built : above) fatherBuilt = fatherBuilt || built == position;
          if (!fatherBuilt) continue;
          ZORListValZORIPLMNavOccurrence_var one;
          one.Append(occurrences_[node]);
          ZORListValZORBoolean effective;
          // A failed call, or an answer that is not exactly one value, counts as not effective.
          if (FAILED(TEVPLMOccurenceFilterServices::IsConfigurationEffectiveOn(
                  one, configurations[position], effective)) ||
              effective.Size() != 1 || !effective[1]) {
            continue;
          }
        }
        made.builtIn.push_back(position);
      }
    }
  }

  // Only systems without a system directly below them are passed on. The answer maps each system
  // to a list of targets, which is translated into node numbers; systems and targets without a
  // node are left out.
  void ReadDriftTargets() {
    ZORListValZORIPLMNavOccurrence_var leaves;
    for (size_t node = 0; node < occurrences_.size(); ++node) {
      if (outline_.nodes[node].IsLeafSystem(outline_.nodes)) leaves.Append(occurrences_[node]);
    }
    ZORHashObject table(200);
    TEVPPRTimeSystemOpeServices::StockDriftingTargetSystem(leaves, table, 1);
    void* key = nullptr;
    void* value = nullptr;
    table.Begin();
    while (table.Next(key, value)) {
      auto* targets = static_cast<ZORListValZORIPLMNavOccurrence_var*>(value);
      const int system = index_.Find(static_cast<ZORBaseUnknown*>(key));
      if (system >= 0 && targets != nullptr) {
        for (int position = 1; position <= targets->Size(); ++position) {
          const int target = IndexOf(ZORBaseUnknown_var((*targets)[position]));
          if (target >= 0) {
            outline_.nodes[static_cast<size_t>(system)].driftTargets.push_back(target);
          }
        }
      }
      // The lists are freed here, including those of systems that were not found; a null entry
      // does no harm. RemoveAll then empties the table, which still holds the old pointers.
      delete targets;
    }
    table.RemoveAll();
  }

  const ppr_host::PlantModel& model_;
  const int timeType_;
  ModelOutline outline_;
  // Keeps the model objects at hand for the later passes, numbered like outline_.nodes.
  std::vector<ZORIPLMNavOccurrence_var> occurrences_;
  std::vector<OutlineLink> links_;                 // the links of the node being read
  IdentityIndex index_;                            // occurrence -> its node
  std::unordered_map<std::string, int> nodeOfId_;  // id -> node, made on first need
};

}  // namespace

// Looks at direct children only, so a system further down, below a child that is not one, does not
// count. The argument must be the list that the child numbers refer to.
bool OutlineNode::IsLeafSystem(const std::vector<OutlineNode>& nodes) const {
  if (!system) return false;
  for (int child : children) {
    if (nodes[static_cast<size_t>(child)].system) return false;
  }
  return true;
}

// For messages: name Weld with id op7 gives "Weld" (op7), while a missing name, or one equal to
// the id, gives just "op7". The node number is not checked.
std::string ModelOutline::Describe(int node) const {
  const OutlineNode& described = nodes[static_cast<size_t>(node)];
  if (described.name.empty() || described.name == described.id) return "\"" + described.id + "\"";
  return "\"" + described.name + "\" (" + described.id + ")";
}

// Adds up the durations of the childless nodes below. A node with children contributes nothing of
// its own: with children of 3.0 and 4.5 the result is 7.5, whatever duration the node itself has.
// A system without children counts as 0.
double ModelOutline::WorkContent(int node) const {
  const OutlineNode& measured = nodes[static_cast<size_t>(node)];
  if (measured.children.empty()) return measured.system ? 0.0 : measured.duration;
  double sum = 0.0;
  for (int child : measured.children) sum += WorkContent(child);
  return sum;
}

// The same sum for one configuration, with position counted from 1 as in builtIn. Stopping at a
// node that is not built there loses nothing, because its descendants cannot be built there
// either. In a model without configurations the result is 0 for every position.
double ModelOutline::WorkContentIn(int node, int position) const {
  const OutlineNode& measured = nodes[static_cast<size_t>(node)];
  if (std::find(measured.builtIn.begin(), measured.builtIn.end(), position) ==
      measured.builtIn.end()) {
    return 0.0;
  }
  if (measured.children.empty()) return measured.system ? 0.0 : measured.duration;
  double sum = 0.0;
  for (int child : measured.children) sum += WorkContentIn(child, position);
  return sum;
}

ModelOutline ReadModelOutline(const ppr_host::PlantModel& model, int timeType) {
  return OutlineReader(model, timeType).Read();
}

}  // namespace pprsolve
