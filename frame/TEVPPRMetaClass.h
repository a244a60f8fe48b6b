// Meta-class members of the library's implementation classes.
//
// Each class keeps its meta class in `meta_object`, made once, on first
// use, with fct_RetrieveMetaObject (kind 1, parent ZORBaseUnknown, late type
// "ZORNull", framework "TEVPPRAuthFoundationTools") and never freed.
#pragma once

#include "ZORBaseUnknown.h"
#include "ZORMetaClass.h"

// Declares, inside a class body, the meta-class members: `meta_object`,
// the static MetaObject, ClassId and ClassName, and the overrides of
// GetMetaObject, IsA and IsAKindOf (see ZORBaseUnknown).
#define TEVPPR_DECLARE_META_CLASS()                      \
 public:                                                 \
  static ZORMetaClass* meta_object;                      \
  static ZORMetaClass* MetaObject();                     \
  static const CLSID& ClassId();                         \
  static const char* ClassName();                        \
  ZORMetaClass* GetMetaObject() const override;          \
  const char* IsA() const override;                      \
  int IsAKindOf(const char* className) const override;

// Defines, in the class's source file, the members that
// TEVPPR_DECLARE_META_CLASS declares: each makes the meta class on first
// use and answers from it. The meta class is made in the initialiser of a
// local static, which runs once even when two threads ask first at once;
// `meta_object` is set there and shows it from then on.
#define TEVPPR_DEFINE_META_CLASS(Class)                                            \
  ZORMetaClass* Class::meta_object = nullptr;                                      \
  ZORMetaClass* Class::MetaObject() {                                              \
    static ZORMetaClass* const made = meta_object =                                \
        fct_RetrieveMetaObject(#Class, 1, ZORBaseUnknown::MetaObject(), "ZORNull", \
                               "TEVPPRAuthFoundationTools", sizeof(Class));        \
    return made;                                                                   \
  }                                                                                \
  const CLSID& Class::ClassId() { return MetaObject()->GetClassId(); }             \
  const char* Class::ClassName() { return MetaObject()->GetName(); }               \
  ZORMetaClass* Class::GetMetaObject() const { return MetaObject(); }              \
  const char* Class::IsA() const { return MetaObject()->GetName(); }               \
  int Class::IsAKindOf(const char* className) const { return MetaObject()->IsAKindOf(className); }
