// GanttRow: the host's Gantt rows (own rows and segments).
#include "HostObjects.h"
#include "ZORIgnoreResult.h"

namespace ppr_host {

namespace {

// The body of the row's plain accessors: copy a value across, report S_OK.
template <class T>
HRESULT Copy(const T& from, T& to) {
  to = from;
  return S_OK;
}

}  // namespace

GanttRow::GanttRow(PlantObject* owner, int proxyType, const TEVIPPRPlanningGanttProxy_var& parent,
                   GanttRow* ownRow)
    : owner_(owner), proxyType_(proxyType), parent_(parent), ownRow_(ownRow) {
  const double(&stored)[kTimeSetCount] = owner->Data().storedDuration;
  times_.Reset(stored);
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
  IgnoreResult(ResetWrap());
  ClearAddedLinks();
  appended_.RemoveAll();
  prepended_.RemoveAll();
  removed_.RemoveAll();
  parent_ = nullptr;
  ownRow_ = nullptr;
  owner_ = nullptr;
}

void GanttRow::ResetSolvedTimes() {
  if (owner_ != nullptr) times_.Reset(owner_->Data().storedDuration);
  written_ = false;
  IgnoreResult(SetStartOffset(0.0));  // our own setter, which cannot fail
}

ZORBaseUnknown_var GanttRow::GetProxiedObject() { return ZORBaseUnknown_var(owner_); }

ZORBaseUnknown_var GanttRow::GetActivityProxy() { return ZORBaseUnknown_var(this); }

unsigned char GanttRow::IsExpandable() { return owner_ ? owner_->IsExpandable() : 0; }

ZORUnicodeString GanttRow::GetName() { return owner_ ? owner_->GetName() : ZORUnicodeString(); }

ZORListValZORBaseUnknown_var GanttRow::ChildRows() {
  // A segment shows the same child rows as the own row; the library takes
  // them out and appends the child segments.
  ZORListValZORBaseUnknown_var rows;
  if (owner_) owner_->CollectChildRows(proxyType_, rows);
  return rows;
}

double GanttRow::StoredDuration(int set) {
  return owner_ ? owner_->Data().storedDuration[set] : 0.0;
}

double GanttRow::BaseStart(int set) {
  if (ownRow_ != nullptr && !written_) return ownRow_->BaseStart(set);
  return times_.start[set];
}

double GanttRow::BaseEnd(int set) {
  if (ownRow_ != nullptr && !written_) return ownRow_->BaseEnd(set);
  return times_.start[set] + times_.duration[set];
}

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

void GanttRow::CollectFamily(LinkFamily family, ZORListValZORBaseUnknown_var& linked,
                             ZORRawColldouble* values, ZORRawCollint* kinds) {
  // A segment holds only the links added to it, and those are described by
  // GetPrecedenceDetails alone.
  if (owner_ && !IsSegment()) owner_->CollectRowFamily(proxyType_, family, linked, values, kinds);
}

HRESULT GanttRow::AppendStoredLinks(ZORList<TEVStoredLink>& links) {
  if (owner_ && !IsSegment()) owner_->AppendRowLinks(proxyType_, links);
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
  if (drifted_) return;
  drifted_ = true;
  if (owner_ != nullptr && owner_->Model() != nullptr) ++owner_->Model()->driftedRows;
}

void GanttRow::MarkWrapped() {
  if (wrapped_) return;
  wrapped_ = true;
  if (owner_ != nullptr && owner_->Model() != nullptr) ++owner_->Model()->wrappedRows;
}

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

HRESULT GanttRow::AddRemovedChild(const TEVIPPRPlanningGanttProxy_var& row) {
  MarkDrifted();
  removed_.Append(ZORBaseUnknown_var(row));
  return S_OK;
}

HRESULT GanttRow::GetRemovedChildren(ZORListValZORBaseUnknown_var& rows) {
  return Copy(removed_, rows);
}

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
  if (drifted_) {
    drifted_ = false;
    if (owner_ != nullptr && owner_->Model() != nullptr) --owner_->Model()->driftedRows;
  }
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
