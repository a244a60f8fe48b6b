// TimedActivityDouble: the common body of the small timed activities that
// tests and benchmarks build (engine test activities, fake Gantt rows,
// benchmark activities).
//
// TEVITimedActivity and TEVITimedPrecedence have many near-identical entry
// points: three time sets with several readers and writers each, and twelve
// link families. This base maps them onto the few hooks a double really
// models, which `Double` (the class deriving from it) provides:
//
//   double StoredDuration(TimeSet set);
//   double StartIn(TimeSet set);
//   double EndIn(TimeSet set);
//   HRESULT WriteStartIn(TimeSet set, double start);   // every start writer
//   HRESULT WriteLengthIn(TimeSet set, double length); // every duration writer
//   HRESULT WriteEnd(double end);                      // WriteEndTime
//   ZORListValZORBaseUnknown_var ChildList();          // all three child readers
//   ZORListValZORBaseUnknown_var Linked(LinkFamily family, ZORRawColldouble* values,
//                                       ZORRawCollint* kinds);
//
// `values` and `kinds` are null for the families that carry no values. The
// hooks are reached statically, so a double costs no more than one written
// out by hand (the benchmarks rely on that). The base leaves the start offset
// unkept, offers exactly the two interfaces, holds no links of its own
// (AddPrecedence and GetPrecedenceDetails: E_NOTIMPL) and refuses
// TreatLinkedObject; a double overrides what it models differently.
#pragma once

#include "TEVITimedActivity.h"
#include "TEVITimedPrecedence.h"

namespace ppr_test {

enum TimeSet : int { kPlainSet = 0, kType5Set = 1, kType7Set = 2 };

// One per family reader of TEVITimedPrecedence.
enum class LinkFamily {
  Linked,
  LinkedA,
  LinkedB,
  Other,
  Start,
  End,
  OtherValue,
  OtherA,
  OtherB,
  Cycle,
  Extra,
  ExtraB,
};

template <class Double>
class TimedActivityDouble : public TEVITimedActivity, public TEVITimedPrecedence {
 public:
  HRESULT QueryInterface(const IID& iid, void** out) override {
    return ZORQueryInterfaces<TEVITimedActivity, TEVITimedPrecedence>(this, iid, out);
  }

  // --- TEVITimedActivity ---------------------------------------------------
  HRESULT SetStartOffset(const double&) override { return S_OK; }

  double GetDuration() override { return Self().StoredDuration(kPlainSet); }
  double GetDurationType5() override { return Self().StoredDuration(kType5Set); }
  double GetDurationType7() override { return Self().StoredDuration(kType7Set); }

  double GetStartTime(int) override { return Self().StartIn(kPlainSet); }
  double GetStartTimeByFlag(int) override { return Self().StartIn(kPlainSet); }
  HRESULT WriteStartTime(double start, int) override {
    return Self().WriteStartIn(kPlainSet, start);
  }
  HRESULT SetStartTime(double start, int) override { return Self().WriteStartIn(kPlainSet, start); }
  HRESULT WriteDuration(double duration, int) override {
    return Self().WriteLengthIn(kPlainSet, duration);
  }
  HRESULT SetDuration(double duration, int) override {
    return Self().WriteLengthIn(kPlainSet, duration);
  }
  double GetEndTime(int) override { return Self().EndIn(kPlainSet); }
  double GetEndTimeByFlag(int) override { return Self().EndIn(kPlainSet); }

  double GetStartTimeType5(int) override { return Self().StartIn(kType5Set); }
  double GetStartTimeType5ByFlag(int) override { return Self().StartIn(kType5Set); }
  HRESULT SetStartTimeType5(double start, int) override {
    return Self().WriteStartIn(kType5Set, start);
  }
  HRESULT SetDurationType5(double duration, int) override {
    return Self().WriteLengthIn(kType5Set, duration);
  }
  double GetEndTimeType5(int) override { return Self().EndIn(kType5Set); }
  double GetEndTimeType5ByFlag(int) override { return Self().EndIn(kType5Set); }

  double GetStartTimeType7ByFlag(int) override { return Self().StartIn(kType7Set); }
  HRESULT SetStartTimeType7(double start, int) override {
    return Self().WriteStartIn(kType7Set, start);
  }
  HRESULT SetDurationType7(double duration, int) override {
    return Self().WriteLengthIn(kType7Set, duration);
  }
  double GetEndTimeType7ByFlag(int) override { return Self().EndIn(kType7Set); }

  ZORListValZORBaseUnknown_var GetChildActivities() override { return Self().ChildList(); }
  ZORListValZORBaseUnknown_var GetAllChildren() override { return Self().ChildList(); }
  ZORListValZORBaseUnknown_var GetChildren() override { return Self().ChildList(); }
  HRESULT WriteEndTime(double end, int) override { return Self().WriteEnd(end); }

  // --- TEVITimedPrecedence -------------------------------------------------
  ZORListValZORBaseUnknown_var GetLinkedObjects() override {
    return ReadFamily(LinkFamily::Linked);
  }
  ZORListValZORBaseUnknown_var GetLinkedObjectsWithValuesA(ZORRawColldouble& values,
                                                           ZORRawCollint& kinds) override {
    return ReadFamily(LinkFamily::LinkedA, &values, &kinds);
  }
  ZORListValZORBaseUnknown_var GetLinkedObjectsWithValuesB(ZORRawColldouble& values,
                                                           ZORRawCollint& kinds) override {
    return ReadFamily(LinkFamily::LinkedB, &values, &kinds);
  }
  ZORListValZORBaseUnknown_var GetOtherLinkedObjects() override {
    return ReadFamily(LinkFamily::Other);
  }
  ZORListValZORBaseUnknown_var GetStartLinkedObjects() override {
    return ReadFamily(LinkFamily::Start);
  }
  ZORListValZORBaseUnknown_var GetEndLinkedObjects() override {
    return ReadFamily(LinkFamily::End);
  }
  ZORListValZORBaseUnknown_var GetOtherLinkedObjectsWithValue(ZORRawColldouble& values) override {
    return ReadFamily(LinkFamily::OtherValue, &values);
  }
  ZORListValZORBaseUnknown_var GetOtherLinkedObjectsWithValuesA(ZORRawColldouble& values,
                                                                ZORRawCollint& kinds) override {
    return ReadFamily(LinkFamily::OtherA, &values, &kinds);
  }
  ZORListValZORBaseUnknown_var GetOtherLinkedObjectsWithValuesB(ZORRawColldouble& values,
                                                                ZORRawCollint& kinds) override {
    return ReadFamily(LinkFamily::OtherB, &values, &kinds);
  }
  ZORListValZORBaseUnknown_var GetCycleLinkedObjects() override {
    return ReadFamily(LinkFamily::Cycle);
  }
  ZORListValZORBaseUnknown_var GetExtraLinkedObjects() override {
    return ReadFamily(LinkFamily::Extra);
  }
  ZORListValZORBaseUnknown_var GetExtraLinkedObjectsB() override {
    return ReadFamily(LinkFamily::ExtraB);
  }
  HRESULT AddPrecedence(const ZORBaseUnknown_var&, int, double, unsigned char, unsigned char&, int,
                        int, unsigned char&) override {
    return E_NOTIMPL;
  }
  HRESULT GetPrecedenceDetails(ZORListValZORBaseUnknown_var&, ZORRawCollint&, ZORRawColldouble&,
                               ZORRawCollint&, ZORRawCollint&, ZORRawCollint&) override {
    return E_NOTIMPL;
  }
  HRESULT TreatLinkedObject(const ZORBaseUnknown_var&, int&, int&) override { return E_NOTIMPL; }
  HRESULT PrepareTimedObject() override { return S_OK; }

 protected:
  ~TimedActivityDouble() override = default;

 private:
  Double& Self() { return static_cast<Double&>(*this); }
  ZORListValZORBaseUnknown_var ReadFamily(LinkFamily family, ZORRawColldouble* values = nullptr,
                                          ZORRawCollint* kinds = nullptr) {
    return Self().Linked(family, values, kinds);
  }
};

}  // namespace ppr_test
