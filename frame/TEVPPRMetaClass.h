// Meta-class members of the library's implementation classes.
//
// Each class keeps its meta class in `meta_object`, made on first use with
// fct_RetrieveMetaObject (kind 1, parent ZORBaseUnknown, late type "ZORNull",
// framework "TEVPPRAuthFoundationTools") and never freed.
#pragma once

#include "ZORBaseUnknown.h"
#include "ZORMetaClass.h"

#define TEVPPR_DECLARE_META_CLASS()                      \
 public:                                                 \
  static ZORMetaClass* meta_object;                      \
  static ZORMetaClass* MetaObject();                     \
  static const CLSID& ClassId();                         \
  static const char* ClassName();                        \
  ZORMetaClass* GetMetaObject() const override;          \
  const char* IsA() const override;                      \
  int IsAKindOf(const char* className) const override;

#define TEVPPR_DEFINE_META_CLASS(Class)                                                      \
  ZORMetaClass* Class::meta_object = nullptr;                                                \
  ZORMetaClass* Class::MetaObject() {                                                        \
    if (meta_object == nullptr) {                                                            \
      meta_object = fct_RetrieveMetaObject(#Class, 1, ZORBaseUnknown::MetaObject(), "ZORNull", \
                                           "TEVPPRAuthFoundationTools", sizeof(Class));      \
    }                                                                                        \
    return meta_object;                                                                      \
  }                                                                                          \
  const CLSID& Class::ClassId() { return MetaObject()->GetClassId(); }                       \
  const char* Class::ClassName() { return MetaObject()->GetName(); }                         \
  ZORMetaClass* Class::GetMetaObject() const { return MetaObject(); }                        \
  const char* Class::IsA() const { return MetaObject()->GetName(); }                         \
  int Class::IsAKindOf(const char* className) const {                                        \
    return MetaObject()->IsAKindOf(className);                                               \
  }
