// A small timed activity for the engine tests: stored durations per time
// set, a start offset, children and predecessors by link family, and the
// times the engine writes, per set; with the tree that owns the activities,
// a scoped solver and the common expectations on a solve.
//
// Children and predecessors are raw pointers: the test's ActivityTree owns
// every activity, so linked activities hold no references on each other and
// cyclic links cannot leak.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TEVModelCustomizedTimeSolver.h"
#include "TimedActivityDouble.h"

namespace engine_test {

using Family = ppr_test::LinkFamily;

class Activity : public ppr_test::TimedActivityDouble<Activity> {
 public:
  struct Times {
    double start = -1.0;
    double duration = -1.0;
    int writes = 0;
    double End() const { return start + duration; }
  };

  Activity(std::string name, double duration, double duration5, double duration7)
      : name_(std::move(name)), duration_(duration), duration5_(duration5), duration7_(duration7) {}

  // Set up by the tests.
  void AddChildActivity(ZORBaseUnknown* child) { children_.push_back(child); }
  void AddPredecessor(Family family, ZORBaseUnknown* predecessor, double value = 0.0) {
    links_[family].push_back(Link{predecessor, value});
  }
  Times plain;
  Times type5;
  Times type7;

  // TEVITimedActivity (the time sets and child lists through the hooks below)
  HRESULT SetStartOffset(const double& offset) override {
    offset_ = offset;
    return S_OK;
  }
  double GetStartOffset() override { return offset_; }
  ZORBaseUnknown_var GetActivityProxy() override { return nullptr; }
  unsigned char IsExpandable() override { return 1; }
  ZORUnicodeString GetName() override { return name_; }

 protected:
  ~Activity() override = default;

 private:
  friend ppr_test::TimedActivityDouble<Activity>;

  struct Link {
    ZORBaseUnknown* object;
    double value;
  };

  Times& TimesIn(ppr_test::TimeSet set) {
    if (set == ppr_test::kType5Set) return type5;
    if (set == ppr_test::kType7Set) return type7;
    return plain;
  }
  double StoredDuration(ppr_test::TimeSet set) {
    if (set == ppr_test::kType5Set) return duration5_;
    if (set == ppr_test::kType7Set) return duration7_;
    return duration_;
  }
  double StartIn(ppr_test::TimeSet set) { return TimesIn(set).start; }
  double EndIn(ppr_test::TimeSet set) { return TimesIn(set).End(); }
  HRESULT WriteStartIn(ppr_test::TimeSet set, double start) {
    return Write(TimesIn(set), &start, nullptr);
  }
  HRESULT WriteLengthIn(ppr_test::TimeSet set, double duration) {
    return Write(TimesIn(set), nullptr, &duration);
  }
  // Not counted as a write.
  HRESULT WriteEnd(double end) {
    plain.duration = end - plain.start;
    return S_OK;
  }
  ZORListValZORBaseUnknown_var ChildList() const {
    ZORListValZORBaseUnknown_var list;
    for (ZORBaseUnknown* child : children_) list.Append(ZORBaseUnknown_var(child));
    return list;
  }
  // Like a host: the value lists are appended to, one value and one kind per
  // linked object.
  ZORListValZORBaseUnknown_var Linked(Family family, ZORRawColldouble* values,
                                      ZORRawCollint* kinds) {
    ZORListValZORBaseUnknown_var list;
    for (const Link& link : links_[family]) {
      list.Append(ZORBaseUnknown_var(link.object));
      if (values != nullptr) values->Append(link.value);
      if (kinds != nullptr) kinds->Append(1);
    }
    return list;
  }

  static HRESULT Write(Times& times, const double* start, const double* duration) {
    if (start != nullptr) times.start = *start;
    if (duration != nullptr) times.duration = *duration;
    ++times.writes;
    return S_OK;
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

// A plain solve that succeeds without a message.
inline void ExpectSolved(Solver& solver) {
  ZORUnicodeString message;
  EXPECT_EQ(S_OK, solver->FullSolve(message));
  EXPECT_TRUE(message.IsEmpty()) << message.str();
}

// The solved plain times of `activity`.
inline void ExpectPlain(Activity* activity, double start, double end) {
  EXPECT_DOUBLE_EQ(start, activity->plain.start) << activity->GetName().str();
  EXPECT_DOUBLE_EQ(end, activity->plain.End()) << activity->GetName().str();
}

}  // namespace engine_test
