// The components of a loaded plant model: occurrences (systems and
// operations), path items, Gantt rows and configurations, and the model
// state that owns them.
//
// The three component classes are final: the solve's walks and link
// readers hand out thousands of rows and objects, and a final class reaches
// its reference count and identity at a fixed offset instead of through
// the vtable's virtual-base offset, one cache line fewer per object met.
//
// Ownership: the model state holds one reference on every occurrence, path
// item and configuration; an occurrence holds its rows. Everything else is a
// raw back pointer (row -> object, object -> father, children, link ends),
// valid while the model lives. Teardown drops every handle that rows hold
// (drifting lists, added links, parents) and cuts the back pointers, so the
// live-object count comes back to its start when the model is dropped.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "HostActivity.h"
#include "HostRules.h"
#include "ModelIdIndex.h"
#include "TEVIMPConditionalFlowCategory.h"
#include "TEVIMPObject.h"
#include "TEVIMPOperationPathDefinition.h"
#include "TEVIMPProcessCodes.h"
#include "TEVIPLMLmMaterialFlows.h"
#include "TEVIPLMLmOccurrence.h"
#include "TEVIPLMLmOperationAttributeMgt.h"
#include "TEVIPPRCacheObject.h"
#include "TEVIPPRCacheSystem.h"
#include "TEVIPPRPlanningGanttDriftingObject.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVIPPRPlanningGanttViewState.h"
#include "TEVIPPRPlanningGanttWrapObject.h"
#include "TEVIPPRPremisesUsage.h"
#include "TEVITimedStoredLinks.h"
#include "ZORIConfiguredObjectDisplay.h"
#include "ZORIInstance.h"
#include "ZORIPLMNavOccurrence.h"

namespace ppr_host {

struct ModelState;
class PlantObject;
class GanttRow;

// Releases a component held by a std::unique_ptr.
struct ComponentReleaser {
  void operator()(ZORBaseUnknown* component) const {
    if (component) component->Release();
  }
};
template <class T>
using OwnedComponent = std::unique_ptr<T, ComponentReleaser>;

// What the model file says about an occurrence or a path item.
struct NodeData {
  std::string id;
  std::string name;
  double storedDuration[kTimeSetCount] = {0.0, 0.0, 0.0};
};

// A configuration of the model (a name).
class HostConfiguration : public ZORBaseUnknown {
 public:
  HostConfiguration(std::string name, ModelState* model) : name_(std::move(name)), model_(model) {}
  const std::string& Name() const { return name_; }
  ModelState* Model() const { return model_; }
  void Detach() { model_ = nullptr; }

 private:
  ~HostConfiguration() override = default;
  std::string name_;
  ModelState* model_;
};

// What occurrences and path items share: the node's file data, its solved
// times, the links the file stores towards it (`from` the predecessor) and
// the links the view has marked as represented, which the family readers
// leave out.
template <class Self>
class HostStoredNode : public HostTimedActivity, public HostTimedPrecedence {
 public:
  const NodeData& Data() const { return data_; }
  // The loader makes a node first and gives it its file data once the
  // node's JSON object is read; the times start over from the durations.
  void SetData(NodeData data);
  ModelState* Model() const { return model_; }
  // Whoever may change the links through this also makes the families
  // held be counted again. The loader's access for a node that keeps its
  // links itself (a path item); an object's go to the model's store
  // (KeepLinksIn) and are read through StoredLinks.
  std::vector<StoredLink<Self>>& Links() {
    familiesKnown_ = false;
    return links_;
  }
  // The links the file stores towards the node, in file order.
  struct LinkRange {
    const StoredLink<Self>* first;
    const StoredLink<Self>* last;
    const StoredLink<Self>* begin() const { return first; }
    const StoredLink<Self>* end() const { return last; }
    size_t size() const { return static_cast<size_t>(last - first); }
    const StoredLink<Self>& operator[](size_t position) const { return first[position]; }
  };
  // Whether the links are in the model's store, where they stay put.
  bool LinksStored() const { return store_ != nullptr; }
  // One bit per family of the stored links (1 << LinkFamily).
  unsigned FamiliesHeld() {
    MayHoldFamily(kLinked);
    return families_;
  }
  LinkRange StoredLinks() const {
    if (store_ != nullptr) {
      const StoredLink<Self>* first = store_->data() + storeFirst_;
      return {first, first + storeCount_};
    }
    return {links_.data(), links_.data() + links_.size()};
  }
  // The links are `store`[first, first + count) from now on: the loader
  // appends each object's links to the model's one store as it reads them.
  // The store grows while the model is read, and stays put after.
  void KeepLinksIn(std::vector<StoredLink<Self>>* store, size_t first, size_t count) {
    store_ = store;
    storeFirst_ = first;
    storeCount_ = count;
    links_.clear();
    familiesKnown_ = false;
  }
  // Names the predecessor of the stored link at `index` (the loader's, for
  // a link to what the file gives later).
  void SetLinkPredecessor(size_t index, Self* from) {
    if (store_ != nullptr) {
      (*store_)[storeFirst_ + index].from = from;
    } else {
      links_[index].from = from;
    }
  }
  // Whether the link from `from` is marked as represented by the view.
  bool IsMarked(const void* from) const { return marked_.count(from) != 0; }
  bool HasMarkedLinks() const { return !marked_.empty(); }
  void MarkLinkFrom(const ZORBaseUnknown_var& linked);

  ZORUnicodeString GetName() override { return data_.name; }
  [[nodiscard]] HRESULT TreatLinkedObject(const ZORBaseUnknown_var& linked, int& first,
                                          int& second) override;

 protected:
  HostStoredNode(NodeData data, ModelState* model);
  ~HostStoredNode() override = default;

  // Drops the marks and the links added with AddPrecedence.
  void ClearMarksAndAddedLinks();
  // Puts the solved times back to the stored state (start 0, stored
  // durations) and drops the start offset.
  void ResetSolvedTimes();

  double StoredDuration(int set) override { return data_.storedDuration[set]; }
  ActivityTimes& Times() override { return times_; }
  void CollectFamily(LinkFamily family, ZORListValZORBaseUnknown_var& linked,
                     ZORRawColldouble* values, ZORRawCollint* kinds) override;
  void CollectStoredDetails(ZORListValZORBaseUnknown_var& linked, ZORRawCollint& types,
                            ZORRawColldouble& values, ZORRawCollint& firstFlags,
                            ZORRawCollint& secondFlags, ZORRawCollint& further) override;

  // Whether a stored link of `family` may be here: the engine asks every
  // activity for each of its families, and most hold only a few of them.
  bool MayHoldFamily(LinkFamily family);

  NodeData data_;
  ModelState* model_;
  ActivityTimes times_;
  std::vector<StoredLink<Self>> links_;
  // The store that keeps the links (null: links_ does) and where in it. A
  // solve reads every object's links in file order, and from one array
  // that is one sweep through memory instead of one allocation of its own
  // per object, each a cache miss away.
  std::vector<StoredLink<Self>>* store_ = nullptr;
  size_t storeFirst_ = 0;
  size_t storeCount_ = 0;
  std::set<const void*> marked_;
  // One bit per family of links_, counted on first need after a change.
  unsigned families_ = 0;
  bool familiesKnown_ = false;
};

// A timed item of an operation's path (track views). It has no row.
class PathItem final : public HostStoredNode<PathItem> {
 public:
  PathItem(NodeData data, ModelState* model);
  [[nodiscard]] HRESULT QueryInterface(const IID& iid, void** out) override;

  // Drops marks and added links and puts the solved times back.
  void ClearViewState();
  // Drops marks and added links only.
  void ClearMarks() { ClearMarksAndAddedLinks(); }
  void Detach();

  ZORListValZORBaseUnknown_var GetChildActivities() override { return {}; }
  ZORListValZORBaseUnknown_var GetAllChildren() override { return {}; }
  ZORListValZORBaseUnknown_var GetChildren() override { return {}; }
  ZORBaseUnknown_var GetActivityProxy() override { return nullptr; }
  unsigned char IsExpandable() override { return 0; }

  [[nodiscard]] HRESULT PrepareTimedObject() override { return S_OK; }

 private:
  ~PathItem() override = default;
};

// The attributes of an occurrence as the model file gives them.
struct OccurrenceAttributes {
  int processType = 4;
  int category = 14;
  bool hasCycleTime = false;
  double cycleTime = 0.0;
  int displayStatus = 0;
  int flowCategory = 2;
  bool premisesUsed = false;
  int structureMode = 0;
  bool driftable = false;
  // Line balancing keeps the operation at its station.
  bool fixed = false;
  // Empty with `effectiveEverywhere`: effective in every configuration.
  bool effectiveEverywhere = true;
  std::set<std::string> effectiveIn;
  bool hasRow = true;
  bool expandable = true;
};

// An occurrence of the process structure: a system or an operation.
class PlantObject final : public ZORIPLMNavOccurrence,
                          public TEVIPLMLmOccurrence,
                          public TEVIMPObject,
                          public TEVIMPConditionalFlowCategory,
                          public ZORIConfiguredObjectDisplay,
                          public TEVIPLMLmOperationAttributeMgt,
                          public HostStoredNode<PlantObject>,
                          public TEVIPPRPlanningGanttProxied,
                          public TEVIMPOperationPathDefinition,
                          public ZORIInstance,
                          public TEVIPLMLmMaterialFlows,
                          public TEVIPPRCacheSystem,
                          public TEVIPPRCacheObject,
                          public TEVIPPRPremisesUsage {
 public:
  PlantObject(NodeData data, OccurrenceAttributes attributes, ModelState* model);
  [[nodiscard]] HRESULT QueryInterface(const IID& iid, void** out) override;

  const OccurrenceAttributes& Attributes() const { return attributes_; }
  // Set by the loader once the object's JSON object is read.
  void SetAttributes(OccurrenceAttributes attributes);
  bool IsSystem() const { return IsSystemProcessType(attributes_.processType); }
  // Whether the object is effective in `configuration` by its own
  // `effectiveIn` (its fathers are not asked).
  bool IsEffectiveIn(const std::string& configuration) const;
  // False when the selected configuration leaves the object out of the
  // host's view (see ModelState::SelectConfiguration).
  bool IsShown() const { return !hidden_; }
  void SetHidden(bool hidden);
  // The position among the model's objects (file order), set once the
  // model is read; -1 before.
  int Position() const { return position_; }
  void SetPosition(int position) { position_ = position; }

  // Structure, set up by the loader.
  void SetFather(PlantObject* father) { father_ = father; }
  PlantObject* Father() const { return father_; }
  void AddChild(PlantObject* child) {
    children_.push_back(child);
    ForgetChildRows();
  }
  const std::vector<PlantObject*>& Children() const { return children_; }
  void AddPathItem(PathItem* item) { items_.push_back(item); }
  void AddFlowSource(PlantObject* from) { flowSources_.push_back(from); }

  // The own row of that proxy type, made on first request; null when the
  // object has no row.
  GanttRow* OwnRow(int proxyType);
  // Drops marks and added links of the object and of all its rows, and puts
  // their solved times back to the stored state.
  void ClearViewState();
  // The same for the object, its path items and everything below it: the
  // preparation of a view rooted here, so that every solve starts from the
  // stored model and not from what the last solve wrote.
  void ClearSubtreeViewState();
  // The preparation of a build over the occurrences rooted here (happy
  // path, configurations): drops the marks and added links of the objects
  // and path items below, and the objects' start offsets, so that the
  // build reads the stored links. The rows keep what the last view showed
  // and the objects their solved times.
  void ClearSubtreeMarks();
  // Drops every handle held by rows and cuts the back pointers.
  void Detach();

  // ZORIPLMNavOccurrence
  [[nodiscard]] HRESULT GetFather(ZORIPLMNavOccurrence*& father) override;
  [[nodiscard]] HRESULT ListChildren(ZORList<ZORIPLMNavOccurrence*>& children) override;
  [[nodiscard]] HRESULT GetInstance(ZORBaseUnknown*& instance) override;
  [[nodiscard]] HRESULT GetKnowledgeObject(ZORBaseUnknown*& knowledgeObject) override;

  // TEVIMPObject and companions
  [[nodiscard]] HRESULT GetProcessType(int& processType) override;
  [[nodiscard]] HRESULT GetProcessCategory(int& category, int& subCategory) override;
  int GetConditionalFlowCategory() override { return attributes_.flowCategory; }
  int GetDisplayStatus() override { return attributes_.displayStatus; }
  [[nodiscard]] HRESULT GetDriftable(unsigned char& driftable) override;
  unsigned char IsPremisesUsed() override { return attributes_.premisesUsed ? 1 : 0; }
  [[nodiscard]] HRESULT GetMaterialFlowCacheObjects(
      ZORList<TEVIPPRCacheObject_var>& objects) override;
  [[nodiscard]] HRESULT GetPathItems(ZORList<ZORBaseUnknown_var>& items, int flag) override;

  // ZORIInstance
  ZORBaseUnknown* GetType() override;
  ZORIValue* GetValue(const ZORUnicodeString& attributeName) override;

  // TEVITimedActivity (the rest in HostTimedActivity)
  ZORListValZORBaseUnknown_var GetChildActivities() override { return ChildList(); }
  ZORListValZORBaseUnknown_var GetAllChildren() override { return ChildList(); }
  ZORListValZORBaseUnknown_var GetChildren() override { return ChildList(); }
  ZORBaseUnknown_var GetActivityProxy() override;
  unsigned char IsExpandable() override { return attributes_.expandable ? 1 : 0; }

  // TEVITimedPrecedence (the rest in HostTimedPrecedence and HostStoredNode).
  // Preparing an occurrence (the root of a happy-path or configuration
  // build) clears the marks and added links of its subtree
  // (ClearSubtreeMarks); preparing its own row (the root of a view) also
  // puts the subtree's times back (ClearSubtreeViewState).
  [[nodiscard]] HRESULT PrepareTimedObject() override;

  // TEVIPPRPlanningGanttProxied
  TEVIPPRPlanningGanttProxy_var GetGanttProxy(const TEVPPRPlanningGanttProxyType& proxyType,
                                              const TEVIPPRPlanningGanttProxy_var& parent) override;
  [[nodiscard]] HRESULT GetGanttProxies(const TEVPPRPlanningGanttProxyType& proxyType,
                                        ZORList<ZORBaseUnknown_var>& rows,
                                        ZORList<ZORBaseUnknown_var>& parents) override;

  // Row-side projections used by GanttRow.
  void CollectChildRows(int proxyType, ZORListValZORBaseUnknown_var& rows);
  // The own rows of the shown children for `proxyType`, as CollectChildRows
  // lists them; valid until the next call or change of the children.
  const std::vector<GanttRow*>& ChildRowsOf(int proxyType);
  void CollectRowFamily(int proxyType, LinkFamily family, ZORListValZORBaseUnknown_var& linked,
                        ZORRawColldouble* values, ZORRawCollint* kinds);
  void CollectRowDetails(int proxyType, ZORListValZORBaseUnknown_var& linked, ZORRawCollint& types,
                         ZORRawColldouble& values, ZORRawCollint& firstFlags,
                         ZORRawCollint& secondFlags, ZORRawCollint& further);
  // What CollectRowFamily gives for every family but the cycle family, in
  // one pass, with the rows' identities and no references.
  void AppendRowLinks(int proxyType, ZORList<TEVStoredLink>& links);

 private:
  struct SegmentEntry {
    int proxyType;
    OwnedComponent<GanttRow> row;
  };

  ~PlantObject() override;
  ZORListValZORBaseUnknown_var ChildList();
  // Calls `visit` on the object and everything below it.
  template <class Visit>
  void VisitSubtree(Visit visit);
  // Drops the kept child rows: a child was added, shown, hidden or given
  // other attributes.
  void ForgetChildRows();

  OccurrenceAttributes attributes_;
  PlantObject* father_ = nullptr;
  std::vector<PlantObject*> children_;
  std::vector<PathItem*> items_;
  std::vector<PlantObject*> flowSources_;
  std::map<int, OwnedComponent<GanttRow>> ownRows_;
  std::vector<SegmentEntry> segments_;
  bool hidden_ = false;
  // The own row OwnRow gave last, kept beside hidden_: a solve's walks and
  // link readers ask each of many scattered objects whether it is shown and
  // for its row of one proxy type, and this answers both from one cache
  // line instead of reaching the attributes and the map's nodes. Null until
  // a row is made, and again once the rows are dropped.
  GanttRow* recentRow_ = nullptr;
  int recentRowType_ = -1;
  // The own rows of the shown children for proxy type childRowsType_ (-1:
  // none kept), as CollectChildRows lists them. A build walks the tree
  // several times (resets, solver creation, constraints), and listing a
  // system's children from here does not reach each of thousands of child
  // objects only to ask whether it is shown and for its row. A child's
  // rows live as long as the child, so only a change of the children, of
  // whether one is shown, or of a child's attributes drops the list.
  std::vector<GanttRow*> childRows_;
  int childRowsType_ = -1;
  int position_ = -1;
};

// A Gantt row: the own row of an object for a proxy type (no parent), or a
// segment, the object's row shown under a parent row.
class GanttRow final : public TEVIPPRPlanningGanttProxy,
                       public HostTimedActivity,
                       public HostTimedPrecedence,
                       public TEVIPPRPlanningGanttDriftingObject,
                       public TEVIPPRPlanningGanttWrapObject,
                       public TEVITimedStoredLinks,
                       public TEVIPPRPlanningGanttViewState {
 public:
  // `ownRow` is null for an own row; for a segment it is the object's own
  // row of the same proxy type, whose times the segment shows while it is
  // not placed.
  GanttRow(PlantObject* owner, int proxyType, const TEVIPPRPlanningGanttProxy_var& parent,
           GanttRow* ownRow);
  [[nodiscard]] HRESULT QueryInterface(const IID& iid, void** out) override;

  PlantObject* Owner() const { return owner_; }
  bool IsSegment() const { return ownRow_ != nullptr; }
  const TEVIPPRPlanningGanttProxy_var& Parent() const { return parent_; }
  void Detach();
  // Puts the solved times back: an own row starts at 0 and lasts its
  // stored durations, a segment shows its own row's times again. The start
  // offset is dropped.
  void ResetSolvedTimes();

  // TEVIPPRPlanningGanttProxy
  ZORBaseUnknown_var GetProxiedObject() override;
  int GetProxyType() override { return proxyType_; }

  // TEVITimedActivity (the rest in HostTimedActivity)
  ZORListValZORBaseUnknown_var GetChildActivities() override { return ChildRows(); }
  ZORListValZORBaseUnknown_var GetAllChildren() override { return ChildRows(); }
  ZORListValZORBaseUnknown_var GetChildren() override { return ChildRows(); }
  ZORBaseUnknown_var GetActivityProxy() override;
  unsigned char IsExpandable() override;
  ZORUnicodeString GetName() override;

  // TEVITimedPrecedence (the rest in HostTimedPrecedence)
  [[nodiscard]] HRESULT TreatLinkedObject(const ZORBaseUnknown_var& linked, int& first,
                                          int& second) override;
  [[nodiscard]] HRESULT PrepareTimedObject() override;

  // TEVITimedStoredLinks: the family getters' links in one call (a segment
  // gives none, as its getters do).
  [[nodiscard]] HRESULT AppendStoredLinks(ZORList<TEVStoredLink>& links) override;

  // TEVIPPRPlanningGanttDriftingObject
  [[nodiscard]] HRESULT AddAppendedChild(const TEVIPPRPlanningGanttProxy_var& row) override;
  [[nodiscard]] HRESULT GetAppendedChildren(ZORListValZORBaseUnknown_var& rows) override;
  [[nodiscard]] HRESULT AddPrependedChild(const TEVIPPRPlanningGanttProxy_var& row) override;
  [[nodiscard]] HRESULT GetPrependedChildren(ZORListValZORBaseUnknown_var& rows) override;
  [[nodiscard]] HRESULT AddRemovedChild(const TEVIPPRPlanningGanttProxy_var& row) override;
  [[nodiscard]] HRESULT GetRemovedChildren(ZORListValZORBaseUnknown_var& rows) override;
  double GetStart() override { return driftStart_; }
  [[nodiscard]] HRESULT SetStart(const double& start) override;
  double GetEnd() override { return driftEnd_; }
  [[nodiscard]] HRESULT SetEnd(const double& end) override;
  [[nodiscard]] HRESULT SetSegmentKind(const int& kind) override;
  int GetSegmentKind() override { return segmentKind_; }
  [[nodiscard]] HRESULT ResetDrifting() override;

  // TEVIPPRPlanningGanttWrapObject
  [[nodiscard]] HRESULT SetWrapCount(const int& count) override;
  int GetWrapCount() override { return wrapCount_; }
  [[nodiscard]] HRESULT SetWrapStarts(ZORRawColldouble& starts) override;
  [[nodiscard]] HRESULT GetWrapStarts(ZORRawColldouble& starts) override;
  [[nodiscard]] HRESULT SetWrapEnds(ZORRawColldouble& ends) override;
  [[nodiscard]] HRESULT GetWrapEnds(ZORRawColldouble& ends) override;
  [[nodiscard]] HRESULT SetWrapKinds(ZORRawCollint& kinds) override;
  [[nodiscard]] HRESULT GetWrapKinds(ZORRawCollint& kinds) override;
  [[nodiscard]] HRESULT ResetWrap() override;

  // TEVIPPRPlanningGanttViewState: whether any row of the model may hold
  // the state the build's reset walks clear.
  unsigned char MayHoldDriftingState() override;
  unsigned char MayHoldWrapState() override;

 protected:
  double StoredDuration(int set) override;
  // The times the writers change. A segment shows its own row's times until
  // it is first written; that write starts from them, so that each writer
  // changes only what it writes.
  ActivityTimes& Times() override;
  double ReadStart(int set) override;
  double ReadEnd(int set) override;
  void CollectFamily(LinkFamily family, ZORListValZORBaseUnknown_var& linked,
                     ZORRawColldouble* values, ZORRawCollint* kinds) override;
  void CollectStoredDetails(ZORListValZORBaseUnknown_var& linked, ZORRawCollint& types,
                            ZORRawColldouble& values, ZORRawCollint& firstFlags,
                            ZORRawCollint& secondFlags, ZORRawCollint& further) override;

 private:
  ~GanttRow() override = default;
  ZORListValZORBaseUnknown_var ChildRows();
  // The times shown when the drifting start or end is not set.
  double BaseStart(int set);
  double BaseEnd(int set);

  // Whether the owner's links, families and stored durations are kept
  // below: a solve reads them from every row, and from here it does not
  // reach the owner, a cache miss away in a large model.
  bool KnowsOwnerLinks();
  // Whether the links kept below are the owner's row links as they stand:
  // kept, and none of them marked. The owner is asked for marks only while
  // some object holds any.
  bool ReadsKeptOwnerLinks();

  PlantObject* owner_;
  int proxyType_;
  TEVIPPRPlanningGanttProxy_var parent_;
  GanttRow* ownRow_;
  ActivityTimes times_;
  bool written_ = false;
  // The owner's model and stored durations, and once the owner's links are
  // in the model's store (they stay there and never change), those links
  // and their families.
  ModelState* model_ = nullptr;
  double stored_[kTimeSetCount] = {0.0, 0.0, 0.0};
  // The owner's child rows (ChildRowsOf) as of ModelState::childRowsEpoch
  // keptChildRowsEpoch_ (0: none kept).
  std::vector<GanttRow*> keptChildRows_;
  std::vector<PlantObject*> keptChildOwners_;  // by the same position
  unsigned long keptChildRowsEpoch_ = 0;
  const StoredLink<PlantObject>* ownerLinks_ = nullptr;
  size_t ownerLinkCount_ = 0;
  unsigned ownerFamilies_ = 0;

  double driftStart_ = -1.0;
  double driftEnd_ = -1.0;
  int segmentKind_ = -1;
  ZORListValZORBaseUnknown_var appended_;
  ZORListValZORBaseUnknown_var prepended_;
  ZORListValZORBaseUnknown_var removed_;

  // Whether the row holds drifting or wrap state set since its last reset,
  // each counted once in its model's driftedRows or wrappedRows.
  bool drifted_ = false;
  bool wrapped_ = false;
  // Notes that drifting or wrap state is being set on the row.
  void MarkDrifted();
  void MarkWrapped();

  int wrapCount_ = 0;
  ZORRawColldouble wrapStarts_;
  ZORRawColldouble wrapEnds_;
  ZORRawCollint wrapKinds_;
};

// Both kinds of node are made in HostObjects.cpp.
extern template class HostStoredNode<PathItem>;
extern template class HostStoredNode<PlantObject>;

// An object or a path item of a model, as its id names it.
struct ModelNode {
  PlantObject* object = nullptr;
  PathItem* item = nullptr;
};

// Everything a loaded model holds.
struct ModelState {
  std::string name;              // `name`, "" when the file gives none
  std::string timeUnit;          // `timeUnit`: "s", "min", "h" or ""
  std::string driftingSelector;  // `rules.driftingSystemSelector`, "" for no rule
  int proxyType = 3;
  PlantObject* root = nullptr;
  std::vector<OwnedComponent<PlantObject>> objects;  // file order
  std::vector<OwnedComponent<PathItem>> items;
  std::vector<OwnedComponent<HostConfiguration>> configurations;
  // Objects and path items in file order (a node before what it holds),
  // and the position of each id in that list.
  std::vector<ModelNode> nodes;
  ModelIdIndex nodeById;
  std::vector<std::string> objectIds;
  std::vector<std::string> configurationNames;
  // The product variant the host shows; empty: every occurrence.
  std::string selectedConfiguration;
  // The knowledge rules of this model, by rule id. They answer
  // ExecuteComputationRule for a context that belongs to the model.
  std::map<std::string, ComputationRule> rules;

  ModelState() = default;
  ModelState(const ModelState&) = delete;
  ModelState& operator=(const ModelState&) = delete;
  ~ModelState();

  bool HasConfiguration(const HostConfiguration* configuration) const;

  // Shows the model as the product variant `configuration` is built (empty:
  // every occurrence), as a real host's configuration filter does: an
  // occurrence not effective in it, and everything below it, leaves the
  // children lists, the links and the material flows of every other
  // object, so that a view solved now never meets it. The root always
  // stays. The name must be one of `configurationNames` or empty.
  void SelectConfiguration(const std::string& configuration);

  // How many rows hold drifting state, and wrap state, set since their
  // last reset (see TEVIPPRPlanningGanttViewState).
  int driftedRows = 0;
  int wrappedRows = 0;
  // How many objects and path items hold links marked as represented
  // (TreatLinkedObject) since their last reset: while none does, a row
  // reads its links without asking its object for marks.
  int markedNodes = 0;
  // Counts the changes of any object's children, of whether one is shown
  // and of an object's attributes: a row keeps its child rows while this
  // stays as it was when it listed them.
  unsigned long childRowsEpoch = 1;

  // Every object's stored links, in file order (PlantObject::StoredLinks).
  std::vector<StoredLink<PlantObject>> objectLinks;

  // The own row of proxy type `proxyType` of the object at `position`
  // (PlantObject::Position), or null when the selected configuration hides
  // the object or it has no row. The link readers of a solve ask this for
  // every predecessor of every link: answered from one array of the
  // model's objects, the question does not reach the predecessor itself,
  // somewhere in a heap of hundreds of MiB. The answer is kept until an
  // object is shown or hidden, or its attributes change.
  GanttRow* ShownRowAt(int position, int proxyType);
  void ForgetShownRows() { shownRowTables_.clear(); }

 private:
  // By position, for one proxy type: the answer of ShownRowAt, or
  // kRowNotAsked. One table per proxy type asked since the last change, so
  // that readers of two row types in turn do not refill one table.
  struct ShownRowTable {
    int proxyType;
    std::vector<GanttRow*> rows;
  };
  std::vector<ShownRowTable> shownRowTables_;
  size_t recentTable_ = 0;
};

// The shown own row of proxy type `proxyType` of a link's predecessor, null
// when the selected configuration hides it or it has no row.
GanttRow* PredecessorRow(ModelState* model, const StoredLink<PlantObject>& link, int proxyType);

// The host object behind any interface pointer of an occurrence, a row, a
// path item or a configuration; null for anything else.
PlantObject* AsPlantObject(ZORBaseUnknown* anything);
GanttRow* AsGanttRow(ZORBaseUnknown* anything);
PathItem* AsPathItem(ZORBaseUnknown* anything);
HostConfiguration* AsConfiguration(ZORBaseUnknown* anything);
// The model that an occurrence, a row or a path item belongs to; null for
// anything else and for a component of a model already dropped.
ModelState* ModelOf(ZORBaseUnknown* anything);

}  // namespace ppr_host
