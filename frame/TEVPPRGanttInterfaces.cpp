// Identifiers, meta classes and load-time dictionary entries of the two
// interfaces that the library declares and the host's rows implement.
#include "TEVIPPRPlanningGanttDriftingObject.h"
#include "TEVIPPRPlanningGanttWrapObject.h"

// {0CC1F128-6FE4-449A-BFFB-CB76C271363F}
const IID IID_TEVIPPRPlanningGanttDriftingObject = {
    0x0CC1F128, 0x6FE4, 0x449A, {0xBF, 0xFB, 0xCB, 0x76, 0xC2, 0x71, 0x36, 0x3F}};
// {CECABB97-5110-42A8-93DC-D60EAC8A21D5}
const IID IID_TEVIPPRPlanningGanttWrapObject = {
    0xCECABB97, 0x5110, 0x42A8, {0x93, 0xDC, 0xD6, 0x0E, 0xAC, 0x8A, 0x21, 0xD5}};

namespace {

// The meta class is stored before it is entered in the dictionary, so that
// a dictionary that asks for it again finds it made.
void MakeInterfaceMetaClass(ZORMetaClass*& slot, const IID& iid, const char* name) {
  slot = new ZORMetaClass(iid, name, ZORBaseUnknown::MetaObject(), nullptr, 8);
  AddDictionary(iid, CLSID_ZORMetaClass, name, "MetaObject", nullptr, slot, nullptr, nullptr, 1, 0,
                2, nullptr);
  slot->SetFWname("TEVPPRAuthFoundationTools");
}

}  // namespace

ZORMetaClass* TEVIPPRPlanningGanttDriftingObject::meta_object = nullptr;
ZORMetaClass* TEVIPPRPlanningGanttWrapObject::meta_object = nullptr;

ZORMetaClass* TEVIPPRPlanningGanttDriftingObject::MetaObject() {
  if (meta_object == nullptr) {
    MakeInterfaceMetaClass(meta_object, IID_TEVIPPRPlanningGanttDriftingObject,
                           "TEVIPPRPlanningGanttDriftingObject");
  }
  return meta_object;
}
const CLSID& TEVIPPRPlanningGanttDriftingObject::ClassId() { return MetaObject()->GetClassId(); }
const char* TEVIPPRPlanningGanttDriftingObject::ClassName() { return MetaObject()->GetName(); }

ZORMetaClass* TEVIPPRPlanningGanttWrapObject::MetaObject() {
  if (meta_object == nullptr) {
    MakeInterfaceMetaClass(meta_object, IID_TEVIPPRPlanningGanttWrapObject,
                           "TEVIPPRPlanningGanttWrapObject");
  }
  return meta_object;
}
const CLSID& TEVIPPRPlanningGanttWrapObject::ClassId() { return MetaObject()->GetClassId(); }
const char* TEVIPPRPlanningGanttWrapObject::ClassName() { return MetaObject()->GetName(); }

// Load-time registration, the drifting interface first.
static ZORFillDictionary fillDriftingObject(IID_TEVIPPRPlanningGanttDriftingObject,
                                            CLSID_ZORMetaClass,
                                            TEVIPPRPlanningGanttDriftingObject::MetaObject(),
                                            nullptr);
static ZORFillDictionary fillWrapObject(IID_TEVIPPRPlanningGanttWrapObject, CLSID_ZORMetaClass,
                                        TEVIPPRPlanningGanttWrapObject::MetaObject(), nullptr);
