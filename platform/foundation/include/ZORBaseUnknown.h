// ZORBaseUnknown: the root of every reference-counted component.
//
// Interfaces derive virtually from ZORBaseUnknown, so an object that
// implements several interfaces has exactly one ZORBaseUnknown part: one
// reference count and one identity (GetImpl(0)) however it is reached.
//
// Objects are created with one reference and end at their last Release.
// Create them with `new` (the component allocator below); a component made
// on the stack must never be released to zero.
#pragma once

#include <cstddef>

#include "ZORTypes.h"

class ZORMetaClass;

// The interface and class identifiers that every component answers.
extern PPR_API const IID IID_ZORBaseUnknown;
extern PPR_API const CLSID CLSID_ZORBaseUnknown;

class PPR_API ZORBaseUnknown {
 public:
  ZORBaseUnknown();
  // A copy is a new component with its own single reference.
  ZORBaseUnknown(const ZORBaseUnknown&);
  ZORBaseUnknown& operator=(const ZORBaseUnknown&) { return *this; }

  // Offers the interface `iid` in `*out` with one reference added, or sets
  // `*out` to null and returns E_NOINTERFACE. The base answers its own two
  // identifiers (IID_ZORBaseUnknown, CLSID_ZORBaseUnknown).
  [[nodiscard]] virtual HRESULT QueryInterface(const IID& iid, void** out);
  virtual ULONG AddRef();
  virtual ULONG Release();

  // The identity address of the object: the same for every interface of it.
  virtual ZORBaseUnknown* GetImpl(int reserved = 0);

  // The identifier that handles query for this interface.
  static const IID& InterfaceId() { return IID_ZORBaseUnknown; }

  // Meta-class answers (see ZORMetaClass.h).
  static ZORMetaClass* MetaObject();
  static const CLSID& ClassId();
  static const char* ClassName();
  virtual ZORMetaClass* GetMetaObject() const;
  virtual const char* IsA() const;
  virtual int IsAKindOf(const char* className) const;

  // The component allocator.
  static void* operator new(size_t size);
  static void operator delete(void* memory);

  // Components made and not yet ended, process-wide. Tests assert that it
  // comes back to its starting value after every solve.
  static long LiveObjectCount();

 protected:
  virtual ~ZORBaseUnknown();

 private:
  ULONG refCount_;
};

// 1 when both pointers name the same object (same GetImpl(0)), else 0.
// Null never names an object.
PPR_API int ZORComCmp(ZORBaseUnknown* first, ZORBaseUnknown* second);

// Answers a query for one of `Interfaces` on `self`, falling back to the
// base identifiers. Implementation classes forward QueryInterface here:
//   return ZORQueryInterfaces<IA, IB>(this, iid, out);
template <class... Interfaces, class Self>
[[nodiscard]] HRESULT ZORQueryInterfaces(Self* self, const IID& iid, void** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  // The first interface whose identifier matches wins.
  const bool found = ((iid == Interfaces::InterfaceId()
                           ? (*out = static_cast<Interfaces*>(self), true)
                           : false) ||
                      ...);
  if (!found) return self->ZORBaseUnknown::QueryInterface(iid, out);
  static_cast<ZORBaseUnknown*>(self)->AddRef();
  return S_OK;
}
