// The component face of the engine: it maps host activities to the dense
// indices of TEVTimeGraph, reads the stored model through the timed-object
// interfaces and writes the solved times back.
#include "TEVModelCustomizedTimeSolver.h"

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "TEVITimedStoredLinks.h"
#include "TEVSolveNotification.h"
#include "TEVSolveObserver.h"
#include "TEVTimeGraph.h"
#include "TEVTimeSolverFakeActivity.h"
#include "ZORIgnoreResult.h"

namespace {

uint64_t IdentityKey(ZORBaseUnknown* object) {
  return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object->GetImpl(0)));
}

}  // namespace

struct TEVModelCustomizedTimeSolver::Model {
  explicit Model(int timeType) : timeType(timeType), timeSet(SolvedTimeSet(timeType)) {}
  ~Model() {
    for (TEVITimedActivity* activity : activities) activity->Release();
  }
  Model(const Model&) = delete;
  Model& operator=(const Model&) = delete;

  // The model index of the object's identity, or -1. The callers of the
  // component face (constraints, durations, children added one by one)
  // name a few thousand activities again and again, scattered over the
  // identity table: a small direct-mapped table of recent answers, which
  // stays in the cache, answers most of them. Identities never leave the
  // model nor change index, so a recent answer stays true.
  int IndexOf(ZORBaseUnknown* object) {
    if (object == nullptr) return -1;
    const uint64_t key = IdentityKey(object);
    RecentIdentity& recent = recentIdentities[(key * 0x9E3779B97F4A7C15ull) >> 52];
    if (recent.key == key) return recent.index;
    const int index = identities.Find(key);
    if (index >= 0) recent = RecentIdentity{key, index};
    return index;
  }

  double ReadDuration(TEVITimedActivity* activity) const {
    return StoredDurationIn(*activity, timeSet);
  }

  // Ignore errors from the setters: the solve is done and its result is
  // the solver's, and an activity that refuses a time keeps the one it had,
  // which is what the view then reads back.
  void WriteTimes(TEVITimedActivity* activity, double start, double duration) const {
    switch (timeSet) {
      case TimeSet::Type5:
        IgnoreResult(activity->SetStartTimeType5(start, 0));
        IgnoreResult(activity->SetDurationType5(duration, 0));
        return;
      case TimeSet::Type7:
        IgnoreResult(activity->SetStartTimeType7(start, 0));
        IgnoreResult(activity->SetDurationType7(duration, 0));
        return;
      case TimeSet::Plain:
        break;
    }
    IgnoreResult(activity->SetStartTime(start, 0));
    IgnoreResult(activity->SetDuration(duration, 0));
  }

  // Enters an activity that is not in the model yet. The model takes a
  // reference of its own unless `adopt` hands over the caller's.
  int Add(TEVITimedActivity* activity, int parent, bool adopt) {
    const int index = graph.ActivityCount();
    identities.FindOrInsert(IdentityKey(activity), index);
    Enter(activity, parent, adopt);
    return index;
  }

  // Enters an activity whose identity is already mapped to the next index.
  void Enter(TEVITimedActivity* activity, int parent, bool adopt) {
    if (!adopt) activity->AddRef();
    graph.AddActivity(parent, ReadDuration(activity));
    activities.push_back(activity);
    engineMade.push_back(adopt);
  }

  // A stored link read from the host, waiting for its predecessor's index.
  struct PendingLink {
    uint64_t predecessor;  // identity
    int successor;
    TEVTimeGraph::Edge edge;
    double lag;
  };

  // Notes a stored constraint from every listed object to `successor`;
  // `lags` gives the lag of each position when present.
  void LinkFamily(const ZORListValZORBaseUnknown_var& linked, const ZORRawColldouble* lags,
                  int successor, TEVTimeGraph::Edge edge) {
    for (int position = 1; position <= linked.Size(); ++position) {
      ZORBaseUnknown* object = linked[position];
      if (object == nullptr) continue;
      const double lag = lags != nullptr && position <= lags->Size() ? (*lags)[position] : 0.0;
      pendingLinks.push_back(PendingLink{IdentityKey(object), successor, edge, lag});
    }
  }

  // Adds the noted links whose predecessor is in the model, in the order
  // they were read. The identity lookups are the cost of linking a large
  // model, one cache miss each: reading the table a few links ahead lets
  // those misses overlap.
  void ResolvePendingLinks() {
    constexpr size_t kAhead = 8;
    const size_t count = pendingLinks.size();
    for (size_t index = 0; index < count; ++index) {
      if (index + kAhead < count) identities.Prefetch(pendingLinks[index + kAhead].predecessor);
      const PendingLink& link = pendingLinks[index];
      const int predecessor = identities.Find(link.predecessor);
      if (predecessor < 0 || graph.IsPairRemoved(predecessor, link.successor)) continue;
      graph.AddConstraint(predecessor, link.successor, link.edge, link.lag,
                          TEVTimeGraph::Origin::Stored);
    }
    pendingLinks.clear();
  }

  // A family read with one value and one kind per linked object; the
  // values are the lags.
  using ValuedFamily = ZORListValZORBaseUnknown_var (TEVITimedPrecedence::*)(ZORRawColldouble&,
                                                                             ZORRawCollint&);
  void LinkValuedFamily(TEVITimedPrecedence* precedence, ValuedFamily read, int successor,
                        TEVTimeGraph::Edge edge) {
    ZORRawColldouble lags;
    ZORRawCollint kinds;
    const ZORListValZORBaseUnknown_var linked = (precedence->*read)(lags, kinds);
    LinkFamily(linked, &lags, successor, edge);
  }

  // How the getters' families are read, in the order LinkStored reads them.
  struct FamilyReading {
    TEVStoredLinkFamily family;
    TEVTimeGraph::Edge edge;
    bool valued;  // the values are the lags; the other families lag 0
  };
  static constexpr FamilyReading kFamilyReadings[] = {
      {TEVStoredLinkFamily::Linked, TEVTimeGraph::Edge::FinishToStart, false},
      {TEVStoredLinkFamily::Other, TEVTimeGraph::Edge::FinishToStart, false},
      {TEVStoredLinkFamily::Extra, TEVTimeGraph::Edge::FinishToStart, false},
      {TEVStoredLinkFamily::ExtraB, TEVTimeGraph::Edge::FinishToStart, false},
      {TEVStoredLinkFamily::LinkedA, TEVTimeGraph::Edge::FinishToStart, true},
      {TEVStoredLinkFamily::OtherA, TEVTimeGraph::Edge::FinishToStart, true},
      {TEVStoredLinkFamily::OtherValue, TEVTimeGraph::Edge::FinishToStart, true},
      {TEVStoredLinkFamily::LinkedB, TEVTimeGraph::Edge::StartToStart, true},
      {TEVStoredLinkFamily::OtherB, TEVTimeGraph::Edge::StartToStart, true},
      {TEVStoredLinkFamily::Start, TEVTimeGraph::Edge::StartToStart, false},
      {TEVStoredLinkFamily::End, TEVTimeGraph::Edge::EndToEnd, false},
  };

  // Notes the stored links of `successor` from the one-call reader, in the
  // order the getters would give them (see LinkStored); false when the
  // activity has no reader or its call fails.
  bool LinkStoredAtOnce(int successor) {
    TEVITimedStoredLinks_var reader(activities[successor]);
    if (reader == nullptr) return false;
    storedLinks.RemoveAll();
    if (FAILED(reader->AppendStoredLinks(storedLinks))) return false;
    for (const FamilyReading& reading : kFamilyReadings) {
      for (const TEVStoredLink& link : storedLinks) {
        if (link.family != reading.family || link.predecessor == nullptr) continue;
        const uint64_t predecessor =
            static_cast<uint64_t>(reinterpret_cast<uintptr_t>(link.predecessor));
        pendingLinks.push_back(
            PendingLink{predecessor, successor, reading.edge, reading.valued ? link.value : 0.0});
      }
    }
    return true;
  }

  void LinkStored(int successor) {
    TEVITimedPrecedence_var precedence(activities[successor]);
    if (precedence == nullptr) return;
    // A host that gives all the links in one call spares a list per family.
    if (LinkStoredAtOnce(successor)) return;
    using Edge = TEVTimeGraph::Edge;
    using Links = TEVITimedPrecedence;
    LinkFamily(precedence->GetLinkedObjects(), nullptr, successor, Edge::FinishToStart);
    LinkFamily(precedence->GetOtherLinkedObjects(), nullptr, successor, Edge::FinishToStart);
    LinkFamily(precedence->GetExtraLinkedObjects(), nullptr, successor, Edge::FinishToStart);
    LinkFamily(precedence->GetExtraLinkedObjectsB(), nullptr, successor, Edge::FinishToStart);
    LinkValuedFamily(precedence, &Links::GetLinkedObjectsWithValuesA, successor,
                     Edge::FinishToStart);
    LinkValuedFamily(precedence, &Links::GetOtherLinkedObjectsWithValuesA, successor,
                     Edge::FinishToStart);
    {
      ZORRawColldouble lags;
      LinkFamily(precedence->GetOtherLinkedObjectsWithValue(lags), &lags, successor,
                 Edge::FinishToStart);
    }
    LinkValuedFamily(precedence, &Links::GetLinkedObjectsWithValuesB, successor,
                     Edge::StartToStart);
    LinkValuedFamily(precedence, &Links::GetOtherLinkedObjectsWithValuesB, successor,
                     Edge::StartToStart);
    LinkFamily(precedence->GetStartLinkedObjects(), nullptr, successor, Edge::StartToStart);
    LinkFamily(precedence->GetEndLinkedObjects(), nullptr, successor, Edge::EndToEnd);
  }

  std::string NameOf(int index) const {
    std::string name = activities[index]->GetName().str();
    if (name.empty()) name = "unnamed activity #" + std::to_string(index);
    return name;
  }

  // What the solve asks of the host: the offsets, and the solved times in
  // the solver's time set.
  struct SolveHost {
    Model& model;
    // Kept for the solve observer, which explains the start by the offset
    // the solve read, so that it need not ask every activity again.
    double EarliestStart(int index) const {
      const double offset = model.activities[index]->GetStartOffset();
      const double earliest = std::isfinite(offset) ? offset : 0.0;
      model.solvedOffsets[static_cast<size_t>(index)] = earliest;
      return earliest;
    }
    void Write(int index, double start, double end) const {
      model.WriteTimes(model.activities[index], start, end - start);
    }
  };

  // Solves and writes every activity's times in the solver's time set; the
  // table form also enters each activity's times in `results`, in model
  // order. On failure leaves every activity as it was, adds the reason to
  // `message` and returns E_FAIL.
  HRESULT SolveAndWrite(ZORUnicodeString& message, ZORHashObject* results) {
    if (activities.empty()) return Fail(message, "the solver has no root activity");
    solvedOffsets.assign(activities.size(), 0.0);
    SolveHost host{*this};
    switch (graph.Solve(host)) {
      case TEVTimeGraph::Status::Solved:
        break;
      case TEVTimeGraph::Status::InvalidDuration: {
        const int index = graph.InvalidActivity();
        std::ostringstream text;
        const double duration = graph.Duration(index);
        text << (std::isnan(duration) || duration >= 0.0 ? "invalid duration "
                                                         : "negative duration ")
             << duration << " of activity \"" << NameOf(index) << "\"";
        return Fail(message, text.str());
      }
      case TEVTimeGraph::Status::OutOfRange: {
        const int index = graph.InvalidActivity();
        std::ostringstream text;
        text << "the times of activity \"" << NameOf(index)
             << "\" leave the range of finite numbers (start " << graph.Start(index)
             << ", duration " << graph.Duration(index) << ")";
        return Fail(message, text.str());
      }
      case TEVTimeGraph::Status::Cycle: {
        std::string text = "circular dependency: ";
        const std::vector<int>& cycle = graph.CycleActivities();
        for (size_t step = 0; step < cycle.size(); ++step) {
          if (step > 0) text += " -> ";
          text += NameOf(cycle[step]);
        }
        if (TEVSolveObserver* observer = TEVGetSolveObserver()) {
          std::vector<TEVITimedActivity*> loop;
          loop.reserve(cycle.size());
          for (const int index : cycle) loop.push_back(activities[static_cast<size_t>(index)]);
          observer->OnCycle(loop);
        }
        return Fail(message, text);
      }
    }
    if (TEVGetSolveObserver() != nullptr) {
      TEVNotifySolveObserver(graph, activities, engineMade, solvedOffsets, timeType);
    }
    if (results != nullptr) {
      for (size_t index = 0; index < activities.size(); ++index) {
        const int solved = static_cast<int>(index);
        results->Insert(activities[index],
                        new TEVTimeSolverResults(graph.Start(solved), graph.End(solved)));
      }
    }
    return S_OK;
  }

  static HRESULT Fail(ZORUnicodeString& message, const std::string& text) {
    // Several solves may share one message string: keep what is there.
    if (!message.IsEmpty()) message.Append("\n");
    message.Append(text);
    return E_FAIL;
  }

  int timeType;
  TimeSet timeSet;
  TEVTimeGraph graph;
  std::vector<TEVITimedActivity*> activities;  // by model index, one reference each
  std::vector<bool> engineMade;                // by model index: made by AddFakeChild
  TEVFlatIndexMap identities;                  // identity address -> model index
  struct RecentIdentity {
    uint64_t key;  // 0: empty
    int index;
  };
  static constexpr size_t kRecentIdentities = 4096;  // 64 KiB; the index is 12 bits of a hash
  std::vector<RecentIdentity> recentIdentities =
      std::vector<RecentIdentity>(kRecentIdentities, RecentIdentity{0, -1});
  std::vector<PendingLink> pendingLinks;  // while linking: read, not yet added
  ZORList<TEVStoredLink> storedLinks;     // while linking: one activity's, reused
  std::vector<double> solvedOffsets;      // by model index: the earliest starts the last solve read
};

TEVModelCustomizedTimeSolver::TEVModelCustomizedTimeSolver(const TEVITimedActivity_var& root,
                                                           const unsigned char&,
                                                           const int& timeType)
    : model_(new Model(timeType)) {
  if (root != nullptr) model_->Add(root.get(), -1, false);
}

TEVModelCustomizedTimeSolver::~TEVModelCustomizedTimeSolver() = default;

HRESULT TEVModelCustomizedTimeSolver::CreateSolversFromDatabaseModel() {
  Model& model = *model_;
  if (model.activities.empty()) return E_FAIL;
  // Depth first in child order, with an explicit stack so that deep trees
  // cannot exhaust the call stack. An activity already in the model is not
  // entered again, which also ends the walk on cyclic child lists.
  struct Pending {
    TEVITimedActivity_var activity;
    uint64_t identity;
    int parent;
  };
  std::vector<Pending> pending;
  auto pushChildren = [&](int parent) {
    const ZORListValZORBaseUnknown_var children = model.activities[parent]->GetChildActivities();
    for (int position = children.Size(); position >= 1; --position) {
      TEVITimedActivity_var child(children[position]);
      if (child == nullptr) continue;
      const uint64_t identity = IdentityKey(child.get());
      pending.push_back(Pending{std::move(child), identity, parent});
    }
  };
  pushChildren(0);
  // The identity table is read a few entries ahead of the walk (see
  // ResolvePendingLinks); the entries below the top are usually next.
  constexpr size_t kAhead = 8;
  while (!pending.empty()) {
    if (pending.size() > kAhead)
      model.identities.Prefetch(pending[pending.size() - kAhead].identity);
    Pending next = std::move(pending.back());
    pending.pop_back();
    const int index = model.graph.ActivityCount();
    int& slot = model.identities.FindOrInsert(next.identity, index);
    if (slot != index) continue;  // already in the model
    model.Enter(next.activity.get(), next.parent, false);
    pushChildren(index);
  }
  return S_OK;
}

HRESULT TEVModelCustomizedTimeSolver::LinkSolversFromDatabaseModel() {
  Model& model = *model_;
  // Reading again replaces what the last read gave.
  model.graph.DropStoredConstraints();
  const int count = static_cast<int>(model.activities.size());
  // Links are read in batches and then added, so that the lookups of their
  // predecessors can overlap; the batches keep the notes in the cache.
  constexpr size_t kBatch = 4096;
  for (int successor = 0; successor < count; ++successor) {
    model.LinkStored(successor);
    if (model.pendingLinks.size() >= kBatch) model.ResolvePendingLinks();
  }
  model.ResolvePendingLinks();
  model.pendingLinks.shrink_to_fit();
  model.storedLinks.RemoveAll();
  return S_OK;
}

HRESULT TEVModelCustomizedTimeSolver::AddChild(const TEVITimedActivity_var& child,
                                               const TEVITimedActivity_var& parent) {
  Model& model = *model_;
  if (child == nullptr || parent == nullptr) return E_INVALIDARG;
  const int parentIndex = model.IndexOf(parent);
  if (parentIndex < 0 || model.IndexOf(child) >= 0) return E_INVALIDARG;
  model.Add(child.get(), parentIndex, false);
  return S_OK;
}

HRESULT TEVModelCustomizedTimeSolver::AddFakeChild(const TEVITimedActivity_var& activity,
                                                   const double& length,
                                                   TEVITimedActivity_var& fakeChild) {
  Model& model = *model_;
  fakeChild = nullptr;
  if (activity == nullptr || !(length >= 0.0) || !std::isfinite(length)) return E_INVALIDARG;
  const int parentIndex = model.IndexOf(activity);
  if (parentIndex < 0) return E_INVALIDARG;
  auto* fake = new TEVTimeSolverFakeActivity(length, "fake child of " + model.NameOf(parentIndex));
  model.Add(fake, parentIndex, true);
  fakeChild = static_cast<TEVITimedActivity*>(fake);
  return S_OK;
}

HRESULT TEVModelCustomizedTimeSolver::AddConstraintBetweenSolver(
    const TEVITimedActivity_var& first, const TEVITimedActivity_var& second,
    const TEVPrecedenceCustomizedType& kind, const double& value) {
  Model& model = *model_;
  if (first == nullptr || second == nullptr) return E_INVALIDARG;
  TEVTimeGraph::Edge edge;
  switch (kind) {
    case FinishToStart:
      edge = TEVTimeGraph::Edge::FinishToStart;
      break;
    case StartToStart:
      edge = TEVTimeGraph::Edge::StartToStart;
      break;
    default:
      return E_INVALIDARG;
  }
  const int predecessor = model.IndexOf(first);
  const int successor = model.IndexOf(second);
  if (predecessor < 0 || successor < 0) return S_FALSE;
  model.graph.AddConstraint(predecessor, successor, edge, value, TEVTimeGraph::Origin::Added);
  return S_OK;
}

HRESULT TEVModelCustomizedTimeSolver::RemoveConstraintBetweenSolver(
    const TEVITimedActivity_var& first, const TEVITimedActivity_var& second) {
  Model& model = *model_;
  if (first == nullptr || second == nullptr) return E_INVALIDARG;
  const int firstIndex = model.IndexOf(first);
  const int secondIndex = model.IndexOf(second);
  if (firstIndex < 0 || secondIndex < 0) return S_FALSE;
  model.graph.RemoveConstraintsBetween(firstIndex, secondIndex);
  return S_OK;
}

HRESULT TEVModelCustomizedTimeSolver::ChangeDurationSolver(const TEVITimedActivity_var& activity,
                                                           const double& duration) {
  Model& model = *model_;
  const int index = model.IndexOf(activity);
  if (index < 0) return E_INVALIDARG;
  model.graph.SetDuration(index, duration);
  return S_OK;
}

HRESULT TEVModelCustomizedTimeSolver::FullSolve(ZORUnicodeString& message) {
  return model_->SolveAndWrite(message, nullptr);
}

HRESULT TEVModelCustomizedTimeSolver::FullSolve(const TEVITimedActivityTimeType&,
                                                ZORHashObject& results, ZORUnicodeString& message) {
  return model_->SolveAndWrite(message, &results);
}

ZORMetaClass* TEVModelCustomizedTimeSolver::MetaObject() {
  static ZORMetaClass* meta = fct_RetrieveMetaObject(
      "TEVModelCustomizedTimeSolver", 1, ZORBaseUnknown::MetaObject(), "ZORNull",
      "TEVTimeSolverEngine", sizeof(TEVModelCustomizedTimeSolver));
  return meta;
}

ZORMetaClass* TEVModelCustomizedTimeSolver::GetMetaObject() const { return MetaObject(); }

const char* TEVModelCustomizedTimeSolver::IsA() const { return MetaObject()->GetName(); }

int TEVModelCustomizedTimeSolver::IsAKindOf(const char* className) const {
  return MetaObject()->IsAKindOf(className);
}
