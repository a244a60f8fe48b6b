/*
 * Checks reference-counted objects and the handles that hold them, then the registry of
 * metaclasses and interface entries. The object tests share one small component with two
 * interfaces, which counts its queries and adds to a caller's counter when destroyed; handles
 * adopt, copy, convert and drop it, and the counter shows whether references balanced. The
 * registry tests register names and ids, then look them up again. What they register outlasts the
 * test within the process, so each test uses names and ids of its own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "ZORHandle.h"
#include "ZORMetaClass.h"

namespace {

// The three ids differ only in their last byte, so a comparison that stopped at the leading fields
// would take one interface for another.
const IID IID_ICounter = {0xA1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 1}};
const IID IID_INamed = {0xA1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 2}};
const IID IID_IAbsent = {0xA1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 3}};

// Virtual inheritance gives a class with several of these interfaces a single ZORBaseUnknown part,
// hence one reference count and an unambiguous conversion to the base.
class ICounter : public virtual ZORBaseUnknown {
 public:
  static const IID& InterfaceId() { return IID_ICounter; }
  virtual int Count() = 0;
};
class INamed : public virtual ZORBaseUnknown {
 public:
  static const IID& InterfaceId() { return IID_INamed; }
  virtual const char* Name() = 0;
};
class IAbsent : public virtual ZORBaseUnknown {
 public:
  static const IID& InterfaceId() { return IID_IAbsent; }
};

// Counts how often it is queried, like a fake component of a handle test.
class Component : public ICounter, public INamed {
 public:
  explicit Component(int* destroyed) : destroyed_(destroyed) {}
  HRESULT QueryInterface(const IID& iid, void** out) override {
    ++queries;
    // Only the interfaces listed here are found, besides ZORBaseUnknown itself; IAbsent is left
    // out, so asking for it fails.
    return ZORQueryInterfaces<ICounter, INamed>(this, iid, out);
  }
  int Count() override { return 7; }
  const char* Name() override { return "component"; }
  int queries = 0;

 protected:
  // Protected, so a component cannot live on the stack or be deleted directly: it goes when its
  // last reference is released. The counter must outlive it, which is why the tests declare
  // `destroyed` ahead of the handles.
  ~Component() override { ++*destroyed_; }

 private:
  int* destroyed_;
};

TEST(ObjectModel, OneReferenceCountAndOneIdentityAcrossInterfaces) {
  int destroyed = 0;
  auto* component = new Component(&destroyed);
  {
    ZORHandle<ICounter> counter = ZORAdopt<ICounter>(component);
    ZORHandle<INamed> named = counter;
    // Adopting the new component asked nothing; converting the ICounter handle to INamed made the
    // one query.
    EXPECT_EQ(component->queries, 1);
    ZORHandle<INamed> copy = named;  // same interface: no query
    EXPECT_EQ(component->queries, 1);
    // The two handles point at different interface parts of the component, so sameness has to be
    // judged by the common identity, not by the interface addresses.
    EXPECT_EQ(counter.Identity(), named.Identity());
    EXPECT_EQ(static_cast<ZORBaseUnknown*>(counter.get())->GetImpl(0),
              static_cast<ZORBaseUnknown*>(named.get())->GetImpl(0));
    // Unlike strcmp, 1 means the same object and 0 means different ones.
    EXPECT_EQ(ZORComCmp(counter, named), 1);
    EXPECT_EQ(ZORComCmp(counter, nullptr), 0);
    counter.reset();
    EXPECT_EQ(destroyed, 0);  // still held by `named` and `copy`
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(ObjectModel, QueryOfAnAbsentInterfaceGivesNullAndNoReference) {
  int destroyed = 0;
  {
    ZORBaseUnknown_var base = ZORAdopt<ICounter>(new Component(&destroyed));
    ZORHandle<IAbsent> absent = base;
    EXPECT_FALSE(absent);
    // Starts non-null so that the check below proves the failed query cleared it.
    void* raw = reinterpret_cast<void*>(1);
    EXPECT_EQ(base->QueryInterface(IID_IAbsent, &raw), E_NOINTERFACE);
    EXPECT_EQ(raw, nullptr);
    EXPECT_EQ(base->QueryInterface(IID_ZORBaseUnknown, &raw), S_OK);
    // A successful query hands over a reference, which a raw pointer must give back by hand;
    // otherwise the component would outlive the scope and `destroyed` stay 0.
    static_cast<ZORBaseUnknown*>(raw)->Release();
    void* named = base.CastTo(IID_INamed);
    ASSERT_NE(named, nullptr);
    // CastTo's result already carries a reference, so the handle adopts it without adding another.
    // The void pointer has to be cast to the very interface that was asked for.
    ZORHandle<INamed> adopted = ZORHandle<INamed>::Adopt(static_cast<INamed*>(named));
    EXPECT_STREQ(adopted->Name(), "component");
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(ObjectModel, HandleCopyMoveAssignAndReceive) {
  int destroyed = 0;
  {
    ZORHandle<ICounter> first = ZORAdopt<ICounter>(new Component(&destroyed));
    ZORHandle<ICounter> moved = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_EQ(moved->Count(), 7);
    ZORHandle<ICounter> other = ZORAdopt<ICounter>(new Component(&destroyed));
    other = moved;  // drops the second component
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(other, moved);
    other = other;
    ICounter*& slot = other.Receive();  // an out pointer arriving referenced
    // The new component's initial reference becomes the handle's own. `other` must have let go of
    // the first component by now: with the second already gone, the first and this one bring the
    // count to 3 when the scope ends.
    slot = new Component(&destroyed);
    EXPECT_NE(other, moved);
  }
  EXPECT_EQ(destroyed, 3);
}

TEST(ObjectModel, LiveObjectCountFollowsTheComponents) {
  int destroyed = 0;
  // Measured as a difference, since other objects may be alive in the process.
  const long before = ZORBaseUnknown::LiveObjectCount();
  ZORBaseUnknown_var held = ZORAdopt<ICounter>(new Component(&destroyed));
  EXPECT_EQ(ZORBaseUnknown::LiveObjectCount(), before + 1);
  held = nullptr;
  EXPECT_EQ(ZORBaseUnknown::LiveObjectCount(), before);
}

TEST(MetaClass, KindOfFollowsParentsAndDictionaryFindsEntries) {
  ZORMetaClass* parent = fct_RetrieveMetaObject("TestParentClass", 1, ZORBaseUnknown::MetaObject(),
                                                "ZORNull", "TestFW", 8);
  ZORMetaClass* child =
      fct_RetrieveMetaObject("TestChildClass", 1, parent, "ZORNull", "TestFW", 16);
  // Registering a known class again returns the existing object, so pointers to metaclasses can be
  // compared.
  EXPECT_EQ(fct_RetrieveMetaObject("TestChildClass", 1, parent, "ZORNull", "TestFW", 16), child);
  EXPECT_EQ(child->IsAKindOf("TestChildClass"), 1);
  EXPECT_EQ(child->IsAKindOf("TestParentClass"), 1);
  EXPECT_EQ(child->IsAKindOf("ZORBaseUnknown"), 1);
  // Kinship runs only upwards, from child to parent to ZORBaseUnknown.
  EXPECT_EQ(parent->IsAKindOf("TestChildClass"), 0);
  EXPECT_STREQ(child->GetFWname(), "TestFW");
  EXPECT_NE(child->GetClassId(), parent->GetClassId());
  EXPECT_EQ(ZORMetaClass::FindByName("TestChildClass"), child);

  const IID iid = {0xB2, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1}};
  auto* meta = new ZORMetaClass(iid, "TestInterface", ZORBaseUnknown::MetaObject(), nullptr, 8);
  EXPECT_EQ(AddDictionary(iid, CLSID_ZORMetaClass, "TestInterface", "MetaObject", nullptr, meta,
                          nullptr, nullptr, 1, 0, 2, nullptr),
            1);
  // The same registration a second time returns 0 instead of 1, so callers can tell a new entry
  // from a repeat.
  EXPECT_EQ(AddDictionary(iid, CLSID_ZORMetaClass, "TestInterface", "MetaObject", nullptr, meta,
                          nullptr, nullptr, 1, 0, 2, nullptr),
            0);
  const ZORDictionaryEntry* entry = ZORFindDictionaryEntry(iid);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->metaClass, meta);
  EXPECT_EQ(entry->clsid, CLSID_ZORMetaClass);
  EXPECT_STREQ(ZORBaseUnknown::ClassName(), "ZORBaseUnknown");
}

// A library registers texts of its own image; the registry outlives it, so
// it keeps copies. Here the texts' buffers are overwritten after
// registration, as an unloaded image's pages are.
TEST(MetaClass, KeepsItsOwnCopiesOfTheTextsItIsGiven) {
  // Writable arrays rather than literals, so that they can be overwritten below.
  char className[] = "TestTransientClass";
  char lateType[] = "TestTransientLate";
  char framework[] = "TestTransientFW";
  ZORMetaClass* meta =
      fct_RetrieveMetaObject(className, 1, ZORBaseUnknown::MetaObject(), lateType, framework, 4);
  char interfaceName[] = "TestTransientInterface";
  char functionName[] = "TestTransientFunction";
  const IID iid = {0xB3, 1, 1, {1, 1, 1, 1, 1, 1, 1, 1}};
  auto* interfaceMeta =
      new ZORMetaClass(iid, interfaceName, ZORBaseUnknown::MetaObject(), nullptr, 8);
  interfaceMeta->SetFWname(framework);
  ASSERT_EQ(AddDictionary(iid, CLSID_ZORMetaClass, interfaceName, functionName, nullptr,
                          interfaceMeta, nullptr, nullptr, 1, 0, 2, nullptr),
            1);
  for (char* text : {className, lateType, framework, interfaceName, functionName}) {
    // The terminator stays, so a kept pointer would read as a text of 18 x's for the class name
    // and fail the comparisons, not run past the buffer.
    std::memset(text, 'x', std::strlen(text));
  }

  EXPECT_STREQ(meta->GetName(), "TestTransientClass");
  EXPECT_STREQ(meta->GetLateTypeName(), "TestTransientLate");
  EXPECT_STREQ(meta->GetFWname(), "TestTransientFW");
  EXPECT_EQ(meta->IsAKindOf("TestTransientClass"), 1);
  EXPECT_EQ(ZORMetaClass::FindByName("TestTransientClass"), meta);
  // The late type and framework differ from those first given, yet the known class comes back.
  EXPECT_EQ(fct_RetrieveMetaObject("TestTransientClass", 1, ZORBaseUnknown::MetaObject(), "ZORNull",
                                   "TestFW", 4),
            meta);
  EXPECT_STREQ(interfaceMeta->GetName(), "TestTransientInterface");
  EXPECT_STREQ(interfaceMeta->GetFWname(), "TestTransientFW");
  const ZORDictionaryEntry* entry = ZORFindDictionaryEntry(iid);
  ASSERT_NE(entry, nullptr);
  EXPECT_STREQ(entry->name, "TestTransientInterface");
  EXPECT_STREQ(entry->functionName, "TestTransientFunction");
}

// An entry once found stays valid while later ones are added.
TEST(MetaClass, DictionaryEntriesStayWhereTheyAre) {
  const IID first = {0xB4, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
  auto* meta =
      new ZORMetaClass(first, "TestStableInterface", ZORBaseUnknown::MetaObject(), nullptr, 8);
  ASSERT_EQ(AddDictionary(first, CLSID_ZORMetaClass, "TestStableInterface", "MetaObject", nullptr,
                          meta, nullptr, nullptr, 1, 0, 2, nullptr),
            1);
  const ZORDictionaryEntry* entry = ZORFindDictionaryEntry(first);
  ASSERT_NE(entry, nullptr);
  // Starting at 1 keeps these ids distinct from `first`, whose second field is 0. Sixty-four
  // additions would make a plain growing array move its elements and leave `entry` dangling.
  for (uint16_t index = 1; index <= 64; ++index) {
    const IID later = {0xB4, index, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
    AddDictionary(later, CLSID_ZORMetaClass, "TestStableInterface", "MetaObject", nullptr, meta,
                  nullptr, nullptr, 1, 0, 2, nullptr);
  }
  EXPECT_EQ(entry, ZORFindDictionaryEntry(first));
  EXPECT_EQ(entry->metaClass, meta);
  EXPECT_STREQ(entry->name, "TestStableInterface");
}

}  // namespace
