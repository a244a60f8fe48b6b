// Meta classes and the class dictionary.
//
// Every class of a framework can be described by a ZORMetaClass: its
// identifier, its name, its parent meta class, its kind and its framework
// name. Interfaces are also entered in the class dictionary, keyed by their
// interface identifier. Meta classes and dictionary entries live until the
// process ends, and so they keep copies of every text given to them: a
// library that registers its classes and is unloaded later, or reloaded at
// another address, leaves no pointer into its image behind. Registering and
// finding may run on several threads at once.
#pragma once

#include <cstddef>

#include "ZORTypes.h"

// The class identifier of the meta class itself (dictionary entries).
extern PPR_API const CLSID CLSID_ZORMetaClass;

// ZORMetaClass: the description of one class (see the header).
class PPR_API ZORMetaClass {
 public:
  // A meta class of identifier `id`, name `name` (copied), parent
  // meta classes and kind (1 implementation class, 8 interface).
  ZORMetaClass(const IID& id, const char* name, ZORMetaClass* parent, ZORMetaClass* second,
               int kind);

  // Meta classes are made once and never freed; the allocator is plain.
  static void* operator new(size_t size);
  static void operator delete(void* memory);

  // What the meta class holds: identifier, name, parents, kind, late-type
  // name, framework name and class size.
  const IID& GetClassId() const { return id_; }
  const char* GetName() const { return name_; }
  ZORMetaClass* GetParent() const { return parent_; }
  ZORMetaClass* GetSecondParent() const { return second_; }
  int GetKind() const { return kind_; }
  const char* GetLateTypeName() const { return lateType_; }
  const char* GetFWname() const { return fwName_; }
  size_t GetClassSize() const { return size_; }

  // Set the framework name, the late-type name and the class size (the
  // texts are copied; a null text is taken as "").
  void SetFWname(const char* frameworkName);
  void SetLateTypeName(const char* lateType);
  void SetClassSize(size_t size) { size_ = size; }

  // 1 when this class is `className` or derives from it through its parents.
  int IsAKindOf(const char* className) const;

  // The meta class registered under `className`, or null.
  static ZORMetaClass* FindByName(const char* className);

 private:
  IID id_;
  const char* name_;
  ZORMetaClass* parent_;
  ZORMetaClass* second_;
  int kind_;
  const char* lateType_ = "";
  const char* fwName_ = "";
  size_t size_ = 0;
};

// Makes (or gives back, when one of that name exists) the meta class of an
// implementation class. Its class identifier is derived from the name.
PPR_API ZORMetaClass* fct_RetrieveMetaObject(const char* className, int kind, ZORMetaClass* parent,
                                             const char* lateTypeName, const char* frameworkName,
                                             size_t classSize);

// One entry of the class dictionary.
struct ZORDictionaryEntry {
  // The identifiers, the names (copies) and the meta class given to
  // AddDictionary, and its three numbers. An entry stays where it is.
  IID iid;
  CLSID clsid;
  const char* name;
  const char* functionName;
  ZORMetaClass* metaClass;
  int numbers[3];
};

// Enters an interface in the class dictionary. The pointer arguments other
// than the meta class are the host's and kept unused. Returns 1 when the
// entry was added, 0 when that identifier was already there.
PPR_API int AddDictionary(const IID& iid, const CLSID& clsid, const char* name,
                          const char* functionName, void* reserved1, ZORMetaClass* metaClass,
                          void* reserved2, void* reserved3, int number1, int number2, int number3,
                          void* reserved4);

// The dictionary entry of `iid`, or null.
PPR_API const ZORDictionaryEntry* ZORFindDictionaryEntry(const IID& iid);

// A static object whose construction enters (iid, clsid) in the dictionary
// with the given meta class, when it is not there yet.
class PPR_API ZORFillDictionary {
 public:
  // Enters (iid, clsid) with `metaClass`; `reserved` is not used.
  ZORFillDictionary(const IID& iid, const CLSID& clsid, ZORMetaClass* metaClass, void* reserved);
};
