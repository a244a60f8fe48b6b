/*
 * Keeps two process-wide registries: meta classes by name and dictionary entries by interface
 * identifier. Constructing a ZORMetaClass enters it by name, which lets fct_RetrieveMetaObject
 * find an existing one before making another. AddDictionary and ZORFillDictionary search the
 * dictionary first, so the first entry of an identifier stays. Names are held as pointers, so
 * their texts must outlive the meta classes and entries.
 */
#include "ZORMetaClass.h"

#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

const CLSID CLSID_ZORMetaClass = {0x7A0B0002, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace {

// Registries made on first use, so that static initialisers of other
// modules may register at load time in any order.
std::map<std::string, ZORMetaClass*>& MetaClassesByName() {
  // Allocated and never deleted, so the registry stays usable while static objects are destroyed
  // at exit.
  static auto* registry = new std::map<std::string, ZORMetaClass*>();
  return *registry;
}

std::vector<ZORDictionaryEntry>& Dictionary() {
  static auto* dictionary = new std::vector<ZORDictionaryEntry>();
  return *dictionary;
}

// A stable identifier derived from the class name (FNV-1a over the text).
CLSID ClassIdFromName(const char* name) {
  uint64_t hash = 1469598103934665603ull;
  for (const char* c = name; *c; ++c) {
    hash ^= static_cast<unsigned char>(*c);
    hash *= 1099511628211ull;
  }
  CLSID id{};
  // A hash of 0x1122334455667788 gives Data1 0x11223344, Data2 0x5566 and Data3 0x7788.
  id.Data1 = static_cast<uint32_t>(hash >> 32);
  id.Data2 = static_cast<uint16_t>(hash >> 16);
  id.Data3 = static_cast<uint16_t>(hash);
  // Copies eight characters without the terminator, so this half is the same in every derived
  // identifier.
  std::memcpy(id.Data4, "ZORCLSID", 8);
  return id;
}

}  // namespace

ZORMetaClass::ZORMetaClass(const IID& id, const char* name, ZORMetaClass* parent,
                           ZORMetaClass* second, int kind)
    : id_(id), name_(name), parent_(parent), second_(second), kind_(kind) {
  // emplace leaves a present name alone, so FindByName keeps giving the first meta class made
  // under it.
  MetaClassesByName().emplace(name, this);
}

void* ZORMetaClass::operator new(size_t size) { return ::operator new(size); }

void ZORMetaClass::operator delete(void* memory) { ::operator delete(memory); }

int ZORMetaClass::IsAKindOf(const char* className) const {
  if (className == nullptr) return 0;
  for (const ZORMetaClass* meta = this; meta != nullptr; meta = meta->parent_) {
    if (std::strcmp(meta->name_, className) == 0) return 1;
    // The second parent's whole ancestry is searched by recursion before the loop moves on to the
    // first parent.
    if (meta->second_ && meta->second_->IsAKindOf(className)) return 1;
  }
  return 0;
}

ZORMetaClass* ZORMetaClass::FindByName(const char* className) {
  if (className == nullptr) return nullptr;
  auto found = MetaClassesByName().find(className);
  return found == MetaClassesByName().end() ? nullptr : found->second;
}

ZORMetaClass* fct_RetrieveMetaObject(const char* className, int kind, ZORMetaClass* parent,
                                     const char* lateTypeName, const char* frameworkName,
                                     size_t classSize) {
  // An existing meta class comes back unchanged, and the other arguments are then ignored.
  if (ZORMetaClass* existing = ZORMetaClass::FindByName(className)) return existing;
  auto* meta = new ZORMetaClass(ClassIdFromName(className), className, parent, nullptr, kind);
  meta->SetLateTypeName(lateTypeName ? lateTypeName : "");
  meta->SetFWname(frameworkName ? frameworkName : "");
  meta->SetClassSize(classSize);
  return meta;
}

int AddDictionary(const IID& iid, const CLSID& clsid, const char* name, const char* functionName,
                  void*, ZORMetaClass* metaClass, void*, void*, int number1, int number2,
                  int number3, void*) {
  if (ZORFindDictionaryEntry(iid) != nullptr) return 0;
  Dictionary().push_back(
      ZORDictionaryEntry{iid, clsid, name, functionName, metaClass, {number1, number2, number3}});
  return 1;
}

const ZORDictionaryEntry* ZORFindDictionaryEntry(const IID& iid) {
  for (const ZORDictionaryEntry& entry : Dictionary()) {
    // Points into the vector, so it holds only until the next entry is added.
    if (entry.iid == iid) return &entry;
  }
  return nullptr;
}

ZORFillDictionary::ZORFillDictionary(const IID& iid, const CLSID& clsid, ZORMetaClass* metaClass,
                                     void*) {
  if (ZORFindDictionaryEntry(iid) != nullptr) return;
  // Without a meta class the entry is still made, under an empty name.
  const char* name = metaClass ? metaClass->GetName() : "";
  Dictionary().push_back(ZORDictionaryEntry{iid, clsid, name, "MetaObject", metaClass, {1, 0, 2}});
}
