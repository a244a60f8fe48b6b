// TEVTimeSolverFakeActivity: an activity that the engine makes itself
// (AddFakeChild) to give a container a minimum length.
//
// It has one fixed length in every time set, no children and no links, and
// keeps the times the solver writes in each set so that they read back like
// a host activity's.
#pragma once

#include "TEVITimedActivity.h"
#include "TEVITimedPrecedence.h"

// Answers the solver's activity and precedence interfaces from a handful of stored numbers, with
// nothing looked up or computed beyond start plus duration. Solver writes go through Store into
// one of three independent start/duration pairs, and the start and end getters read the same pair
// back. The duration getters bypass those pairs and give the fixed length, so a written duration
// shows only in the end time. The int argument of the time methods is ignored: there is one slot
// per set, and the last write wins.
class TEVTimeSolverFakeActivity : public TEVITimedActivity, public TEVITimedPrecedence {
 public:
  // The object is born with one reference, so pass the result of new to ZORAdopt. A handle built
  // straight from the pointer would add a second reference, and dropping that handle would not end
  // the object.
  TEVTimeSolverFakeActivity(double length, ZORUnicodeString name);

  [[nodiscard]] HRESULT QueryInterface(const IID& iid, void** out) override;

  // TEVITimedActivity
  [[nodiscard]] HRESULT SetStartOffset(const double& offset) override {
    // The offset is kept apart from the times: writing it does not move any start or end.
    return Store(offset, offset_);
  }
  double GetStartOffset() override { return offset_; }
  // With length 5, after SetDuration(8, 0) this still gives 5, while GetEndTime gives start + 8.
  double GetDuration() override { return length_; }
  double GetDurationType5() override { return length_; }
  double GetDurationType7() override { return length_; }
  double GetStartTime(int) override { return plain_.start; }
  double GetStartTimeByFlag(int) override { return plain_.start; }
  [[nodiscard]] HRESULT WriteStartTime(double start, int) override {
    return Store(start, plain_.start);
  }
  [[nodiscard]] HRESULT SetStartTime(double start, int) override {
    return Store(start, plain_.start);
  }
  [[nodiscard]] HRESULT WriteDuration(double duration, int) override {
    return Store(duration, plain_.duration);
  }
  [[nodiscard]] HRESULT SetDuration(double duration, int) override {
    return Store(duration, plain_.duration);
  }
  double GetEndTime(int) override { return plain_.End(); }
  double GetEndTimeByFlag(int) override { return plain_.End(); }
  double GetStartTimeType5(int) override { return type5_.start; }
  double GetStartTimeType5ByFlag(int) override { return type5_.start; }
  [[nodiscard]] HRESULT SetStartTimeType5(double start, int) override {
    return Store(start, type5_.start);
  }
  [[nodiscard]] HRESULT SetDurationType5(double duration, int) override {
    return Store(duration, type5_.duration);
  }
  double GetEndTimeType5(int) override { return type5_.End(); }
  double GetEndTimeType5ByFlag(int) override { return type5_.End(); }
  double GetStartTimeType7ByFlag(int) override { return type7_.start; }
  [[nodiscard]] HRESULT SetStartTimeType7(double start, int) override {
    return Store(start, type7_.start);
  }
  [[nodiscard]] HRESULT SetDurationType7(double duration, int) override {
    return Store(duration, type7_.duration);
  }
  double GetEndTimeType7ByFlag(int) override { return type7_.End(); }
  ZORListValZORBaseUnknown_var GetChildActivities() override { return {}; }
  ZORListValZORBaseUnknown_var GetAllChildren() override { return {}; }
  ZORListValZORBaseUnknown_var GetChildren() override { return {}; }
  // Gives a null handle, so a caller must test it before going through it.
  ZORBaseUnknown_var GetActivityProxy() override { return nullptr; }
  unsigned char IsExpandable() override { return 0; }
  [[nodiscard]] HRESULT WriteEndTime(double end, int) override {
    // The end is kept as a duration, so the plain start must be written first. With start 10, an
    // end of 25 stores 15; moving the start to 12 afterwards moves the end to 27. An end before
    // the start stores a negative duration.
    return Store(end - plain_.start, plain_.duration);
  }
  ZORUnicodeString GetName() override { return name_; }

  // TEVITimedPrecedence: every family is empty.
  ZORListValZORBaseUnknown_var GetLinkedObjects() override { return {}; }
  // The two collections are left as the caller passed them, neither filled nor emptied; the same
  // holds for the other variants with values.
  ZORListValZORBaseUnknown_var GetLinkedObjectsWithValuesA(ZORRawColldouble&,
                                                           ZORRawCollint&) override {
    return {};
  }
  ZORListValZORBaseUnknown_var GetLinkedObjectsWithValuesB(ZORRawColldouble&,
                                                           ZORRawCollint&) override {
    return {};
  }
  ZORListValZORBaseUnknown_var GetOtherLinkedObjects() override { return {}; }
  ZORListValZORBaseUnknown_var GetStartLinkedObjects() override { return {}; }
  ZORListValZORBaseUnknown_var GetEndLinkedObjects() override { return {}; }
  ZORListValZORBaseUnknown_var GetOtherLinkedObjectsWithValue(ZORRawColldouble&) override {
    return {};
  }
  ZORListValZORBaseUnknown_var GetOtherLinkedObjectsWithValuesA(ZORRawColldouble&,
                                                                ZORRawCollint&) override {
    return {};
  }
  ZORListValZORBaseUnknown_var GetOtherLinkedObjectsWithValuesB(ZORRawColldouble&,
                                                                ZORRawCollint&) override {
    return {};
  }
  ZORListValZORBaseUnknown_var GetCycleLinkedObjects() override { return {}; }
  ZORListValZORBaseUnknown_var GetExtraLinkedObjects() override { return {}; }
  ZORListValZORBaseUnknown_var GetExtraLinkedObjectsB() override { return {}; }
  // A fake activity holds no links: E_NOTIMPL.
  [[nodiscard]] HRESULT AddPrecedence(const ZORBaseUnknown_var&, int, double, unsigned char,
                                      unsigned char&, int, int, unsigned char&) override {
    // Returns before touching the two reference arguments, so they keep the caller's values.
    return E_NOTIMPL;
  }
  [[nodiscard]] HRESULT GetPrecedenceDetails(ZORListValZORBaseUnknown_var&, ZORRawCollint&,
                                             ZORRawColldouble&, ZORRawCollint&, ZORRawCollint&,
                                             ZORRawCollint&) override {
    // Success here means there is nothing to report: all six collections stay as they came in.
    return S_OK;
  }
  [[nodiscard]] HRESULT TreatLinkedObject(const ZORBaseUnknown_var&, int&, int&) override {
    return S_OK;
  }
  [[nodiscard]] HRESULT PrepareTimedObject() override { return S_OK; }

 protected:
  // Protected, so outside code can neither delete the object nor make one on the stack; its life
  // ends through Release.
  ~TEVTimeSolverFakeActivity() override = default;

 private:
  struct Times {
    double start = 0.0;
    // Has no initial value of its own, unlike start, so it must be set before End() is read.
    double duration;
    // Computed on each call, so a later change of start shifts the end and keeps the duration.
    double End() const { return start + duration; }
  };

  // The body of every writer: keep the value, report S_OK.
  [[nodiscard]] static HRESULT Store(double value, double& slot) {
    // No range check: a negative value is kept and read back as it is.
    slot = value;
    return S_OK;
  }

  // No setter in this class writes it, which keeps the minimum length intact whatever durations
  // the solver stores.
  double length_;
  double offset_ = 0.0;
  ZORUnicodeString name_;
  Times plain_;
  Times type5_;
  Times type7_;
};
