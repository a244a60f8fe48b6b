#include "analysis/ModelCheck.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_set>

#include "TEVITimedActivity.h"
#include "analysis/StationWork.h"
#include "read/GanttView.h"
#include "read/LinkFamilies.h"
#include "read/ModelWarning.h"
#include "read/ViewMode.h"
#include "support/Text.h"

namespace pprsolve {

namespace {

bool Among(std::string_view family, std::initializer_list<const char*> families) {
  for (const char* listed : families) {
    if (family == listed) return true;
  }
  return false;
}

// The links the product-flow view follows to order a station's operations
// as one chain; `extended` adds the family it also reads when it looks for
// the chain's last operation.
bool IsChainFamily(std::string_view family, bool extended) {
  return Among(family, {"other", "otherA", "otherB", "linked", "linkedA", "linkedB", "extra"}) ||
         (extended && family == "extraB");
}

// The links between systems that the product-flow and system-zero views
// use to time the stations' cycle windows.
bool IsSystemLinkFamily(std::string_view family) {
  return Among(family, {"linked", "linkedA", "linkedB"});
}

// What a link of `family` makes its holder do towards `predecessor`, as the
// engine reads the families: "wait for the operation to end", ...
std::string FamilyEffect(std::string_view family, const std::string& predecessor) {
  if (Among(family, {"linked", "other", "extra", "extraB"})) {
    return "wait for " + predecessor + " to end";
  }
  if (Among(family, {"linkedA", "otherA", "otherValue"})) {
    return "wait for " + predecessor + " to end, and then the link's `value`";
  }
  if (Among(family, {"linkedB", "otherB"})) {
    return "start no earlier than the link's `value` after " + predecessor + " starts";
  }
  if (family == "start") return "start no earlier than " + predecessor + " starts";
  if (family == "end") return "end no earlier than " + predecessor + " ends (moved, not stretched)";
  return "start no earlier than one cycle time of the root after " + predecessor + " starts";
}

// Appends "A", "A and B", "A, B and C", ... for `nodes`.
void AppendNames(std::string& text, const ModelOutline& outline, const std::vector<int>& nodes) {
  for (size_t position = 0; position < nodes.size(); ++position) {
    if (position > 0) text += position + 1 == nodes.size() ? " and " : ", ";
    outline.AppendDescription(text, nodes[position]);
  }
}

std::string Names(const ModelOutline& outline, const std::vector<int>& nodes) {
  std::string text;
  AppendNames(text, outline, nodes);
  return text;
}

class Checker {
 public:
  Checker(const ModelOutline& outline, const std::string& view)
      : outline_(outline),
        nodes_(outline.nodes),
        view_(view),
        flowSource_(outline.nodes.size(), false) {
    system_.reserve(nodes_.size());
    for (const OutlineNode& node : nodes_) {
      system_.push_back(node.system);
      everyNodeInRows_ = everyNodeInRows_ && node.inRows;
      for (int source : node.flowSources) flowSource_[static_cast<size_t>(source)] = true;
    }
  }

  std::vector<ModelWarning> Run() {
    if (view_ == "configs" && outline_.configurationCount == 0) {
      Warn("no-configurations", 0,
           "the model has no `configurations`, so `configs` has no product variant to solve "
           "and shows nothing: list the variants' names in a top-level `configurations` and "
           "mark what only some of them build with `effectiveIn` (happy-path solves the whole "
           "model once)");
    }
    CheckTimeSet();
    for (size_t node = 0; node < nodes_.size(); ++node) {
      const int index = static_cast<int>(node);
      if (nodes_[node].IsLeafSystem(nodes_)) {
        CheckDrift(index);
        CheckCycleTime(index);
      }
      if (IsStation(nodes_[node])) CheckWorkContent(index);
      CheckFlowLinks(index);
      CheckLinks(index);
      CheckConfigurations(index);
    }
    return std::move(warnings_);
  }

 private:
  // Whether the warning concerns the view checked: every view, or one of
  // the modes `modes`.
  bool Concerns(std::initializer_list<ViewMode> modes) const {
    if (view_.empty()) return true;
    for (ViewMode mode : modes) {
      if (view_ == ModeName(mode)) return true;
    }
    return false;
  }
  // Whether the view checked is every view or a solve view of any mode.
  bool ConcernsAViewMode() const { return view_.empty() || ModeNamed(view_).has_value(); }

  void Warn(const char* code, int node, std::string message) {
    warnings_.push_back({code, nodes_[static_cast<size_t>(node)].id, std::move(message)});
  }

  const OutlineNode& Node(int node) const { return nodes_[static_cast<size_t>(node)]; }

  std::vector<int> DriftableChildren(int system) const {
    std::vector<int> driftable;
    for (int child : Node(system).children) {
      if (Node(child).driftable) driftable.push_back(child);
    }
    return driftable;
  }

  // Distinct predecessors of `node` by the chain families, in link order.
  std::vector<int> ChainLinks(int node, bool extended) const {
    std::vector<int> links;
    std::unordered_set<int> listed;
    for (const OutlineLink& link : outline_.LinksOf(node)) {
      if (IsChainFamily(link.FamilyName(), extended) && listed.insert(link.from).second) {
        links.push_back(link.from);
      }
    }
    return links;
  }

  // Everything `node` reaches backwards by the chain families.
  std::set<int> Reach(int node) const {
    std::set<int> reached;
    std::vector<int> pending = ChainLinks(node, false);
    while (!pending.empty()) {
      const int next = pending.back();
      pending.pop_back();
      if (!reached.insert(next).second) continue;
      for (int further : ChainLinks(next, false)) pending.push_back(further);
    }
    return reached;
  }

  // "link "B" (b) after "A" (a): add {"from": "a"} to its `links`": what
  // makes `later` follow `earlier`.
  std::string LinkAfter(int later, int earlier) const {
    return "link " + outline_.Describe(later) + " after " + outline_.Describe(earlier) +
           ": add {\"from\": \"" + Node(earlier).id + "\"} to its `links`";
  }

  // The configurations that build `node`, by position; every one when it
  // names none.
  std::set<int> BuiltIn(int node) const {
    std::set<int> built(Node(node).builtIn.begin(), Node(node).builtIn.end());
    if (built.empty()) {
      for (int position = 1; position <= outline_.configurationCount; ++position) {
        built.insert(position);
      }
    }
    return built;
  }

  // What lets a station whose chain has several ends (`ends`) drift: when
  // no two of them are built in one configuration, each variant alone is a
  // chain (`--config NAME`); else a link that puts one end after another.
  std::string ChainRemedy(const std::vector<int>& ends) const {
    if (!outline_.variantSelected && outline_.configurationCount > 0) {
      std::set<int> seen;
      bool apart = true;
      for (int end : ends) {
        for (int position : BuiltIn(end)) apart = apart && seen.insert(position).second;
      }
      if (apart) {
        std::string configurations;
        for (int position : seen) {
          const size_t index = static_cast<size_t>(position - 1);
          const std::string name = index < outline_.configurationNames.size()
                                       ? outline_.configurationNames[index]
                                       : "#" + std::to_string(position);
          configurations +=
              (configurations.empty() ? "" : " or ") + std::string("`--config ") + name + "`";
        }
        return "they belong to different configurations, so each variant drifts on its own: " +
               configurations;
      }
    }
    return "to drift, " + LinkAfter(ends[1], ends[0]);
  }

  // Why the children of `system` are not one linked chain that ends with a
  // driftable operation; "" when they are. Walks the chain back from the
  // operation no other one follows, as the product-flow view does: at each
  // step to the predecessor that itself reaches the other predecessors.
  std::string ChainProblem(int system) const {
    const std::vector<int>& children = Node(system).children;
    if (children.empty()) return "";
    // A child is followed when another child links from it.
    std::unordered_set<int> followed;
    for (int other : children) {
      for (int from : ChainLinks(other, true)) {
        if (from != other) followed.insert(from);
      }
    }
    const std::unordered_set<int> isChild(children.begin(), children.end());
    std::vector<int> last;
    for (int child : children) {
      if (!followed.count(child)) last.push_back(child);
    }
    if (last.size() != 1) {
      return "its operations are not one linked chain: " + Names(outline_, last) +
             (last.size() == 2 ? " both" : " all") +
             " end it, since no link orders them (a parallel operation switches drift off "
             "for the whole station); " +
             ChainRemedy(last);
    }
    std::vector<int> walk = {last.front()};
    std::set<int> walked = {last.front()};
    for (;;) {
      const std::vector<int> links = ChainLinks(walk.back(), false);
      int chosen = -1;
      if (links.size() == 1) chosen = links.front();
      for (size_t position = 0; links.size() > 1 && position < links.size(); ++position) {
        const std::set<int> reached = Reach(links[position]);
        bool covers = !reached.empty();
        for (int other : links) {
          covers = covers && (other == links[position] || reached.count(other));
        }
        if (covers) {
          chosen = links[position];
          break;
        }
      }
      const bool child = isChild.count(chosen) != 0;
      if (!child || !walked.insert(chosen).second) break;
      walk.push_back(chosen);
    }
    if (walk.size() != children.size()) {
      std::vector<int> off;
      for (int child : children) {
        if (!walked.count(child)) off.push_back(child);
      }
      return "its operations are not one linked chain: " + Names(outline_, off) +
             (off.size() == 1 ? " is" : " are") + " not on the chain that ends with " +
             outline_.Describe(walk.front()) +
             " (a parallel operation switches drift off for the whole station); to drift, " +
             LinkAfter(off.front(), walk.back()) + ", or before it";
    }
    if (!Node(walk.front()).driftable) {
      return "the last operation of its chain, " + outline_.Describe(walk.front()) +
             ", is not driftable (only the driftable operations that end the chain drift); "
             "to let it drift, give it \"driftable\": true";
    }
    return "";
  }

  // Why nothing can drift out of `system` in the product-flow view; empty
  // when its driftable operations can drift.
  std::vector<std::string> DriftProblems(int system) const {
    std::vector<std::string> reasons;
    const OutlineNode& station = Node(system);
    if (DriftableChildren(system).empty()) {
      reasons.push_back("it has no driftable operation");
      return reasons;
    }
    if (station.driftTargets.empty()) {
      if (!outline_.hasFlows) {
        reasons.push_back(
            "the model has no `flows`, so no station follows it (add `\"flows\": [[\"" +
            station.id + "\", \"NEXT-STATION\"]]` to the model)");
      } else if (!FlowLeaves(system)) {
        reasons.push_back(
            "no material flow (`flows`) leads out of it or out of a system above it (add [\"" +
            station.id + "\", \"NEXT-STATION\"] to `flows`)");
      } else if (!outline_.hasSelectorRule) {
        reasons.push_back(
            "the model has no `rules.driftingSystemSelector`, so no drift target is chosen (add "
            "`\"rules\": {\"driftingSystemSelector\": \"first\"}` to the model)");
      } else {
        reasons.push_back(
            "the drifting-system selector (`rules.driftingSystemSelector`) chose no target for "
            "it");
      }
    } else {
      std::vector<int> unlinked;
      for (int target : station.driftTargets) {
        if (!LinkedAfter(target, system)) unlinked.push_back(target);
      }
      if (unlinked.size() == station.driftTargets.size()) {
        reasons.push_back("no link puts its drift target " + Names(outline_, unlinked) +
                          " after it, so their cycle windows start together (" +
                          LinkAfter(unlinked.front(), system) + ")");
      }
    }
    const std::string chain = ChainProblem(system);
    if (!chain.empty()) reasons.push_back(chain);
    return reasons;
  }

  void CheckDrift(int system) {
    if (!Concerns({ViewMode::kProductFlow}) || DriftableChildren(system).empty()) return;
    const std::vector<std::string> reasons = DriftProblems(system);
    if (reasons.empty()) return;
    std::string message = "no operation can drift out of " + outline_.Describe(system) +
                          " in the product-flow view, which then shows the classic result for "
                          "it: ";
    for (size_t position = 0; position < reasons.size(); ++position) {
      message += (position > 0 ? "; " : "") + reasons[position];
    }
    Warn("no-drift", system, message);
  }

  // Whether some system's material flow comes from `system` or from a
  // system above it.
  bool FlowLeaves(int system) const {
    for (int climb = system; climb >= 0; climb = Node(climb).father) {
      if (FlowLeavesOnly(climb)) return true;
    }
    return false;
  }

  bool InFlow(int system) const {
    for (int climb = system; climb >= 0; climb = Node(climb).father) {
      if (!Node(climb).flowSources.empty() || FlowLeavesOnly(climb)) return true;
    }
    return false;
  }
  // Whether some system's material flow comes from `system` itself.
  bool FlowLeavesOnly(int system) const { return flowSource_[static_cast<size_t>(system)]; }

  void CheckCycleTime(int system) {
    if (Node(system).hasCycleTime || !InFlow(system)) return;
    if (!Concerns({ViewMode::kProductFlow, ViewMode::kSystemZero, ViewMode::kSystemZeroWrap}))
      return;
    Warn("no-cycle-time", system,
         outline_.Describe(system) +
             " takes part in a material flow but has no `cycleTime`: the product-flow and "
             "system-zero views give it a cycle window of length 0, so operations drifting into "
             "it pass on to the station after it, and the wrap view does not wrap its "
             "operations");
  }

  // The name of the configuration at `position` (1-based).
  std::string ConfigurationName(int position) const {
    const size_t index = static_cast<size_t>(position - 1);
    return index < outline_.configurationNames.size() ? outline_.configurationNames[index]
                                                      : "#" + std::to_string(position);
  }

  // " for "Estate"" for a station judged by one variant.
  std::string VariantNamed(int position) const {
    return position == kEveryConfiguration ? "" : " for \"" + ConfigurationName(position) + "\"";
  }

  // Without `--config` the views show the operations of every configuration
  // together, a mix that is never built: the station is judged by the
  // variant that loads it most, and the others' work is named beside it.
  std::string VariantWork(const JudgedStation& judged) const {
    if (judged.judgedBy == kEveryConfiguration) return "";  // none, or all the same
    std::string perVariant;
    for (size_t index = 0; index < judged.perConfiguration.size(); ++index) {
      perVariant += std::string(index == 0 ? "" : ", ") + "\"" +
                    ConfigurationName(static_cast<int>(index) + 1) + "\" " +
                    FormatShort(judged.perConfiguration[index]);
    }
    return " (each configuration builds: " + perVariant +
           "; the views show them mixed unless `--config NAME` shows one)";
  }

  // The systems right below `system`.
  std::vector<int> SystemsIn(int system) const {
    std::vector<int> systems;
    for (int child : Node(system).children) {
      if (Node(child).system) systems.push_back(child);
    }
    return systems;
  }

  void CheckWorkContent(int system) {
    const OutlineNode& station = Node(system);
    if (!ConcernsAViewMode()) return;
    // Judged as balance judges it: by the configuration that loads it most.
    const JudgedStation judged = JudgeStation(outline_, system);
    const StationWork& measured = judged.measured;
    if (!measured.Overloaded()) return;
    const double work = measured.workContent;
    std::string message = outline_.Describe(system) + ": work content " + FormatShort(work) +
                          VariantNamed(judged.judgedBy) + " is over the cycle time " +
                          FormatShort(station.cycleTime) + " by " + FormatShort(measured.overload);
    std::vector<std::string> consequences;
    const bool timed = station.viewLeaf;
    if (!timed) {
      // The views time the shown production systems that hold no other.
      const std::vector<int> inside = SystemsIn(system);
      consequences.push_back(
          (inside.empty() ? std::string("the views give it no cycle window")
                          : "it holds the system" + std::string(inside.size() == 1 ? " " : "s ") +
                                Names(outline_, inside) +
                                ", so the views give it no cycle window of its own") +
          " (they time only the shown production systems without such systems inside them), "
          "and every view shows the overrun as it is");
    } else if (Concerns({ViewMode::kProductFlow})) {
      const std::vector<std::string> problems = DriftProblems(system);
      std::string why = DriftableChildren(system).empty() ? "it has no driftable operation"
                                                          : "see the no-drift warning";
      consequences.push_back(
          problems.empty()
              ? "the product-flow view lets the driftable operations that end its chain drift "
                "into " +
                    Names(outline_, station.driftTargets)
              : "in the product-flow view nothing can drift out of it (" + why +
                    "), so what runs past its cycle window stays in it");
    }
    if (timed && Concerns({ViewMode::kSystemZeroWrap})) {
      consequences.push_back("the wrap view wraps what runs past the cycle over it");
    }
    if (timed && Concerns({ViewMode::kClassic, ViewMode::kSystemZero})) {
      consequences.push_back("the classic and system-zero views show the overrun as it is");
    }
    for (size_t position = 0; position < consequences.size(); ++position) {
      message += (position == 0 ? ": " : "; ") + consequences[position];
    }
    message += VariantWork(judged);
    Warn("over-cycle", system, message);
  }

  // A station that a material flow reaches starts its cycle window after
  // the flow's source only when a system link puts it there: the views
  // time the windows from the links between systems, not from the flows.
  void CheckFlowLinks(int system) {
    if (Node(system).flowSources.empty()) return;
    if (!Concerns({ViewMode::kProductFlow, ViewMode::kSystemZero, ViewMode::kSystemZeroWrap}))
      return;
    for (int source : Node(system).flowSources) {
      if (LinkedAfter(system, source)) continue;
      Warn("flow-without-link", system,
           "a material flow leads from " + outline_.Describe(source) + " into " +
               outline_.Describe(system) + ", but no link puts " + outline_.Describe(system) +
               " after it: the product-flow and system-zero views start both cycle windows "
               "together, so nothing drifts from one into the other (add {\"from\": \"" +
               Node(source).id + "\"} to the `links` of " + outline_.Describe(system) + ")");
    }
  }

  // Whether a chain of system links (through the systems above either end)
  // puts `system` after `source`.
  bool LinkedAfter(int system, int source) const {
    std::set<int> sourceAndAbove;
    for (int climb = source; climb >= 0; climb = Node(climb).father) sourceAndAbove.insert(climb);
    std::vector<int> pending;
    for (int climb = system; climb >= 0; climb = Node(climb).father) pending.push_back(climb);
    std::set<int> seen(pending.begin(), pending.end());
    while (!pending.empty()) {
      const int next = pending.back();
      pending.pop_back();
      for (const OutlineLink& link : outline_.LinksOf(next)) {
        if (!IsSystemLinkFamily(link.FamilyName()) || !Node(link.from).system) continue;
        if (sourceAndAbove.count(link.from)) return true;
        for (int climb = link.from; climb >= 0; climb = Node(climb).father) {
          if (seen.insert(climb).second) pending.push_back(climb);
        }
      }
    }
    return false;
  }

  // What the views do with a link between an operation and a system, by
  // its family.
  std::string OperationSystemLink(int node, const OutlineLink& link) const {
    const std::string_view family = link.FamilyName();
    // The kind as a planner writes it, and the family as the file does.
    LinkRelation relation = LinkRelation::FinishToStart;
    const std::string what =
        (FamilyLinkType(std::string(family), relation) ? LinkTypeName(relation) + " link, family "
                                                       : std::string("family ")) +
        "`" + std::string(family) + "`";
    const bool cycle = family == "cycle";
    if (!Node(node).system) {
      return "operation " + outline_.Describe(node) + " is linked from system " +
             outline_.Describe(link.from) + " (" + what +
             "): links join operations to operations and systems to systems; " +
             (cycle ? "the classic view" : "every view") + " makes the operation " +
             FamilyEffect(family, "the whole system") +
             " (link it to an operation of that system instead)";
    }
    std::string message = "system " + outline_.Describe(node) + " is linked from operation " +
                          outline_.Describe(link.from) + " (" + what +
                          "): links join operations to operations and systems to systems; the "
                          "classic view makes the whole system " +
                          FamilyEffect(family, "the operation");
    if (IsSystemLinkFamily(family)) {
      message +=
          ", the system-zero and product-flow views read a system's links of this family as "
          "links between systems and drop this one";
    } else if (!cycle) {
      message += ", and so do the system-zero and product-flow views";
    }
    return message;
  }

  void CheckLinks(int node) {
    const OutlineNode& holder = Node(node);
    for (const OutlineLink& link : outline_.LinksOf(node)) {
      if (system_[static_cast<size_t>(link.from)] != holder.system) {
        Warn("operation-system-link", node, OperationSystemLink(node, link));
      }
      CheckLinkInRows(node, link);
    }
    // A large plant has tens of thousands of cycle links: their texts are
    // made only for the warnings this view writes.
    const bool withoutCycleTime =
        (view_.empty() || view_ == ModeName(ViewMode::kClassic)) && !Node(0).hasCycleTime;
    const bool ignored = view_ != ModeName(ViewMode::kClassic);
    if (!withoutCycleTime && !ignored) return;
    cycleFrom_.clear();
    for (const OutlineLink& link : outline_.LinksOf(node)) {
      if (link.FamilyName() == "cycle") cycleFrom_.push_back(link.from);
    }
    if (cycleFrom_.empty()) return;
    // The words both warnings start with are made in a string kept for
    // every node.
    links_.clear();
    links_ += cycleFrom_.size() == 1 ? "the `cycle` link of " : "the `cycle` links of ";
    outline_.AppendDescription(links_, node);
    links_ += " from ";
    AppendNames(links_, outline_, cycleFrom_);
    const std::string& links = links_;
    const char* verb = cycleFrom_.size() == 1 ? " is" : " are";
    if (withoutCycleTime) {
      std::string message = links;
      message += ": the classic view gives cycle links the cycle time of the root ";
      message += rootDescription_;
      message +=
          ", which has no `cycleTime`, so it adds them with the value -1 and they hold "
          "nothing back";
      Warn("cycle-link-without-cycle-time", node, std::move(message));
    }
    if (ignored) {
      Warn("ignored-cycle-link", node,
           links + verb +
               (view_.empty()
                    ? " ignored by every view but the classic one (system-zero, "
                      "system-zero-wrap, product-flow, happy-path, configs)"
                    : " ignored by the " + view_ +
                          (view_ == "happy-path" || view_ == "configs" ? " solve" : " view")) +
               "; only the classic view turns cycle links into cycle-time constraints");
    }
  }

  // The solve views see the rows only: a link to or from an object shown in
  // no row (`"row": false` on it or above it) is dropped without a word.
  void CheckLinkInRows(int node, const OutlineLink& link) {
    if (everyNodeInRows_) return;  // spares reading each link's predecessor
    const OutlineNode& holder = Node(node);
    const OutlineNode& from = Node(link.from);
    if (holder.inRows == from.inRows) return;  // both shown, or neither
    if (!ConcernsAViewMode()) return;
    const int hidden = holder.inRows ? link.from : node;
    int rowless = hidden;
    while (Node(rowless).father >= 0 && !Node(Node(rowless).father).inRows) {
      rowless = Node(rowless).father;
    }
    Warn("dropped-link", node,
         "the link of " + outline_.Describe(node) + " from " + outline_.Describe(link.from) +
             " (`" + std::string(link.FamilyName()) +
             "`) is dropped by every solve view, since the views solve rows: " +
             outline_.Describe(hidden) +
             (rowless == hidden ? "" : " is inside " + outline_.Describe(rowless) + ", which") +
             " has `\"row\": false`, so it is shown in no row");
  }

  // A time type of another time set reads durations that the model may not
  // give at all.
  void CheckTimeSet() {
    const TimeSet set = SolvedTimeSet(outline_.timeType);
    if (set == TimeSet::Plain || outline_.hasTimeSetDurations || !outline_.hasPlainDurations) {
      return;
    }
    const char* key = set == TimeSet::Type5 ? "duration5" : "duration7";
    Warn("no-time-set-durations", 0,
         "time type " + std::to_string(outline_.timeType) + " reads the durations `" + key +
             "`, and no object of the model gives one, so every operation is timed at 0 (the "
             "model's durations are `duration`, which time type 1 reads)");
  }

  void CheckConfigurations(int node) {
    const OutlineNode& object = Node(node);
    if (outline_.configurationCount == 0 || object.father < 0 || !object.builtIn.empty()) return;
    if (Node(object.father).builtIn.empty()) return;  // its father already is reported
    Warn("no-configuration", node,
         outline_.Describe(node) +
             " is effective in no configuration (`effectiveIn`): `configs` shows it absent in "
             "every configuration and `--config` leaves it out of every variant");
  }

  const ModelOutline& outline_;
  const std::vector<OutlineNode>& nodes_;
  const std::string view_;
  // By node: some system's material flow comes from it.
  std::vector<bool> flowSource_;
  // By node: it is a system. The link checks read the kind of every link's
  // predecessor; this small table keeps those reads in cache, where the
  // nodes themselves spread over tens of megabytes on a large plant.
  std::vector<bool> system_;
  // No object is kept out of the rows (`"row": false`), as in most models.
  bool everyNodeInRows_ = true;
  std::vector<ModelWarning> warnings_;
  const std::string rootDescription_ = outline_.Describe(0);
  // The cycle links' predecessors of the node being checked, and the
  // words their warnings start with.
  std::vector<int> cycleFrom_;
  std::string links_;
};

}  // namespace

bool ChecksReadDriftTargets(const std::string& view) {
  return view.empty() || view == ModeName(ViewMode::kProductFlow);
}

std::vector<ModelWarning> CheckModel(const ModelOutline& outline, const std::string& view) {
  if (outline.nodes.empty()) return {};
  return Checker(outline, view).Run();
}

}  // namespace pprsolve
