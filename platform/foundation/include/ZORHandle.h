// ZORHandle<T>: the smart handle of every interface (the `..._var` types).
//
// A handle holds one reference on an interface pointer or is null.
//  - Built or assigned from a pointer or handle of an interface that T is a
//    base of, it upcasts and adds a reference.
//  - Built or assigned from any other interface, it queries T; it is null
//    when the object does not offer T.
//  - Dropping or reassigning releases the held reference.
//  - `==` compares the held pointers only. Two handles of different
//    interfaces of one object are told apart by ZORComCmp / GetImpl(0).
//
// Out pointers: a host operation that hands back a referenced pointer in a
// `T*&` writes it straight into a handle through Receive():
//   occurrence->GetFather(father.Receive());
#pragma once

#include <type_traits>
#include <utility>

#include "ZORBaseUnknown.h"
#include "ZORIgnoreResult.h"
#include "ZORList.h"

template <class T>
class ZORHandle {
 public:
  ZORHandle() = default;
  // Construction: null, from a pointer of T (adds a reference), from a
  // pointer or handle of another interface (upcasts or queries T), by copy
  // (adds a reference) or by move (takes the reference over).
  ZORHandle(std::nullptr_t) {}
  ZORHandle(T* pointer) : ptr_(pointer) {
    if (ptr_) AsBase(ptr_)->AddRef();
  }
  template <class U>
  ZORHandle(U* pointer) : ptr_(Convert(pointer)) {}
  ZORHandle(const ZORHandle& other) : ZORHandle(other.ptr_) {}
  ZORHandle(ZORHandle&& other) noexcept : ptr_(other.ptr_) { other.ptr_ = nullptr; }
  template <class U>
  ZORHandle(const ZORHandle<U>& other) : ptr_(Convert(other.get())) {}
  ~ZORHandle() { reset(); }

  // Assignment follows construction and releases the reference held before;
  // assigning null releases it.
  ZORHandle& operator=(const ZORHandle& other) {
    ZORHandle(other).swap(*this);
    return *this;
  }
  ZORHandle& operator=(ZORHandle&& other) noexcept {
    ZORHandle(std::move(other)).swap(*this);
    return *this;
  }
  template <class U>
  ZORHandle& operator=(const ZORHandle<U>& other) {
    ZORHandle(other).swap(*this);
    return *this;
  }
  ZORHandle& operator=(T* pointer) {
    ZORHandle(pointer).swap(*this);
    return *this;
  }
  template <class U>
  ZORHandle& operator=(U* pointer) {
    ZORHandle(pointer).swap(*this);
    return *this;
  }
  ZORHandle& operator=(std::nullptr_t) {
    reset();
    return *this;
  }

  // Takes over a pointer that already carries a reference for the caller.
  static ZORHandle Adopt(T* referenced) {
    ZORHandle handle;
    handle.ptr_ = referenced;
    return handle;
  }

  // Releases the held reference and gives the slot for an out pointer that
  // arrives with its reference.
  T*& Receive() {
    reset();
    return ptr_;
  }

  // Gives up the held pointer without releasing it.
  T* Detach() {
    T* pointer = ptr_;
    ptr_ = nullptr;
    return pointer;
  }

  // Releases the held reference; the handle is null afterwards.
  void reset() {
    if (ptr_) {
      T* pointer = ptr_;
      ptr_ = nullptr;
      AsBase(pointer)->Release();
    }
  }
  // Exchanges the held pointers.
  void swap(ZORHandle& other) noexcept { std::swap(ptr_, other.ptr_); }

  // The held pointer (null when the handle is null); the handle keeps its
  // reference.
  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  operator T*() const { return ptr_; }

  // Queries `iid` on the held object and gives the queried interface
  // pointer with one reference for the caller, or null. Typed handles take
  // it over with Adopt.
  void* CastTo(const IID& iid) const {
    // Ignore the query's error: it leaves `queried` null, which is the
    // answer for an object without the interface.
    void* queried = nullptr;
    if (ptr_) IgnoreResult(AsBase(ptr_)->QueryInterface(iid, &queried));
    return queried;
  }

  // The object's identity address, or null.
  ZORBaseUnknown* Identity() const { return ptr_ ? AsBase(ptr_)->GetImpl(0) : nullptr; }

 private:
  static ZORBaseUnknown* AsBase(T* pointer) { return static_cast<ZORBaseUnknown*>(pointer); }

  template <class U>
  static T* Convert(U* pointer) {
    if (pointer == nullptr) return nullptr;
    if constexpr (std::is_base_of<T, U>::value) {
      T* converted = pointer;
      AsBase(converted)->AddRef();
      return converted;
    } else {
      // Ignore the query's error: it leaves `queried` null, which is the
      // null handle that a conversion without the interface gives.
      void* queried = nullptr;
      IgnoreResult(
          static_cast<ZORBaseUnknown*>(pointer)->QueryInterface(T::InterfaceId(), &queried));
      return static_cast<T*>(queried);
    }
  }

  T* ptr_ = nullptr;
};

template <class T, class U>
// Compares the held pointers (not the objects' identities).
bool operator==(const ZORHandle<T>& a, const ZORHandle<U>& b) {
  return a.get() == b.get();
}
template <class T, class U>
// The negation of ==.
bool operator!=(const ZORHandle<T>& a, const ZORHandle<U>& b) {
  return a.get() != b.get();
}

// Takes over a freshly made component: `auto row = ZORAdopt(new Row(...));`
template <class T>
ZORHandle<T> ZORAdopt(T* referenced) {
  return ZORHandle<T>::Adopt(referenced);
}

// The handle of any component.
typedef ZORHandle<ZORBaseUnknown> ZORBaseUnknown_var;
// A list of handles of any component.
typedef ZORList<ZORBaseUnknown_var> ZORListValZORBaseUnknown_var;
