/*
 * Keeps the reference count, identity and class description of a component. An object starts with
 * one reference for its creator, AddRef and a successful QueryInterface add more, and the Release
 * that reaches zero deletes it. A separate process-wide counter follows constructions and
 * destructions. Class questions such as IsA go through GetMetaObject to a meta class made on first
 * use.
 */
#include "ZORBaseUnknown.h"

#include <atomic>
#include <new>

#include "ZORMetaClass.h"

const IID IID_ZORBaseUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const CLSID CLSID_ZORBaseUnknown = {0x7A0B0001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace {
std::atomic<long> liveObjects{0};
}  // namespace

ZORBaseUnknown::ZORBaseUnknown() : refCount_(1) { ++liveObjects; }

// A copy is a new object with its own single reference; the source's count is not taken over.
ZORBaseUnknown::ZORBaseUnknown(const ZORBaseUnknown&) : refCount_(1) { ++liveObjects; }

ZORBaseUnknown::~ZORBaseUnknown() { --liveObjects; }

long ZORBaseUnknown::LiveObjectCount() { return liveObjects.load(); }

HRESULT ZORBaseUnknown::QueryInterface(const IID& iid, void** out) {
  if (out == nullptr) return E_INVALIDARG;
  if (iid == IID_ZORBaseUnknown || iid == CLSID_ZORBaseUnknown) {
    *out = this;
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  // The out pointer is null by now, which is what makes a ZORHandle null after a failed query.
  return E_NOINTERFACE;
}

ULONG ZORBaseUnknown::AddRef() { return ++refCount_; }

ULONG ZORBaseUnknown::Release() {
  // Held in a local because refCount_ is gone once the object has deleted itself.
  const ULONG remaining = --refCount_;
  if (remaining == 0) delete this;
  return remaining;
}

ZORBaseUnknown* ZORBaseUnknown::GetImpl(int) { return this; }

ZORMetaClass* ZORBaseUnknown::MetaObject() {
  static ZORMetaClass* meta =
      new ZORMetaClass(CLSID_ZORBaseUnknown, "ZORBaseUnknown", nullptr, nullptr, 1);
  return meta;
}

const CLSID& ZORBaseUnknown::ClassId() { return MetaObject()->GetClassId(); }

const char* ZORBaseUnknown::ClassName() { return MetaObject()->GetName(); }

ZORMetaClass* ZORBaseUnknown::GetMetaObject() const { return MetaObject(); }

const char* ZORBaseUnknown::IsA() const { return GetMetaObject()->GetName(); }

int ZORBaseUnknown::IsAKindOf(const char* className) const {
  return GetMetaObject()->IsAKindOf(className);
}

void* ZORBaseUnknown::operator new(size_t size) { return ::operator new(size); }

void ZORBaseUnknown::operator delete(void* memory) { ::operator delete(memory); }

int ZORComCmp(ZORBaseUnknown* first, ZORBaseUnknown* second) {
  // Null matches nothing, so two null pointers also give 0.
  if (first == nullptr || second == nullptr) return 0;
  return first->GetImpl(0) == second->GetImpl(0) ? 1 : 0;
}
