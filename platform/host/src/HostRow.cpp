// GanttRow: the host's Gantt rows (own rows and segments).
#include "HostObjects.h"
#include "ZORIgnoreResult.h"

namespace ppr_host {

namespace {

// The body of the row's plain accessors: copy a value across, report S_OK.
template <class T>
HRESULT Copy(const T& from, T& to) {
  // Assignment replaces what the target held, so a getter built on this overwrites the caller's
  // list where ChildRows and CollectFamily append to theirs.
  to = from;
  return S_OK;
}

}  // namespace

// The owner is dereferenced here without a test, so it must not be null; it becomes null only
// later, in Detach. A non-null ownRow makes this row read its base times through that row until it
// gets times of its own.
GanttRow::GanttRow(PlantObject* owner, int proxyType, const TEVIPPRPlanningGanttProxy_var& parent,
                   GanttRow* ownRow)
    : owner_(owner), proxyType_(proxyType), parent_(parent), ownRow_(ownRow) {
  // The durations are copied into the row so that StoredDuration and ResetSolvedTimes can answer
  // from stored_ without going back to the owner's data.
  const double(&stored)[kTimeSetCount] = owner->Data().storedDuration;
  for (int set = 0; set < kTimeSetCount; ++set) stored_[set] = stored[set];
  model_ = owner->Model();
  times_.Reset(stored);
}

// Fetches the owner's link range on first use and keeps only a pointer and a count. A failed
// attempt is not remembered, so a later call tries again. Once the pointer is set it is not
// refreshed before Detach, so the owner's stored links must stay in place and unchanged for as
// long as the row uses them.
bool GanttRow::KnowsOwnerLinks() {
  if (ownerLinks_ != nullptr) return true;
  if (owner_ == nullptr || !owner_->LinksStored()) return false;
  const auto range = owner_->StoredLinks();
  ownerLinks_ = range.begin();
  ownerLinkCount_ = range.size();
  ownerFamilies_ = owner_->FamiliesHeld();
  return true;
}

bool GanttRow::ReadsKeptOwnerLinks() {
  if (!KnowsOwnerLinks() || model_ == nullptr) return false;
  // The model-wide count is tested first: while no node is marked, the owner need not be asked
  // about its own links.
  return model_->markedNodes == 0 || !owner_->HasMarkedLinks();
}

HRESULT GanttRow::QueryInterface(const IID& iid, void** out) {
  return ZORQueryInterfaces<TEVIPPRPlanningGanttProxy, TEVITimedActivity, TEVITimedPrecedence,
                            TEVIPPRPlanningGanttDriftingObject, TEVIPPRPlanningGanttWrapObject,
                            TEVITimedStoredLinks, TEVIPPRPlanningGanttViewState>(this, iid, out);
}

void GanttRow::Detach() {
  // Our own resets, which cannot fail; the drifting one also leaves the
  // model's counts as they should be.
  IgnoreResult(ResetDrifting());
  // Both resets must run before owner_ is cleared below, because they lower the model's counts
  // through owner_->Model(). With the owner gone first, driftedRows and wrappedRows would stay too
  // high.
  IgnoreResult(ResetWrap());
  ClearAddedLinks();
  appended_.RemoveAll();
  prepended_.RemoveAll();
  removed_.RemoveAll();
  parent_ = nullptr;
  ownRow_ = nullptr;
  owner_ = nullptr;
  model_ = nullptr;
  ownerLinks_ = nullptr;
  ownerLinkCount_ = 0;
  keptChildRows_.clear();
  keptChildOwners_.clear();
  keptChildRowsEpoch_ = 0;
}

void GanttRow::ResetSolvedTimes() {
  if (owner_ != nullptr) times_.Reset(stored_);
  // Clearing the flag sends a row that has an own row back to reading that row's times, whatever
  // times_ holds.
  written_ = false;
  IgnoreResult(SetStartOffset(0.0));  // our own setter, which cannot fail
}

ZORBaseUnknown_var GanttRow::GetProxiedObject() { return ZORBaseUnknown_var(owner_); }

ZORBaseUnknown_var GanttRow::GetActivityProxy() { return ZORBaseUnknown_var(this); }

unsigned char GanttRow::IsExpandable() { return owner_ ? owner_->IsExpandable() : 0; }

ZORUnicodeString GanttRow::GetName() { return owner_ ? owner_->GetName() : ZORUnicodeString(); }

// Answers in one of three ways: an empty list once detached, the owner's own collection when there
// is no model, and otherwise the kept rows, rebuilt when the model's epoch has moved on.
ZORListValZORBaseUnknown_var GanttRow::ChildRows() {
  // A segment shows the same child rows as the own row; the library takes
  // them out and appends the child segments.
  ZORListValZORBaseUnknown_var rows;
  if (owner_ == nullptr) return rows;
  if (model_ == nullptr) {
    owner_->CollectChildRows(proxyType_, rows);
    return rows;
  }
  // Kept in the row: a build lists every row's children several times, and
  // most rows have none, which the row then answers without its owner.
  if (keptChildRowsEpoch_ != model_->childRowsEpoch) {
    // Rows and owners are rebuilt together and stay index for index the same. Whatever changes the
    // child rows has to change childRowsEpoch too, or this row goes on giving the old list.
    keptChildRows_ = owner_->ChildRowsOf(proxyType_);
    keptChildOwners_.clear();
    for (GanttRow* row : keptChildRows_) keptChildOwners_.push_back(row->owner_);
    keptChildRowsEpoch_ = model_->childRowsEpoch;
  }
  // The walks that list a row's children go on to ask each child for its
  // object, and the object for its kind: asking for those lines now lets
  // the misses overlap.
  for (GanttRow* row : keptChildRows_) __builtin_prefetch(static_cast<ZORBaseUnknown*>(row), 1);
  for (PlantObject* owner : keptChildOwners_) {
    // A prefetch is only a hint and does not change the result; the second argument 1 asks for the
    // cache line in a state ready for writing.
    __builtin_prefetch(static_cast<ZORBaseUnknown*>(owner), 1);
    __builtin_prefetch(&owner->Attributes());
  }
  for (GanttRow* row : keptChildRows_) rows.Append(ZORBaseUnknown_var(row));
  return rows;
}

// The set is not range-checked here or in the time readers below: it must lie from 0 to
// kTimeSetCount - 1.
double GanttRow::StoredDuration(int set) { return owner_ ? stored_[set] : 0.0; }

// Until Times() has been called on it, a row with an own row passes the question on, so later
// changes to the own row's times show through.
double GanttRow::BaseStart(int set) {
  if (ownRow_ != nullptr && !written_) return ownRow_->BaseStart(set);
  return times_.start[set];
}

double GanttRow::BaseEnd(int set) {
  if (ownRow_ != nullptr && !written_) return ownRow_->BaseEnd(set);
  return times_.start[set] + times_.duration[set];
}

// Gives write access, and on the first call copies the own row's times so that the two can differ
// from then on. Calling it merely to read also cuts that tie, until ResetSolvedTimes. An own row
// running from 10 to 14 gives start 10 and duration 4 here.
ActivityTimes& GanttRow::Times() {
  if (ownRow_ != nullptr && !written_) {
    for (int set = 0; set < kTimeSetCount; ++set) {
      const double start = ownRow_->BaseStart(set);
      times_.start[set] = start;
      times_.duration[set] = ownRow_->BaseEnd(set) - start;
    }
    written_ = true;
  }
  return times_;
}

// A negative drift value means none is set, so 0.0 counts as a real start. One drift value stands
// in for every time set, and the base times underneath are left untouched.
double GanttRow::ReadStart(int set) { return driftStart_ >= 0.0 ? driftStart_ : BaseStart(set); }

double GanttRow::ReadEnd(int set) { return driftEnd_ >= 0.0 ? driftEnd_ : BaseEnd(set); }

HRESULT GanttRow::TreatLinkedObject(const ZORBaseUnknown_var& linked, int& first, int& second) {
  first = 0;
  second = 0;
  if (owner_) owner_->MarkLinkFrom(linked);
  return S_OK;
}

HRESULT GanttRow::PrepareTimedObject() {
  if (owner_ && !IsSegment()) owner_->ClearSubtreeViewState();
  return S_OK;
}

// Appends to the caller's lists without clearing them. Values and kinds may be null when the
// caller does not want them.
void GanttRow::CollectFamily(LinkFamily family, ZORListValZORBaseUnknown_var& linked,
                             ZORRawColldouble* values, ZORRawCollint* kinds) {
  // A segment holds only the links added to it, and those are described by
  // GetPrecedenceDetails alone.
  if (owner_ == nullptr || IsSegment()) return;
  // Without marks on its owner, the row answers from what it keeps of its
  // owner's links.
  if (!ReadsKeptOwnerLinks()) {
    owner_->CollectRowFamily(proxyType_, family, linked, values, kinds);
    return;
  }
  // One bit per family lets the row skip the scan when its owner has no such link. With family 2
  // and bits 0101, the shift gives 01 and the lowest bit is 1, so the scan goes ahead; family 1
  // would return here.
  if ((ownerFamilies_ >> family & 1u) == 0) return;
  for (size_t at = 0; at < ownerLinkCount_; ++at) {
    const StoredLink<PlantObject>& link = ownerLinks_[at];
    if (link.attributes.family != family) continue;
    GanttRow* row = PredecessorRow(model_, link, proxyType_);
    // Skipping before the first append keeps linked, values and kinds in step, so that the same
    // index describes the same link in each.
    if (row == nullptr) continue;
    linked.Append(ZORBaseUnknown_var(row));
    if (values) values->Append(link.attributes.value);
    if (kinds) kinds->Append(link.attributes.type);
  }
}

// Gives the links of all families but kCycle in a single pass, where CollectFamily needs one call
// per family. It takes the same choice between kept links and the owner.
HRESULT GanttRow::AppendStoredLinks(ZORList<TEVStoredLink>& links) {
  if (owner_ == nullptr || IsSegment()) return S_OK;
  if (!ReadsKeptOwnerLinks()) {
    owner_->AppendRowLinks(proxyType_, links);
    return S_OK;
  }
  for (size_t at = 0; at < ownerLinkCount_; ++at) {
    const StoredLink<PlantObject>& link = ownerLinks_[at];
    if (link.attributes.family == kCycle) continue;
    GanttRow* row = PredecessorRow(model_, link, proxyType_);
    if (row == nullptr) continue;
    TEVStoredLink given;
    given.predecessor = static_cast<ZORBaseUnknown*>(row);  // its GetImpl(0)
    // The number is carried over as it is, so the two enumerations must give the same number to
    // each family that gets this far.
    given.family = static_cast<TEVStoredLinkFamily>(link.attributes.family);
    given.value = link.attributes.value;
    links.Append(given);
  }
  return S_OK;
}

void GanttRow::CollectStoredDetails(ZORListValZORBaseUnknown_var& linked, ZORRawCollint& types,
                                    ZORRawColldouble& values, ZORRawCollint& firstFlags,
                                    ZORRawCollint& secondFlags, ZORRawCollint& further) {
  if (owner_ && !IsSegment()) {
    owner_->CollectRowDetails(proxyType_, linked, types, values, firstFlags, secondFlags, further);
  }
}

// ---- Drifting

void GanttRow::MarkDrifted() {
  // A row is counted once however many setters run: SetStart followed by SetEnd raises driftedRows
  // by 1, and ResetDrifting takes that 1 off again.
  if (drifted_) return;
  drifted_ = true;
  if (owner_ != nullptr && owner_->Model() != nullptr) ++owner_->Model()->driftedRows;
}

void GanttRow::MarkWrapped() {
  if (wrapped_) return;
  wrapped_ = true;
  if (owner_ != nullptr && owner_->Model() != nullptr) ++owner_->Model()->wrappedRows;
}

// A quick test for the whole model, not for this row: one drifted row makes every row of the model
// answer 1. Without a model there is no count to rely on, so the answer is 1 as well.
unsigned char GanttRow::MayHoldDriftingState() {
  const ModelState* model = owner_ != nullptr ? owner_->Model() : nullptr;
  return model == nullptr || model->driftedRows > 0 ? 1 : 0;
}

unsigned char GanttRow::MayHoldWrapState() {
  const ModelState* model = owner_ != nullptr ? owner_->Model() : nullptr;
  return model == nullptr || model->wrappedRows > 0 ? 1 : 0;
}

HRESULT GanttRow::AddAppendedChild(const TEVIPPRPlanningGanttProxy_var& row) {
  MarkDrifted();
  appended_.Append(ZORBaseUnknown_var(row));
  return S_OK;
}

HRESULT GanttRow::GetAppendedChildren(ZORListValZORBaseUnknown_var& rows) {
  return Copy(appended_, rows);
}

HRESULT GanttRow::AddPrependedChild(const TEVIPPRPlanningGanttProxy_var& row) {
  MarkDrifted();
  prepended_.Append(ZORBaseUnknown_var(row));
  return S_OK;
}

HRESULT GanttRow::GetPrependedChildren(ZORListValZORBaseUnknown_var& rows) {
  return Copy(prepended_, rows);
}

// The child is only noted here; ChildRows does not consult this list, nor the appended and
// prepended ones.
HRESULT GanttRow::AddRemovedChild(const TEVIPPRPlanningGanttProxy_var& row) {
  MarkDrifted();
  removed_.Append(ZORBaseUnknown_var(row));
  return S_OK;
}

HRESULT GanttRow::GetRemovedChildren(ZORListValZORBaseUnknown_var& rows) {
  return Copy(removed_, rows);
}

// The row is marked even when the value is negative, although ReadStart then still gives the base
// start.
HRESULT GanttRow::SetStart(const double& start) {
  MarkDrifted();
  return Copy(start, driftStart_);
}

HRESULT GanttRow::SetEnd(const double& end) {
  MarkDrifted();
  return Copy(end, driftEnd_);
}

HRESULT GanttRow::SetSegmentKind(const int& kind) {
  MarkDrifted();
  return Copy(kind, segmentKind_);
}

HRESULT GanttRow::ResetDrifting() {
  // Only a row that was counted lowers the count, so calling this twice, or on a row never marked,
  // leaves driftedRows correct. The fields below are cleared either way.
  if (drifted_) {
    drifted_ = false;
    if (owner_ != nullptr && owner_->Model() != nullptr) --owner_->Model()->driftedRows;
  }
  // -1.0 is the unset value that ReadStart and ReadEnd test for; resetting to 0.0 would pin the
  // row to time zero.
  driftStart_ = -1.0;
  driftEnd_ = -1.0;
  segmentKind_ = -1;
  appended_.RemoveAll();
  prepended_.RemoveAll();
  removed_.RemoveAll();
  return S_OK;
}

// ---- Wrap

HRESULT GanttRow::SetWrapCount(const int& count) {
  // The count and the three lists are set separately and nothing here compares them, so the caller
  // has to keep them consistent.
  MarkWrapped();
  return Copy(count, wrapCount_);
}

HRESULT GanttRow::SetWrapStarts(ZORRawColldouble& starts) {
  MarkWrapped();
  return Copy(starts, wrapStarts_);
}

HRESULT GanttRow::GetWrapStarts(ZORRawColldouble& starts) { return Copy(wrapStarts_, starts); }

HRESULT GanttRow::SetWrapEnds(ZORRawColldouble& ends) {
  MarkWrapped();
  return Copy(ends, wrapEnds_);
}

HRESULT GanttRow::GetWrapEnds(ZORRawColldouble& ends) { return Copy(wrapEnds_, ends); }

HRESULT GanttRow::SetWrapKinds(ZORRawCollint& kinds) {
  MarkWrapped();
  return Copy(kinds, wrapKinds_);
}

HRESULT GanttRow::GetWrapKinds(ZORRawCollint& kinds) { return Copy(wrapKinds_, kinds); }

HRESULT GanttRow::ResetWrap() {
  // Wrap state has its own flag and count, so it can be reset while the drifting state stays, and
  // the other way round.
  if (wrapped_) {
    wrapped_ = false;
    if (owner_ != nullptr && owner_->Model() != nullptr) --owner_->Model()->wrappedRows;
  }
  wrapCount_ = 0;
  wrapStarts_.RemoveAll();
  wrapEnds_.RemoveAll();
  wrapKinds_.RemoveAll();
  return S_OK;
}

}  // namespace ppr_host
