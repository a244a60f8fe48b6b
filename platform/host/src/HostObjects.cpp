#include "HostObjects.h"

#include "HostKnowledge.h"
#include "ZORIgnoreResult.h"

namespace ppr_host {

namespace {

// The model object a linked row, occurrence or item stands for: marks are
// kept per linked object, whichever interface names it.
const void* LinkedNode(const ZORBaseUnknown_var& linked) {
  ZORBaseUnknown* identity = linked.Identity();
  if (identity == nullptr) return nullptr;
  if (GanttRow* row = AsGanttRow(identity)) return row->Owner();
  if (PlantObject* object = AsPlantObject(identity)) return object;
  if (PathItem* item = AsPathItem(identity)) return item;
  return identity;
}

// Whether the selected configuration keeps a link's predecessor in view;
// path items follow their operation, which a hidden object never reaches.
bool InView(const PlantObject* node) { return node->IsShown(); }
bool InView(const PathItem*) { return true; }

void AppendAttributes(const LinkAttributes& link, ZORRawColldouble* values, ZORRawCollint* kinds) {
  if (values) values->Append(link.value);
  if (kinds) kinds->Append(link.type);
}

}  // namespace

PlantObject* AsPlantObject(ZORBaseUnknown* anything) {
  return anything ? dynamic_cast<PlantObject*>(anything->GetImpl(0)) : nullptr;
}
GanttRow* AsGanttRow(ZORBaseUnknown* anything) {
  return anything ? dynamic_cast<GanttRow*>(anything->GetImpl(0)) : nullptr;
}
PathItem* AsPathItem(ZORBaseUnknown* anything) {
  return anything ? dynamic_cast<PathItem*>(anything->GetImpl(0)) : nullptr;
}
HostConfiguration* AsConfiguration(ZORBaseUnknown* anything) {
  return anything ? dynamic_cast<HostConfiguration*>(anything->GetImpl(0)) : nullptr;
}
ModelState* ModelOf(ZORBaseUnknown* anything) {
  if (PlantObject* object = AsPlantObject(anything)) return object->Model();
  if (GanttRow* row = AsGanttRow(anything)) return row->Owner() ? row->Owner()->Model() : nullptr;
  if (PathItem* item = AsPathItem(anything)) return item->Model();
  return nullptr;
}

// ---- HostStoredNode

template <class Self>
HostStoredNode<Self>::HostStoredNode(NodeData data, ModelState* model)
    : data_(std::move(data)), model_(model) {
  times_.Reset(data_.storedDuration);
}

template <class Self>
void HostStoredNode<Self>::SetData(NodeData data) {
  data_ = std::move(data);
  times_.Reset(data_.storedDuration);
}

template <class Self>
void HostStoredNode<Self>::MarkLinkFrom(const ZORBaseUnknown_var& linked) {
  if (const void* node = LinkedNode(linked)) marked_.insert(node);
}

template <class Self>
HRESULT HostStoredNode<Self>::TreatLinkedObject(const ZORBaseUnknown_var& linked, int& first,
                                                int& second) {
  first = 0;
  second = 0;
  MarkLinkFrom(linked);
  return S_OK;
}

template <class Self>
void HostStoredNode<Self>::ClearMarksAndAddedLinks() {
  marked_.clear();
  ClearAddedLinks();
}

static_assert(kFamilyCount <= 32, "one bit per link family");
// The host's families and the engine's one-call reader name them alike.
static_assert(static_cast<int>(TEVStoredLinkFamily::ExtraB) == kExtraB &&
                  static_cast<int>(TEVStoredLinkFamily::Cycle) == kCycle &&
                  static_cast<int>(TEVStoredLinkFamily::Start) == kStartLinked,
              "link families in the same order");

template <class Self>
bool HostStoredNode<Self>::MayHoldFamily(LinkFamily family) {
  if (!familiesKnown_) {
    families_ = 0;
    for (const StoredLink<Self>& link : links_) families_ |= 1u << link.attributes.family;
    familiesKnown_ = true;
  }
  return (families_ >> family & 1u) != 0;
}

template <class Self>
void HostStoredNode<Self>::CollectFamily(LinkFamily family, ZORListValZORBaseUnknown_var& linked,
                                         ZORRawColldouble* values, ZORRawCollint* kinds) {
  if (!MayHoldFamily(family)) return;
  for (const StoredLink<Self>& link : links_) {
    if (link.attributes.family != family || marked_.count(link.from) || !InView(link.from)) {
      continue;
    }
    linked.Append(ZORBaseUnknown_var(link.from));
    AppendAttributes(link.attributes, values, kinds);
  }
}

template <class Self>
void HostStoredNode<Self>::CollectStoredDetails(ZORListValZORBaseUnknown_var& linked,
                                                ZORRawCollint& types, ZORRawColldouble& values,
                                                ZORRawCollint& firstFlags,
                                                ZORRawCollint& secondFlags,
                                                ZORRawCollint& further) {
  for (const StoredLink<Self>& link : links_) {
    if (!InView(link.from)) continue;
    AppendLinkDetails(ZORBaseUnknown_var(link.from), link.attributes, linked, types, values,
                      firstFlags, secondFlags, further);
  }
}

template <class Self>
void HostStoredNode<Self>::ResetSolvedTimes() {
  times_.Reset(data_.storedDuration);
  IgnoreResult(SetStartOffset(0.0));  // our own setter, which cannot fail
}

template class HostStoredNode<PathItem>;
template class HostStoredNode<PlantObject>;

// ---- PathItem

PathItem::PathItem(NodeData data, ModelState* model) : HostStoredNode(std::move(data), model) {}

HRESULT PathItem::QueryInterface(const IID& iid, void** out) {
  return ZORQueryInterfaces<TEVITimedActivity, TEVITimedPrecedence>(this, iid, out);
}

void PathItem::ClearViewState() {
  ClearMarksAndAddedLinks();
  ResetSolvedTimes();
}

void PathItem::Detach() {
  ClearViewState();
  links_.clear();
  model_ = nullptr;
}

// ---- PlantObject

PlantObject::PlantObject(NodeData data, OccurrenceAttributes attributes, ModelState* model)
    : HostStoredNode(std::move(data), model), attributes_(std::move(attributes)) {}

PlantObject::~PlantObject() = default;

HRESULT PlantObject::QueryInterface(const IID& iid, void** out) {
  // Only systems take part in material flows, caches and premises.
  const bool systemOnly =
      iid == TEVIPLMLmMaterialFlows::InterfaceId() || iid == TEVIPPRCacheSystem::InterfaceId() ||
      iid == TEVIPPRCacheObject::InterfaceId() || iid == TEVIPPRPremisesUsage::InterfaceId();
  if (systemOnly) {
    if (out == nullptr) return E_INVALIDARG;
    *out = nullptr;
    if (!IsSystem()) return E_NOINTERFACE;
    return ZORQueryInterfaces<TEVIPLMLmMaterialFlows, TEVIPPRCacheSystem, TEVIPPRCacheObject,
                              TEVIPPRPremisesUsage>(this, iid, out);
  }
  return ZORQueryInterfaces<ZORIPLMNavOccurrence, TEVIPLMLmOccurrence, TEVIMPObject,
                            TEVIMPConditionalFlowCategory, ZORIConfiguredObjectDisplay,
                            TEVIPLMLmOperationAttributeMgt, TEVITimedActivity, TEVITimedPrecedence,
                            TEVIPPRPlanningGanttProxied, TEVIMPOperationPathDefinition,
                            ZORIInstance>(this, iid, out);
}

GanttRow* PlantObject::OwnRow(int proxyType) {
  if (recentRow_ != nullptr && recentRowType_ == proxyType) return recentRow_;
  if (!attributes_.hasRow || model_ == nullptr) return nullptr;
  auto found = ownRows_.find(proxyType);
  GanttRow* row = nullptr;
  if (found != ownRows_.end()) {
    row = found->second.get();
  } else {
    row = new GanttRow(this, proxyType, nullptr, nullptr);
    ownRows_[proxyType].reset(row);
  }
  recentRow_ = row;
  recentRowType_ = proxyType;
  return row;
}

void PlantObject::ClearViewState() {
  ClearMarksAndAddedLinks();
  ResetSolvedTimes();
  for (auto& entry : ownRows_) {
    entry.second->ClearAddedLinks();
    entry.second->ResetSolvedTimes();
  }
  for (SegmentEntry& segment : segments_) {
    segment.row->ClearAddedLinks();
    segment.row->ResetSolvedTimes();
  }
}

void PlantObject::Detach() {
  ClearViewState();
  for (auto& entry : ownRows_) entry.second->Detach();
  for (SegmentEntry& segment : segments_) segment.row->Detach();
  segments_.clear();
  recentRow_ = nullptr;
  ownRows_.clear();
  father_ = nullptr;
  children_.clear();
  childRows_.clear();
  ForgetChildRows();
  items_.clear();
  flowSources_.clear();
  links_.clear();
  model_ = nullptr;
}

HRESULT PlantObject::GetFather(ZORIPLMNavOccurrence*& father) {
  father = nullptr;
  if (father_ == nullptr) return E_FAIL;
  father = father_;
  static_cast<ZORBaseUnknown*>(father_)->AddRef();
  return S_OK;
}

bool PlantObject::IsEffectiveIn(const std::string& configuration) const {
  return attributes_.effectiveEverywhere || attributes_.effectiveIn.count(configuration) != 0;
}

HRESULT PlantObject::ListChildren(ZORList<ZORIPLMNavOccurrence*>& children) {
  // The walks of a solve list every system's children several times; each
  // child is a cache miss away (its flag, then its count): asking for all
  // their lines first lets the misses overlap.
  for (PlantObject* child : children_) {
    __builtin_prefetch(&child->hidden_);
    __builtin_prefetch(static_cast<ZORBaseUnknown*>(child), 1);
  }
  for (PlantObject* child : children_) {
    if (!child->IsShown()) continue;
    static_cast<ZORBaseUnknown*>(child)->AddRef();
    children.Append(child);
  }
  return S_OK;
}

HRESULT PlantObject::GetInstance(ZORBaseUnknown*& instance) {
  // The occurrence carries its own attributes.
  instance = static_cast<ZORBaseUnknown*>(this);
  instance->AddRef();
  return S_OK;
}

HRESULT PlantObject::GetKnowledgeObject(ZORBaseUnknown*& knowledgeObject) {
  knowledgeObject = static_cast<ZORBaseUnknown*>(this);
  knowledgeObject->AddRef();
  return S_OK;
}

HRESULT PlantObject::GetProcessType(int& processType) {
  processType = attributes_.processType;
  return S_OK;
}

HRESULT PlantObject::GetProcessCategory(int& category, int& subCategory) {
  category = attributes_.category;
  subCategory = 0;
  return S_OK;
}

HRESULT PlantObject::GetDriftable(unsigned char& driftable) {
  driftable = attributes_.driftable ? 1 : 0;
  return S_OK;
}

HRESULT PlantObject::GetMaterialFlowCacheObjects(ZORList<TEVIPPRCacheObject_var>& objects) {
  for (PlantObject* from : flowSources_) {
    if (from->IsShown()) objects.Append(TEVIPPRCacheObject_var(from));
  }
  return S_OK;
}

HRESULT PlantObject::GetPathItems(ZORList<ZORBaseUnknown_var>& items, int) {
  for (PathItem* item : items_) items.Append(ZORBaseUnknown_var(item));
  return S_OK;
}

ZORBaseUnknown* PlantObject::GetType() { return new HostCkeType(); }

ZORIValue* PlantObject::GetValue(const ZORUnicodeString& attributeName) {
  if (attributeName == "V_CycleTime" && attributes_.hasCycleTime) {
    return HostValue::MakeReal(attributes_.cycleTime);
  }
  return nullptr;
}

ZORBaseUnknown_var PlantObject::GetActivityProxy() {
  if (model_ == nullptr) return nullptr;
  return ZORBaseUnknown_var(OwnRow(model_->proxyType));
}

ZORListValZORBaseUnknown_var PlantObject::ChildList() {
  ZORListValZORBaseUnknown_var children;
  for (PlantObject* child : children_) {  // as in ListChildren
    __builtin_prefetch(&child->hidden_);
    __builtin_prefetch(static_cast<ZORBaseUnknown*>(child), 1);
  }
  for (PlantObject* child : children_) {
    if (child->IsShown()) children.Append(ZORBaseUnknown_var(child));
  }
  return children;
}

template <class Visit>
void PlantObject::VisitSubtree(Visit visit) {
  // The loader builds a tree, so the walk meets each object once and never
  // more objects than the model holds; that bound only keeps the walk
  // finite should a child list ever loop back (clearing twice is harmless).
  // No visited set: it cost one allocation per object of every solve.
  size_t budget = model_ != nullptr ? model_->objects.size() : 1;
  std::vector<PlantObject*> pending = {this};
  while (!pending.empty() && budget > 0) {
    --budget;
    PlantObject* object = pending.back();
    pending.pop_back();
    visit(*object);
    pending.insert(pending.end(), object->children_.rbegin(), object->children_.rend());
  }
}

void PlantObject::ClearSubtreeViewState() {
  VisitSubtree([](PlantObject& object) {
    object.ClearViewState();
    for (PathItem* item : object.items_) item->ClearViewState();
  });
}

void PlantObject::ClearSubtreeMarks() {
  VisitSubtree([](PlantObject& object) {
    object.ClearMarksAndAddedLinks();
    IgnoreResult(object.SetStartOffset(0.0));  // our own setter, which cannot fail
    for (PathItem* item : object.items_) item->ClearMarks();
  });
}

HRESULT PlantObject::PrepareTimedObject() {
  ClearSubtreeMarks();
  return S_OK;
}

TEVIPPRPlanningGanttProxy_var PlantObject::GetGanttProxy(
    const TEVPPRPlanningGanttProxyType& proxyType, const TEVIPPRPlanningGanttProxy_var& parent) {
  GanttRow* own = OwnRow(proxyType);
  if (own == nullptr) return nullptr;
  if (parent == nullptr) return TEVIPPRPlanningGanttProxy_var(own);
  ZORBaseUnknown* parentIdentity = parent.Identity();
  for (SegmentEntry& segment : segments_) {
    if (segment.proxyType == proxyType && segment.row->Parent().Identity() == parentIdentity) {
      return TEVIPPRPlanningGanttProxy_var(segment.row.get());
    }
  }
  SegmentEntry entry{proxyType,
                     OwnedComponent<GanttRow>(new GanttRow(this, proxyType, parent, own))};
  GanttRow* made = entry.row.get();
  segments_.push_back(std::move(entry));
  return TEVIPPRPlanningGanttProxy_var(made);
}

HRESULT PlantObject::GetGanttProxies(const TEVPPRPlanningGanttProxyType& proxyType,
                                     ZORList<ZORBaseUnknown_var>& rows,
                                     ZORList<ZORBaseUnknown_var>& parents) {
  GanttRow* own = OwnRow(proxyType);
  if (own == nullptr) return S_OK;
  rows.Append(ZORBaseUnknown_var(own));
  parents.Append(ZORBaseUnknown_var());
  for (SegmentEntry& segment : segments_) {
    if (segment.proxyType != proxyType) continue;
    rows.Append(ZORBaseUnknown_var(segment.row.get()));
    parents.Append(ZORBaseUnknown_var(segment.row->Parent()));
  }
  return S_OK;
}

void PlantObject::CollectChildRows(int proxyType, ZORListValZORBaseUnknown_var& rows) {
  // The kept list is asked first: for the many operations without children
  // that is the one line of the object a walk reaches (kept beside hidden_
  // and the recent row); Detach drops the list.
  if (childRowsType_ != proxyType) {
    if (model_ == nullptr) return;  // detached: no child has a row
    childRows_.clear();
    for (PlantObject* child : children_) __builtin_prefetch(&child->hidden_);
    for (PlantObject* child : children_) {
      if (!child->IsShown()) continue;
      if (GanttRow* row = child->OwnRow(proxyType)) childRows_.push_back(row);
    }
    childRowsType_ = proxyType;
  }
  // Each row's count is written, one cache miss per row unless asked for
  // before (as in ListChildren).
  for (GanttRow* row : childRows_) __builtin_prefetch(static_cast<ZORBaseUnknown*>(row), 1);
  for (GanttRow* row : childRows_) rows.Append(ZORBaseUnknown_var(row));
}

void PlantObject::CollectRowFamily(int proxyType, LinkFamily family,
                                   ZORListValZORBaseUnknown_var& linked, ZORRawColldouble* values,
                                   ZORRawCollint* kinds) {
  if (!MayHoldFamily(family)) return;
  for (const StoredLink<PlantObject>& link : links_) __builtin_prefetch(&link.from->hidden_);
  for (const StoredLink<PlantObject>& link : links_) {
    if (link.attributes.family != family || marked_.count(link.from) || !link.from->IsShown()) {
      continue;
    }
    GanttRow* row = link.from->OwnRow(proxyType);
    if (row == nullptr) continue;
    linked.Append(ZORBaseUnknown_var(row));
    AppendAttributes(link.attributes, values, kinds);
  }
}

void PlantObject::AppendRowLinks(int proxyType, ZORList<TEVStoredLink>& links) {
  // The predecessors lie anywhere in the model, each a cache miss away:
  // asking for all their lines first lets the misses overlap instead of
  // coming one after the other.
  for (const StoredLink<PlantObject>& link : links_) __builtin_prefetch(&link.from->hidden_);
  for (const StoredLink<PlantObject>& link : links_) {
    if (link.attributes.family == kCycle || marked_.count(link.from) || !link.from->IsShown()) {
      continue;
    }
    GanttRow* row = link.from->OwnRow(proxyType);
    if (row == nullptr) continue;
    TEVStoredLink given;
    given.predecessor = static_cast<ZORBaseUnknown*>(row);  // its GetImpl(0)
    given.family = static_cast<TEVStoredLinkFamily>(link.attributes.family);
    given.value = link.attributes.value;
    links.Append(given);
  }
}

void PlantObject::CollectRowDetails(int proxyType, ZORListValZORBaseUnknown_var& linked,
                                    ZORRawCollint& types, ZORRawColldouble& values,
                                    ZORRawCollint& firstFlags, ZORRawCollint& secondFlags,
                                    ZORRawCollint& further) {
  for (const StoredLink<PlantObject>& link : links_) __builtin_prefetch(&link.from->hidden_);
  for (const StoredLink<PlantObject>& link : links_) {
    if (!link.from->IsShown()) continue;
    GanttRow* row = link.from->OwnRow(proxyType);
    if (row == nullptr) continue;
    AppendLinkDetails(ZORBaseUnknown_var(row), link.attributes, linked, types, values, firstFlags,
                      secondFlags, further);
  }
}

// ---- ModelState

ModelState::~ModelState() {
  // One pass, so that each component is read from memory once: it is
  // detached (its handles dropped, its back pointers cut) and then the
  // model's reference on it is released. A component that another one
  // still holds a handle on lives until that one is detached, and is
  // detached already by then; teardown reads nothing through the raw
  // pointers that a released component leaves behind.
  for (auto& object : objects) {
    object->Detach();
    object.reset();
  }
  for (auto& item : items) {
    item->Detach();
    item.reset();
  }
  for (auto& configuration : configurations) {
    configuration->Detach();
    configuration.reset();
  }
  root = nullptr;
  rules.clear();
  nodeById.Clear();
  nodes.clear();
  objects.clear();
  items.clear();
  configurations.clear();
}

void ModelState::SelectConfiguration(const std::string& configuration) {
  selectedConfiguration = configuration;
  // File order puts every father before its children.
  for (auto& object : objects) {
    PlantObject* father = object->Father();
    const bool hidden = !configuration.empty() && father != nullptr &&
                        (!father->IsShown() || !object->IsEffectiveIn(configuration));
    object->SetHidden(hidden);
  }
}

bool ModelState::HasConfiguration(const HostConfiguration* configuration) const {
  for (const auto& held : configurations) {
    if (held.get() == configuration) return true;
  }
  return false;
}

}  // namespace ppr_host
