// Shared machinery of the host's timed objects (occurrences, Gantt rows and
// path items): the three time sets, and the link store behind
// TEVITimedPrecedence.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "TEVITimedActivity.h"
#include "TEVITimedPrecedence.h"

namespace ppr_host {

// The three time sets of an activity.
enum TimeSet : int { kPlainSet = 0, kType5Set = 1, kType7Set = 2, kTimeSetCount = 3 };

// The link families of TEVITimedPrecedence, one per family getter.
enum LinkFamily : int {
  kLinked = 0,
  kLinkedA,
  kLinkedB,
  kOther,
  kOtherValue,
  kOtherA,
  kOtherB,
  kStartLinked,
  kEndLinked,
  kCycle,
  kExtra,
  kExtraB,
  kFamilyCount
};

// The family named in a model file ("linked", "otherA", ...); false when the
// name is unknown.
bool ParseLinkFamily(std::string_view name, LinkFamily& family);
const char* LinkFamilyName(LinkFamily family);

// What a stored link carries besides its ends.
struct LinkAttributes {
  LinkFamily family = kLinked;
  double value = 0.0;
  int type = 1;
  int firstFlag = 0;
  int secondFlag = 0;
  int further = 0;
};

// A link stored in the model file: `from` is the predecessor.
template <class Node>
struct StoredLink {
  Node* from = nullptr;
  LinkAttributes attributes;
};

// A link added with AddPrecedence. It holds a reference on the other end;
// the model drops added links on PrepareTimedObject and at teardown.
struct AddedLink {
  ZORBaseUnknown_var other;
  int type = 0;
  double value = 0.0;
  int firstFlag = 0;
  int secondFlag = 0;
  int further = 0;
};

// Appends one link as GetPrecedenceDetails describes it: the linked object
// and, at the same position, type, value, first flag, second flag and
// further value. `Link` is a LinkAttributes or an AddedLink.
template <class Link>
void AppendLinkDetails(const ZORBaseUnknown_var& other, const Link& link,
                       ZORListValZORBaseUnknown_var& linked, ZORRawCollint& types,
                       ZORRawColldouble& values, ZORRawCollint& firstFlags,
                       ZORRawCollint& secondFlags, ZORRawCollint& further) {
  linked.Append(other);
  types.Append(link.type);
  values.Append(link.value);
  firstFlags.Append(link.firstFlag);
  secondFlags.Append(link.secondFlag);
  further.Append(link.further);
}

// Solved times of one activity. Until something writes them an activity
// starts at 0.0 and lasts its stored duration.
struct ActivityTimes {
  double start[kTimeSetCount] = {0.0, 0.0, 0.0};
  double duration[kTimeSetCount] = {0.0, 0.0, 0.0};

  void Reset(const double (&stored)[kTimeSetCount]) {
    for (int set = 0; set < kTimeSetCount; ++set) {
      start[set] = 0.0;
      duration[set] = stored[set];
    }
  }
};

// TEVITimedActivity over an ActivityTimes; the subclass says where its times
// and stored durations live and may override the readers.
class HostTimedActivity : public virtual TEVITimedActivity {
 public:
  [[nodiscard]] HRESULT SetStartOffset(const double& offset) override;
  double GetStartOffset() override { return startOffset_; }

  double GetDuration() override { return StoredDuration(kPlainSet); }
  double GetDurationType5() override { return StoredDuration(kType5Set); }
  double GetDurationType7() override { return StoredDuration(kType7Set); }

  double GetStartTime(int) override { return ReadStart(kPlainSet); }
  double GetStartTimeByFlag(int) override { return ReadStart(kPlainSet); }
  [[nodiscard]] HRESULT WriteStartTime(double start, int) override {
    return WriteStart(kPlainSet, start);
  }
  [[nodiscard]] HRESULT SetStartTime(double start, int) override {
    return WriteStart(kPlainSet, start);
  }
  [[nodiscard]] HRESULT WriteDuration(double duration, int) override {
    return WriteLength(kPlainSet, duration);
  }
  [[nodiscard]] HRESULT SetDuration(double duration, int) override {
    return WriteLength(kPlainSet, duration);
  }
  double GetEndTime(int) override { return ReadEnd(kPlainSet); }
  double GetEndTimeByFlag(int) override { return ReadEnd(kPlainSet); }

  double GetStartTimeType5(int) override { return ReadStart(kType5Set); }
  double GetStartTimeType5ByFlag(int) override { return ReadStart(kType5Set); }
  [[nodiscard]] HRESULT SetStartTimeType5(double start, int) override {
    return WriteStart(kType5Set, start);
  }
  [[nodiscard]] HRESULT SetDurationType5(double duration, int) override {
    return WriteLength(kType5Set, duration);
  }
  double GetEndTimeType5(int) override { return ReadEnd(kType5Set); }
  double GetEndTimeType5ByFlag(int) override { return ReadEnd(kType5Set); }

  double GetStartTimeType7ByFlag(int) override { return ReadStart(kType7Set); }
  [[nodiscard]] HRESULT SetStartTimeType7(double start, int) override {
    return WriteStart(kType7Set, start);
  }
  [[nodiscard]] HRESULT SetDurationType7(double duration, int) override {
    return WriteLength(kType7Set, duration);
  }
  double GetEndTimeType7ByFlag(int) override { return ReadEnd(kType7Set); }

  [[nodiscard]] HRESULT WriteEndTime(double end, int) override;

 protected:
  virtual double StoredDuration(int set) = 0;
  // The times the writers change.
  virtual ActivityTimes& Times() = 0;
  virtual double ReadStart(int set) { return Times().start[set]; }
  virtual double ReadEnd(int set) { return Times().start[set] + Times().duration[set]; }

  ~HostTimedActivity() override = default;

 private:
  [[nodiscard]] HRESULT WriteStart(int set, double start);
  [[nodiscard]] HRESULT WriteLength(int set, double duration);

  double startOffset_ = 0.0;
};

// TEVITimedPrecedence over the links a subclass projects for each family,
// plus the links added to the object with AddPrecedence.
class HostTimedPrecedence : public virtual TEVITimedPrecedence {
 public:
  ZORListValZORBaseUnknown_var GetLinkedObjects() override { return Family(kLinked); }
  ZORListValZORBaseUnknown_var GetLinkedObjectsWithValuesA(ZORRawColldouble& values,
                                                           ZORRawCollint& kinds) override {
    return Family(kLinkedA, &values, &kinds);
  }
  ZORListValZORBaseUnknown_var GetLinkedObjectsWithValuesB(ZORRawColldouble& values,
                                                           ZORRawCollint& kinds) override {
    return Family(kLinkedB, &values, &kinds);
  }
  ZORListValZORBaseUnknown_var GetOtherLinkedObjects() override { return Family(kOther); }
  ZORListValZORBaseUnknown_var GetStartLinkedObjects() override { return Family(kStartLinked); }
  ZORListValZORBaseUnknown_var GetEndLinkedObjects() override { return Family(kEndLinked); }
  ZORListValZORBaseUnknown_var GetOtherLinkedObjectsWithValue(ZORRawColldouble& values) override {
    return Family(kOtherValue, &values);
  }
  ZORListValZORBaseUnknown_var GetOtherLinkedObjectsWithValuesA(ZORRawColldouble& values,
                                                                ZORRawCollint& kinds) override {
    return Family(kOtherA, &values, &kinds);
  }
  ZORListValZORBaseUnknown_var GetOtherLinkedObjectsWithValuesB(ZORRawColldouble& values,
                                                                ZORRawCollint& kinds) override {
    return Family(kOtherB, &values, &kinds);
  }
  ZORListValZORBaseUnknown_var GetCycleLinkedObjects() override { return Family(kCycle); }
  ZORListValZORBaseUnknown_var GetExtraLinkedObjects() override { return Family(kExtra); }
  ZORListValZORBaseUnknown_var GetExtraLinkedObjectsB() override { return Family(kExtraB); }

  [[nodiscard]] HRESULT AddPrecedence(const ZORBaseUnknown_var& other, int type, double value,
                                      unsigned char firstFlag, unsigned char& secondFlag,
                                      int further, int reserved, unsigned char& notify) override;
  [[nodiscard]] HRESULT GetPrecedenceDetails(ZORListValZORBaseUnknown_var& linked,
                                             ZORRawCollint& types, ZORRawColldouble& values,
                                             ZORRawCollint& firstFlags, ZORRawCollint& secondFlags,
                                             ZORRawCollint& further) override;

  // Drops the links added with AddPrecedence (and their references).
  void ClearAddedLinks() { added_.clear(); }
  const std::vector<AddedLink>& AddedLinks() const { return added_; }

 protected:
  // Appends the linked objects of one family (and, when asked for, one
  // value and one kind per entry).
  virtual void CollectFamily(LinkFamily family, ZORListValZORBaseUnknown_var& linked,
                             ZORRawColldouble* values, ZORRawCollint* kinds) = 0;
  // Appends the stored links as GetPrecedenceDetails describes them.
  virtual void CollectStoredDetails(ZORListValZORBaseUnknown_var& linked, ZORRawCollint& types,
                                    ZORRawColldouble& values, ZORRawCollint& firstFlags,
                                    ZORRawCollint& secondFlags, ZORRawCollint& further) = 0;

  ~HostTimedPrecedence() override = default;

 private:
  ZORListValZORBaseUnknown_var Family(LinkFamily family, ZORRawColldouble* values = nullptr,
                                      ZORRawCollint* kinds = nullptr);

  std::vector<AddedLink> added_;
};

}  // namespace ppr_host
