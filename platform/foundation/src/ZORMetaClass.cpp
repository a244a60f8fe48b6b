#include "ZORMetaClass.h"

#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <string>

const CLSID CLSID_ZORMetaClass = {0x7A0B0002, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

namespace {

// Registries made on first use, so that static initialisers of other
// modules may register at load time in any order. They are never freed,
// like the meta classes they hold, and one lock guards all three.
std::recursive_mutex& RegistryLock() {
  static auto* lock = new std::recursive_mutex();
  return *lock;
}

// Registries made on first use, so that static initialisers of other
// modules may register at load time in any order.
std::map<std::string, ZORMetaClass*>& MetaClassesByName() {
  // Allocated and never deleted, so the registry stays usable while static objects are destroyed
  // at exit.
  static auto* registry = new std::map<std::string, ZORMetaClass*>();
  return *registry;
}

// A deque, so that an entry that ZORFindDictionaryEntry gave stays valid
// when later entries are added.
std::deque<ZORDictionaryEntry>& Dictionary() {
  static auto* dictionary = new std::deque<ZORDictionaryEntry>();
  return *dictionary;
}

// The one lasting copy of a text: registered texts often live in the image
// of the library that registers them, which may be unloaded.
const char* KeptText(const char* text) {
  static auto* texts = new std::set<std::string>();
  if (text == nullptr) return nullptr;
  const std::lock_guard<std::recursive_mutex> hold(RegistryLock());
  return texts->insert(text).first->c_str();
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
    : id_(id), name_(KeptText(name ? name : "")), parent_(parent), second_(second), kind_(kind) {
  const std::lock_guard<std::recursive_mutex> hold(RegistryLock());
  MetaClassesByName().emplace(name_, this);
}

void ZORMetaClass::SetFWname(const char* frameworkName) {
  fwName_ = KeptText(frameworkName ? frameworkName : "");
}

void ZORMetaClass::SetLateTypeName(const char* lateType) {
  lateType_ = KeptText(lateType ? lateType : "");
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
  const std::lock_guard<std::recursive_mutex> hold(RegistryLock());
  auto found = MetaClassesByName().find(className);
  return found == MetaClassesByName().end() ? nullptr : found->second;
}

ZORMetaClass* fct_RetrieveMetaObject(const char* className, int kind, ZORMetaClass* parent,
                                     const char* lateTypeName, const char* frameworkName,
                                     size_t classSize) {
  // Under the lock, so that two threads asking first make one meta class.
  const std::lock_guard<std::recursive_mutex> hold(RegistryLock());
  if (ZORMetaClass* existing = ZORMetaClass::FindByName(className)) return existing;
  auto* meta = new ZORMetaClass(ClassIdFromName(className), className, parent, nullptr, kind);
  meta->SetLateTypeName(lateTypeName);
  meta->SetFWname(frameworkName);
  meta->SetClassSize(classSize);
  return meta;
}

int AddDictionary(const IID& iid, const CLSID& clsid, const char* name, const char* functionName,
                  void*, ZORMetaClass* metaClass, void*, void*, int number1, int number2,
                  int number3, void*) {
  const std::lock_guard<std::recursive_mutex> hold(RegistryLock());
  if (ZORFindDictionaryEntry(iid) != nullptr) return 0;
  Dictionary().push_back(ZORDictionaryEntry{
      iid, clsid, KeptText(name), KeptText(functionName), metaClass, {number1, number2, number3}});
  return 1;
}

const ZORDictionaryEntry* ZORFindDictionaryEntry(const IID& iid) {
  const std::lock_guard<std::recursive_mutex> hold(RegistryLock());
  for (const ZORDictionaryEntry& entry : Dictionary()) {
    if (entry.iid == iid) return &entry;
  }
  return nullptr;
}

ZORFillDictionary::ZORFillDictionary(const IID& iid, const CLSID& clsid, ZORMetaClass* metaClass,
                                     void*) {
  const std::lock_guard<std::recursive_mutex> hold(RegistryLock());
  if (ZORFindDictionaryEntry(iid) != nullptr) return;
  // The meta class's name is already a lasting copy.
  const char* name = metaClass ? metaClass->GetName() : "";
  Dictionary().push_back(ZORDictionaryEntry{iid, clsid, name, "MetaObject", metaClass, {1, 0, 2}});
}
