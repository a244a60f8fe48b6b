/*
 * Records what the engine reports about each solved start, puts it on the displayed rows, and
 * words it as chains of reasons. The recorder registers an observer whose records are replaced at
 * each solve and keyed by object identity, so rows must be explained after the solve, while
 * recorder and model still live. Rows whose times no longer match the solved ones stay marked as
 * moved by the view, and a second pass then marks the rows that such a row drives. The chains work
 * on a finished report alone, without engine or model: each step follows the driver's id to the
 * next solved object until none is left or one comes again.
 */
#include "analysis/SolveExplanation.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "PlantModel.h"
#include "TEVIMPObject.h"
#include "TEVIPLMLmOperationAttributeMgt.h"
#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVSolveObserver.h"
#include "ZORIPLMNavOccurrence.h"
#include "read/GanttRows.h"
#include "read/LinkFamilies.h"
#include "read/SolveReport.h"
#include "support/Text.h"

namespace pprsolve {

namespace {

// Used in two ways: scaled by the values' size in Same, and as it stands as the largest slack that
// still counts as critical.
constexpr double kTolerance = 1e-9;

// The tolerance is absolute for values up to 1 and relative above: two times near 5000 may differ
// by 5e-6, two near 0.5 only by 1e-9. Without the floor of 1, a time of 0 would equal nothing but
// exactly 0.
bool Same(double a, double b) {
  return std::fabs(a - b) <= kTolerance * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

// The planning object behind a row, or the object itself.
ZORBaseUnknown_var ObjectOf(const ZORBaseUnknown_var& activity) {
  // The conversion gives a null handle for anything that is not a row proxy, and the handle passed
  // in is then taken as the object itself.
  TEVIPPRPlanningGanttProxy_var row(activity);
  if (row) return row->GetProxiedObject();
  return activity;
}

// False also when the object has no operation attributes or the read fails, so Describe then falls
// through to the plainer kinds.
bool IsDriftable(const ZORBaseUnknown_var& activity) {
  TEVIPLMLmOperationAttributeMgt_var attributes(ObjectOf(activity));
  unsigned char driftable = 0;
  return attributes && SUCCEEDED(attributes->GetDriftable(driftable)) && driftable != 0;
}

LinkRelation RelationOf(TEVConstraintEdge edge) {
  switch (edge) {
    case TEVConstraintEdge::StartToStart:
      return LinkRelation::StartToStart;
    case TEVConstraintEdge::EndTogether:
      return LinkRelation::EndTogether;
    // Leaves the switch for the return below, which also serves any value outside the three. With
    // no default label, a compiler can still warn when an enumerator is added and not handled
    // here.
    case TEVConstraintEdge::FinishToStart:
      break;
  }
  return LinkRelation::FinishToStart;
}

// What one activity of the solve was held by, in the model's words.
struct Recorded {
  double start = 0.0;
  double end = 0.0;
  // Less the start, this gives the slack: how much later the activity could have started.
  double latestStart = 0.0;
  DrivenBy drivenBy;
};

// The display name of a row's or an object's planning object; its id when
// it has none.
std::string NameOf(const ppr_host::PlantModel& model, const ZORBaseUnknown_var& activity) {
  TEVITimedActivity_var named(ObjectOf(activity));
  std::string name = named ? named->GetName().str() : "";
  return name.empty() ? model.IdOf(activity) : name;
}

// Names what an explained start was set by: the stored link's family, or
// which of the views' constraints an added one is.
DrivenBy Describe(const ppr_host::PlantModel& model, const TEVActivityExplanation& entry) {
  // Which fields are filled depends on the kind. Time-zero and interval-start name no driver,
  // which is what ends a chain; parent-start names one but has no relation, link type or lag.
  DrivenBy driven;
  const ZORBaseUnknown_var from(entry.from);
  switch (entry.cause) {
    case TEVStartCause::TimeZero:
      driven.kind = "time-zero";
      return driven;
    case TEVStartCause::Offset:
      driven.kind = "interval-start";
      return driven;
    case TEVStartCause::ParentStart:
      driven.kind = "parent-start";
      driven.from = model.IdOf(from);
      driven.fromName = NameOf(model, from);
      return driven;
    case TEVStartCause::Constraint:
      break;
  }
  driven.from = model.IdOf(from);
  driven.fromName = NameOf(model, from);
  driven.relation = RelationName(RelationOf(entry.edge));
  driven.linkType = LinkTypeName(RelationOf(entry.edge));
  driven.hasLag = true;
  driven.lag = entry.lag;
  const ZORBaseUnknown_var activity(entry.activity);
  ZORBaseUnknown* fromIdentity = from.Identity();
  // The tests go from the specific to the general, and their order decides the kind: a stored link
  // first, then a cycle time, then drifting, and what is left is told apart by its lag. A stored
  // link therefore stays a link even when its predecessor is driftable.
  if (entry.stored) {
    driven.kind = "link";
    const double lag = entry.lag;
    // The lag takes part in the search, so that a stored link of the same relation with another
    // lag does not lend its family's name. Without a match the kind is still a link, only with no
    // family.
    const char* family = FindStoredFamily(activity, RelationOf(entry.edge), fromIdentity,
                                          [lag](double linkLag) { return Same(linkLag, lag); });
    if (family != nullptr) driven.family = family;
    return driven;
  }
  // An added start-to-start edge counts as a cycle time only when the activity also stores a cycle
  // link from the same object. The lag is not compared here: the predicate accepts any.
  if (entry.edge == TEVConstraintEdge::StartToStart &&
      FindStoredFamily(activity, LinkRelation::Cycle, fromIdentity, [](double) { return true; }) !=
          nullptr) {
    driven.kind = "cycle-time";
    driven.family = "cycle";
    // Replaces the link type set above, while the relation keeps its start-to-start name.
    driven.linkType = LinkTypeName(LinkRelation::Cycle);
    return driven;
  }
  // It is the predecessor that must be driftable, not the activity held by it.
  if (entry.edge == TEVConstraintEdge::FinishToStart && IsDriftable(from)) {
    driven.kind = "drifting";
    return driven;
  }
  // A finish-to-start edge with lag 0 is plain sequencing; the same edge with lag 2, or an edge of
  // another relation, is a constraint. The comparison with 0 is exact, without Same's tolerance.
  driven.kind = entry.edge == TEVConstraintEdge::FinishToStart && entry.lag == 0.0 ? "sequencing"
                                                                                   : "constraint";
  return driven;
}

}  // namespace

// Holds the records of one solve at a time. Its members are public because the recorder reads them
// directly when it explains rows.
class ExplanationRecorder::Observer : public TEVSolveObserver {
 public:
  explicit Observer(const ppr_host::PlantModel& model) : model_(model) {}

  // Clearing first makes the latest solve replace the one before it, so the rows must be explained
  // before another solve is run under the same recorder.
  void OnSolved(const TEVSolveExplanation& explanation) override {
    recorded_.clear();
    order_.clear();
    recorded_.reserve(explanation.activities.size());
    order_.reserve(explanation.activities.size());
    for (const TEVActivityExplanation& entry : explanation.activities) {
      // Activities the engine made die with their solver; their addresses
      // may be reused, so they are not kept.
      if (entry.engineMade || entry.activity == nullptr) continue;
      // The key has to be the same pointer that Identity() gives for a row's handle, since
      // OwnRowIdentity's result is looked up in this map.
      ZORBaseUnknown* identity = entry.activity->GetImpl(0);
      Recorded record;
      record.start = entry.start;
      record.end = entry.end;
      record.latestStart = entry.latestStart;
      record.drivenBy = Describe(model_, entry);
      // When an identity comes twice, the first record stays and the order gets no second entry.
      // Each identity in the order thus has exactly one record, which ExplainRows relies on when
      // it calls at().
      if (recorded_.emplace(identity, std::move(record)).second) {
        order_.push_back({identity, model_.IdOf(ZORBaseUnknown_var(entry.activity))});
      }
    }
  }

  const ppr_host::PlantModel& model_;
  // The keys are bare pointers that hold no reference, so they can be used only while the model
  // keeps its objects.
  std::unordered_map<ZORBaseUnknown*, Recorded> recorded_;
  std::vector<std::pair<ZORBaseUnknown*, std::string>> order_;  // solve order, with object ids
};

ExplanationRecorder::ExplanationRecorder(const ppr_host::PlantModel& model)
    : observer_(new Observer(model)) {
  TEVSetSolveObserver(observer_.get());
}

// The registration is cleared before observer_ is destroyed with the members, so the engine is not
// left with a pointer to freed memory. Whatever observer was registered earlier is not put back.
ExplanationRecorder::~ExplanationRecorder() { TEVSetSolveObserver(nullptr); }

namespace {

// The identity of the own row of `row`'s object for `proxyType`: the shown
// host row itself when it is one (no segment, of that proxy type), which
// spares looking its object up by id for each of a plant's many rows.
ZORBaseUnknown* OwnRowIdentity(const ppr_host::PlantModel& model, const GanttRow& row,
                               const ShownRow* shown, int proxyType) {
  // The shortcut needs the same proxy type, because an object has a different row, and so a
  // different identity, for each type. In any other case the model is asked for the row.
  if (shown != nullptr && !row.object.empty() && shown->proxyType == proxyType) {
    return shown->identity;
  }
  // The host keeps its rows while the model lives: the identity outlives
  // the handle.
  return model.Row(row.object, proxyType).Identity();
}

}  // namespace

// A row's driver whose own row the view moved shows other times than the
// solved one that held the row: say so on the row (DrivenBy::fromMoved).
// Nothing to do in a view that moved no row.
void ExplanationRecorder::NoteMovedDrivers(int proxyType, std::vector<GanttRow>& rows,
                                           const std::vector<ShownRow>& shownRows) const {
  // Reads the kinds that ExplainRows has set, so they must be final for all rows before this
  // method runs. Segments carry the same kind but are left out, as only own rows are compared.
  const auto moved = [](const GanttRow& row) {
    return !row.segment && row.drivenBy.kind == "moved-by-view";
  };
  if (std::none_of(rows.begin(), rows.end(), moved)) return;
  const ppr_host::PlantModel& model = observer_->model_;
  std::unordered_map<std::string, size_t> movedRows;
  for (size_t index = 0; index < rows.size(); ++index) {
    // Should an object have several moved own rows, emplace keeps the first of them.
    if (moved(rows[index])) movedRows.emplace(rows[index].object, index);
  }
  for (GanttRow& row : rows) {
    DrivenBy& driven = row.drivenBy;
    if (row.segment || driven.from.empty() || driven.kind == "moved-by-view") continue;
    const auto found = movedRows.find(driven.from);
    if (found == movedRows.end()) continue;
    const GanttRow& from = rows[found->second];
    // A list of shown rows shorter than the rows is accepted: the null pointer makes
    // OwnRowIdentity look the row up in the model instead.
    const ShownRow* shown = found->second < shownRows.size() ? &shownRows[found->second] : nullptr;
    const auto record = observer_->recorded_.find(OwnRowIdentity(model, from, shown, proxyType));
    // A moved row that the solve did not time has no solved time to compare with, so the driven
    // row gets no note.
    if (record == observer_->recorded_.end()) continue;
    // Only the point that held the row matters. For a driver that counts by its end, solved to end
    // at 10 and shown ending at 14, the row gets the point "end" with 10 and 14. If only the
    // driver's start was moved, Same holds below and nothing is noted.
    const bool atStart = DrivenByStartOf(driven);
    const double solvedTime = atStart ? record->second.start : record->second.end;
    const double shownTime = atStart ? from.start : from.end;
    if (Same(solvedTime, shownTime)) continue;
    driven.fromMoved = true;
    driven.fromPoint = atStart ? "start" : "end";
    driven.fromSolvedTime = solvedTime;
    driven.fromShownTime = shownTime;
  }
}

void ExplanationRecorder::ExplainRows(int proxyType, std::vector<GanttRow>& rows,
                                      const std::vector<ShownRow>& shownRows,
                                      std::vector<SolvedObject>& solved) const {
  const ppr_host::PlantModel& model = observer_->model_;
  const auto& recorded = observer_->recorded_;
  for (size_t index = 0; index < rows.size(); ++index) {
    GanttRow& row = rows[index];
    // The values for an unexplained row are set first, so that each `continue` below leaves the
    // row as moved by the view. A slack of -1 stands for unknown, as a real slack is cut off at 0.
    row.slack = -1.0;
    row.critical = false;
    row.drivenBy = DrivenBy();
    row.drivenBy.kind = "moved-by-view";
    if (row.segment) continue;
    const ShownRow* shown = index < shownRows.size() ? &shownRows[index] : nullptr;
    auto found = recorded.find(OwnRowIdentity(model, row, shown, proxyType));
    if (found == recorded.end()) continue;
    const Recorded& record = found->second;
    // A row the post-treatment re-timed no longer shows the solve's times.
    if (!Same(record.start, row.start) || !Same(record.end, row.end)) continue;
    row.drivenBy = record.drivenBy;
    // A start of 4 with a latest start of 6.5 gives a slack of 2.5. A latest start slightly below
    // the start, as rounding can give, becomes 0 and makes the row critical, where a negative
    // value could be taken for unknown.
    row.slack = std::max(0.0, record.latestStart - record.start);
    row.critical = row.slack <= kTolerance;
  }
  // Has to come after the loop: a row's driver may stand further down the list, and its kind is
  // known only once all rows are done.
  NoteMovedDrivers(proxyType, rows, shownRows);
  solved.clear();
  solved.reserve(observer_->order_.size());
  for (const auto& [identity, id] : observer_->order_) {
    // An activity without an id cannot be named in a chain or looked up, so it is not listed.
    if (id.empty()) continue;
    const Recorded& record = recorded.at(identity);
    SolvedObject object;
    object.id = id;
    // A recorded activity with an id is a host row, object or path item of
    // this model, alive while it lives; the object behind it is the one
    // with that id.
    const ZORBaseUnknown_var occurrence = ObjectOf(ZORBaseUnknown_var(identity));
    TEVITimedActivity_var named(occurrence);
    object.name = named ? named->GetName().str() : "";
    if (object.name.empty()) object.name = id;
    // The nearest system above it.
    ZORIPLMNavOccurrence_var up(occurrence);
    // The depth limit ends the walk even if the fathers should form a ring. When no system is
    // found, the system's name stays empty and the chain's text leaves it out.
    for (int depth = 0; up && depth < 10000; ++depth) {
      ZORIPLMNavOccurrence* father = nullptr;
      if (FAILED(up->GetFather(father)) || father == nullptr) break;
      ZORIPLMNavOccurrence_var held(father);
      // The order matters: the handle must hold the father before the raw reference is given up.
      father->Release();
      if (IsSystemObject(held)) {
        TEVITimedActivity_var system(held);
        object.system = system ? system->GetName().str() : "";
        if (object.system.empty()) object.system = model.IdOf(held);
        break;
      }
      up = held;
    }
    // These are the solve's own times, also for an object whose row the view moved. The chains
    // need both, and take the shown times from the rows.
    object.start = record.start;
    object.end = record.end;
    object.drivenBy = record.drivenBy;
    object.slack = std::max(0.0, record.latestStart - record.start);
    solved.push_back(std::move(object));
  }
}

void ReadRowDependencies(const ppr_host::PlantModel& model, int proxyType,
                         std::vector<GanttRow>& rows) {
  for (GanttRow& row : rows) {
    // Cleared before the segment test, so a segment ends up with no dependencies, whatever it held
    // before.
    row.dependencies.clear();
    if (row.segment) continue;
    for (const StoredLink& link : ReadStoredLinks(model.Row(row.object, proxyType))) {
      RowDependency dependency;
      dependency.from = model.IdOf(link.from);
      dependency.family = link.family;
      dependency.relation = RelationName(link.relation);
      dependency.linkType = LinkTypeName(link.relation);
      dependency.lag = link.lag;
      // A link whose predecessor has no id is dropped, since an arrow could not find the row it
      // comes from.
      if (!dependency.from.empty()) row.dependencies.push_back(dependency);
    }
  }
}

namespace {

std::string Quote(const std::string& name) { return "'" + name + "'"; }

// " (FS +1, family linkedA)": the link's kind and lag as a planner writes
// them, and the model file's family that holds it.
std::string LinkWords(const DrivenBy& driven) {
  std::string words = driven.linkType;
  // A lag of 0 is left out. A positive lag gets its plus sign here, while a negative one brings
  // its own minus: FS with lag -2 reads " (FS -2)".
  if (driven.hasLag && driven.lag != 0.0) {
    words += std::string(driven.lag > 0.0 ? " +" : " ") + FormatShort(driven.lag);
  }
  if (!driven.family.empty()) words += (words.empty() ? "family " : ", family ") + driven.family;
  return words.empty() ? "" : " (" + words + ")";
}

}  // namespace

// The lookups hold pointers into the report's own vectors, so the report must not only outlive
// this object but also keep its `solved` and `rows` unchanged. Where an id comes twice, the first
// entry is kept.
WhyChains::WhyChains(const SolveReport& report) : report_(report) {
  for (const SolvedObject& entry : report.solved) solved_.emplace(entry.id, &entry);
  for (const GanttRow& row : report.rows) {
    if (!row.segment) {
      shownById_.emplace(row.object, &row);
      continue;
    }
    // The last segment of a drifted operation: its tail, or the whole of it
    // shown under another system.
    if (row.segmentKind != 3 && row.segmentKind != 0) continue;
    // Of several such segments the one that ends last wins: with ends at 8 and 12, the segment
    // ending at 12 is kept. On equal ends the earlier row stays.
    auto tail = tails_.emplace(row.object, &row);
    if (!tail.second && row.end > tail.first->second->end) tail.first->second = &row;
  }
}

const SolvedObject* WhyChains::Solved(const std::string& id) const {
  auto entry = solved_.find(id);
  return entry != solved_.end() ? entry->second : nullptr;
}

// Null both for an object without an own row and for one whose row still shows its solved times,
// so callers can take a result as proof of a move.
const GanttRow* WhyChains::MovedRow(const std::string& id) const {
  auto row = shownById_.find(id);
  return row != shownById_.end() && row->second->drivenBy.kind == "moved-by-view" ? row->second
                                                                                  : nullptr;
}

// Falls back from the solved object to its displayed row and then to the id itself, so a step has
// something to print even for a driver that was not solved.
std::string WhyChains::NameOfRow(const std::string& id) const {
  if (const SolvedObject* entry = Solved(id)) return entry->name;
  auto row = shownById_.find(id);
  return row != shownById_.end() ? row->second->name : id;
}

// A driver's solved time that held the next row; when the view moved the
// driver, which time it shows instead.
std::string WhyChains::TimeOf(const SolvedObject* from, bool atStart) const {
  // The driver may be missing from the solved objects; the sentence is then still complete, with a
  // question mark for the time.
  if (from == nullptr) return "?";
  const double solvedTime = atStart ? from->start : from->end;
  std::string text = FormatShort(solvedTime);
  const GanttRow* moved = MovedRow(from->id);
  // Without a moved row the shown time equals the solved one, and no note is added. A driver
  // solved to end at 10 but shown ending at 14 reads "10 in the solve (the view then moved it to
  // end at 14)".
  const double shownTime = moved == nullptr ? solvedTime : atStart ? moved->start : moved->end;
  if (!Same(shownTime, solvedTime)) {
    text += std::string(" in the solve (the view then moved it to ") + (atStart ? "start" : "end") +
            " at " + FormatShort(shownTime) + ")";
  }
  return text;
}

std::string WhyChains::MovedStep(const std::string& object) const {
  const GanttRow* shown = MovedRow(object);
  if (shown == nullptr) return "";
  std::string text = Quote(shown->name) + " is shown from " + FormatShort(shown->start) + " to " +
                     FormatShort(shown->end) + ": moved by the view after the solve";
  // The colon leads over to the SolvedStep that Chain puts next; without a solved object nothing
  // follows, so the words are left out.
  if (Solved(object) != nullptr) text += "; in the solve:";
  return text;
}

std::string WhyChains::NextStep(const std::string& object) const {
  const SolvedObject* at = Solved(object);
  // A driver that is named but was not solved also ends the chain, as there would be no step to
  // print for it.
  if (at == nullptr || Solved(at->drivenBy.from) == nullptr) return "";
  return at->drivenBy.from;
}

std::string WhyChains::SolvedStep(const std::string& current, bool opensMovedChain) const {
  const SolvedObject* entry = Solved(current);
  if (entry == nullptr) return "";
  auto in = [](const SolvedObject& solved) {
    return solved.system.empty() ? std::string() : " in " + solved.system;
  };
  const SolvedObject& at = *entry;
  const DrivenBy& driven = at.drivenBy;
  std::string text = Quote(at.name) + " starts at " + FormatShort(at.start);
  // The first line already says that the object itself was moved.
  const GanttRow* atMoved = MovedRow(current);
  // `opensMovedChain` is true only for the step right after MovedStep. An object met later in the
  // chain has had no such line, so its move is told here.
  if (atMoved != nullptr && !opensMovedChain) {
    text += " in the solve (the view moved it: shown from " + FormatShort(atMoved->start) + " to " +
            FormatShort(atMoved->end) + ")";
  }
  text += ": ";
  const SolvedObject* from = Solved(driven.from);
  const std::string fromName = Quote(NameOfRow(driven.from));
  const std::string fromIn = from != nullptr ? in(*from) : "";
  // The kinds tested here each have a fixed wording; the last branch takes links, sequencing and
  // other constraints, which are worded by their relation.
  if (driven.kind == "time-zero") {
    text += "nothing holds it, so it starts at time zero";
  } else if (driven.kind == "interval-start") {
    text += "the start of its interval, from the systems solved alone with their cycle times";
  } else if (driven.kind == "parent-start") {
    text += "it starts with " + fromName + ", which starts at " + TimeOf(from, true);
  } else if (driven.kind == "drifting") {
    auto tailEntry = tails_.find(driven.from);
    const GanttRow* tail = tailEntry != tails_.end() ? tailEntry->second : nullptr;
    text += "drifting constraint after ";
    // The tail's parent is an index into the report's rows; a value past their end means there is
    // no row above it. The text then names only the operation and its system, not where it drifted
    // to.
    if (tail != nullptr && tail->parent < report_.rows.size()) {
      const std::string shownIn = NameOfRow(report_.rows[tail->parent].object);
      text += tail->segmentKind == 3 ? "the tail of " + fromName + " in " + shownIn
                                     : fromName + fromIn + ", drifted whole into " + shownIn;
    } else {
      text += fromName + fromIn;
    }
    text += ", which ends at " + TimeOf(from, false);
  } else if (driven.kind == "cycle-time") {
    text += "cycle-time constraint, one cycle (" + FormatShort(driven.lag) +
            ") after the start of " + fromName + fromIn + ", which starts at " + TimeOf(from, true);
  } else {
    const std::string relation =
        driven.linkType == "FF" ? std::string("finish-to-finish") : driven.relation;
    const std::string what = driven.kind == "link"         ? relation + " link"
                             : driven.kind == "sequencing" ? "sequencing constraint"
                                                           : relation + " constraint";
    text += what + LinkWords(driven);
    if (driven.relation == RelationName(LinkRelation::StartToStart)) {
      text +=
          " after the start of " + fromName + fromIn + ", which starts at " + TimeOf(from, true);
    } else if (driven.relation == RelationName(LinkRelation::EndTogether)) {
      text += " with " + fromName + fromIn + ", which ends at " + TimeOf(from, false);
      // The link moves the row as a whole, by its length (a container's:
      // what its content takes); content held from outside may end later.
      const double endsWith = from != nullptr ? from->end + driven.lag : at.end;
      if (Same(at.end, endsWith)) {
        text += "; it ends with it at " + FormatShort(at.end);
      } else {
        text += "; it starts its length (" + FormatShort(endsWith - at.start) +
                ") before that, and ends later, at " + FormatShort(at.end) +
                ": part of its content waits for something outside it";
      }
    } else {
      text += " after " + fromName + fromIn + ", which ends at " + TimeOf(from, false);
    }
  }
  return text;
}

ChainExplanation WhyChains::Chain(const std::string& object) const {
  ChainExplanation chain;
  chain.object = object;
  // An id goes before a name: only a text that is neither a displayed object nor a solved one is
  // tried as a name.
  if (shownById_.find(object) == shownById_.end() && Solved(object) == nullptr) {
    // The table shows names; a planner may well give one instead of an id.
    std::vector<std::string> named;
    for (const GanttRow& row : report_.rows) {
      if (!row.segment && row.name == object) named.push_back(row.object);
    }
    std::sort(named.begin(), named.end());
    // Several own rows of one object count once, so that they do not make the name look ambiguous;
    // unique needs the sorting above, as it drops only neighbours.
    named.erase(std::unique(named.begin(), named.end()), named.end());
    // This goes one level deep: the id comes from an own row, so the call finds it among the shown
    // rows. The result then carries that id and not the name that was given.
    if (named.size() == 1) return Chain(named.front());
    if (named.size() > 1) {
      std::string ids;
      for (const std::string& id : named) ids += (ids.empty() ? "" : ", ") + PrintableText(id);
      chain.refusal = "\"" + PrintableText(object) + "\" is the name of " +
                      std::to_string(named.size()) + " objects (" + ids +
                      "): give the id of the one to explain";
      return chain;
    }
    chain.refusal = "\"" + PrintableText(object) + "\" has no row in the " +
                    ModeName(report_.mode) +
                    " view: `why` takes the id of an object of the model (as in the model "
                    "file, the JSON and the CSV), and with `--config` one built in that "
                    "configuration";
    return chain;
  }
  std::vector<WhyStep>& steps = chain.steps;
  const std::string moved = MovedStep(object);
  if (!moved.empty()) {
    steps.push_back({object, moved});
    // A row that was moved but never timed by the solve has just this one step.
    if (Solved(object) == nullptr) return chain;
  }
  std::unordered_set<std::string> visited;
  std::string current = object;
  // The set of visited ids ends the walk when drivers lead back to an object already told, which
  // would otherwise repeat forever. An empty id from NextStep ends it too.
  while (Solved(current) != nullptr && visited.insert(current).second) {
    steps.push_back({current, SolvedStep(current, !moved.empty() && current == object)});
    current = NextStep(current);
  }
  return chain;
}

ChainExplanation ExplainChain(const SolveReport& report, const std::string& object) {
  // Builds the lookups for a single chain, so a caller that wants many should keep one WhyChains.
  // The result holds its own strings and outlives the temporary.
  return WhyChains(report).Chain(object);
}

}  // namespace pprsolve
