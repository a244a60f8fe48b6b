// A small timed activity for the engine tests: stored durations per time
// set, a start offset, children and predecessors by link family, and the
// times the engine writes, per set.
//
// Children and predecessors are raw pointers: the test's ActivityTree owns
// every activity, so linked activities hold no references on each other and
// cyclic links cannot leak.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "TEVITimedActivity.h"
#include "TEVITimedPrecedence.h"
#include "TEVModelCustomizedTimeSolver.h"

namespace engine_test {

enum class Family {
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

class Activity : public TEVITimedActivity, public TEVITimedPrecedence {
 public:
  struct Times {
    double start = -1.0;
    double duration = -1.0;
    int writes = 0;
    double End() const { return start + duration; }
  };

  Activity(std::string name, double duration, double duration5, double duration7)
      : name_(std::move(name)), duration_(duration), duration5_(duration5), duration7_(duration7) {}

  HRESULT QueryInterface(const IID& iid, void** out) override {
    return ZORQueryInterfaces<TEVITimedActivity, TEVITimedPrecedence>(this, iid, out);
  }

  // Set up by the tests.
  void AddChildActivity(ZORBaseUnknown* child) { children_.push_back(child); }
  void AddPredecessor(Family family, ZORBaseUnknown* predecessor, double value = 0.0) {
    links_[family].push_back(Link{predecessor, value});
  }
  Times plain;
  Times type5;
  Times type7;

  // TEVITimedActivity
  HRESULT SetStartOffset(const double& offset) override {
    offset_ = offset;
    return S_OK;
  }
  double GetStartOffset() override { return offset_; }
  double GetDuration() override { return duration_; }
  double GetDurationType5() override { return duration5_; }
  double GetDurationType7() override { return duration7_; }
  double GetStartTime(int) override { return plain.start; }
  double GetStartTimeByFlag(int) override { return plain.start; }
  HRESULT WriteStartTime(double start, int flag) override { return SetStartTime(start, flag); }
  HRESULT SetStartTime(double start, int) override { return Write(plain, &start, nullptr); }
  HRESULT WriteDuration(double duration, int flag) override { return SetDuration(duration, flag); }
  HRESULT SetDuration(double duration, int) override { return Write(plain, nullptr, &duration); }
  double GetEndTime(int) override { return plain.End(); }
  double GetEndTimeByFlag(int) override { return plain.End(); }
  double GetStartTimeType5(int) override { return type5.start; }
  double GetStartTimeType5ByFlag(int) override { return type5.start; }
  HRESULT SetStartTimeType5(double start, int) override { return Write(type5, &start, nullptr); }
  HRESULT SetDurationType5(double duration, int) override {
    return Write(type5, nullptr, &duration);
  }
  double GetEndTimeType5(int) override { return type5.End(); }
  double GetEndTimeType5ByFlag(int) override { return type5.End(); }
  double GetStartTimeType7ByFlag(int) override { return type7.start; }
  HRESULT SetStartTimeType7(double start, int) override { return Write(type7, &start, nullptr); }
  HRESULT SetDurationType7(double duration, int) override {
    return Write(type7, nullptr, &duration);
  }
  double GetEndTimeType7ByFlag(int) override { return type7.End(); }
  ZORListValZORBaseUnknown_var GetChildActivities() override { return ListOf(children_); }
  ZORListValZORBaseUnknown_var GetAllChildren() override { return ListOf(children_); }
  ZORListValZORBaseUnknown_var GetChildren() override { return ListOf(children_); }
  ZORBaseUnknown_var GetActivityProxy() override { return nullptr; }
  unsigned char IsExpandable() override { return 1; }
  HRESULT WriteEndTime(double end, int) override {
    plain.duration = end - plain.start;
    return S_OK;
  }
  ZORUnicodeString GetName() override { return name_; }

  // TEVITimedPrecedence
  ZORListValZORBaseUnknown_var GetLinkedObjects() override { return Linked(Family::Linked); }
  ZORListValZORBaseUnknown_var GetLinkedObjectsWithValuesA(ZORRawColldouble& values,
                                                           ZORRawCollint& kinds) override {
    return Linked(Family::LinkedA, &values, &kinds);
  }
  ZORListValZORBaseUnknown_var GetLinkedObjectsWithValuesB(ZORRawColldouble& values,
                                                           ZORRawCollint& kinds) override {
    return Linked(Family::LinkedB, &values, &kinds);
  }
  ZORListValZORBaseUnknown_var GetOtherLinkedObjects() override { return Linked(Family::Other); }
  ZORListValZORBaseUnknown_var GetStartLinkedObjects() override { return Linked(Family::Start); }
  ZORListValZORBaseUnknown_var GetEndLinkedObjects() override { return Linked(Family::End); }
  ZORListValZORBaseUnknown_var GetOtherLinkedObjectsWithValue(ZORRawColldouble& values) override {
    return Linked(Family::OtherValue, &values);
  }
  ZORListValZORBaseUnknown_var GetOtherLinkedObjectsWithValuesA(ZORRawColldouble& values,
                                                                ZORRawCollint& kinds) override {
    return Linked(Family::OtherA, &values, &kinds);
  }
  ZORListValZORBaseUnknown_var GetOtherLinkedObjectsWithValuesB(ZORRawColldouble& values,
                                                                ZORRawCollint& kinds) override {
    return Linked(Family::OtherB, &values, &kinds);
  }
  ZORListValZORBaseUnknown_var GetCycleLinkedObjects() override { return Linked(Family::Cycle); }
  ZORListValZORBaseUnknown_var GetExtraLinkedObjects() override { return Linked(Family::Extra); }
  ZORListValZORBaseUnknown_var GetExtraLinkedObjectsB() override { return Linked(Family::ExtraB); }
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
  ~Activity() override = default;

 private:
  struct Link {
    ZORBaseUnknown* object;
    double value;
  };

  static HRESULT Write(Times& times, const double* start, const double* duration) {
    if (start != nullptr) times.start = *start;
    if (duration != nullptr) times.duration = *duration;
    ++times.writes;
    return S_OK;
  }
  static ZORListValZORBaseUnknown_var ListOf(const std::vector<ZORBaseUnknown*>& objects) {
    ZORListValZORBaseUnknown_var list;
    for (ZORBaseUnknown* object : objects) list.Append(ZORBaseUnknown_var(object));
    return list;
  }
  // Like a host: the value lists are appended to, one value and one kind per
  // linked object.
  ZORListValZORBaseUnknown_var Linked(Family family, ZORRawColldouble* values = nullptr,
                                      ZORRawCollint* kinds = nullptr) {
    ZORListValZORBaseUnknown_var list;
    for (const Link& link : links_[family]) {
      list.Append(ZORBaseUnknown_var(link.object));
      if (values != nullptr) values->Append(link.value);
      if (kinds != nullptr) kinds->Append(1);
    }
    return list;
  }

  std::string name_;
  double duration_;
  double duration5_;
  double duration7_;
  double offset_ = 0.0;
  std::vector<ZORBaseUnknown*> children_;
  std::map<Family, std::vector<Link>> links_;
};

typedef ZORHandle<Activity> Activity_var;

// Owns every activity of one test; the first one made is the root.
class ActivityTree {
 public:
  // An activity with the same duration in every time set.
  Activity* Make(const std::string& name, double duration, Activity* parent = nullptr) {
    return Make(name, duration, duration, duration, parent);
  }
  Activity* Make(const std::string& name, double duration, double duration5, double duration7,
                 Activity* parent = nullptr) {
    owned_.push_back(ZORAdopt(new Activity(name, duration, duration5, duration7)));
    Activity* activity = owned_.back().get();
    if (parent != nullptr) parent->AddChildActivity(static_cast<TEVITimedActivity*>(activity));
    return activity;
  }
  Activity* Root() const { return owned_.front().get(); }

 private:
  std::vector<Activity_var> owned_;
};

// A solver released at the end of the scope.
class Solver {
 public:
  Solver(Activity* root, int timeType = 1)
      : solver_(new TEVModelCustomizedTimeSolver(TEVITimedActivity_var(root), 1, timeType)) {}
  ~Solver() { solver_->Release(); }
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;
  TEVModelCustomizedTimeSolver* operator->() const { return solver_; }

 private:
  TEVModelCustomizedTimeSolver* solver_;
};

inline TEVITimedActivity_var Timed(Activity* activity) { return TEVITimedActivity_var(activity); }

}  // namespace engine_test
