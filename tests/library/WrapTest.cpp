// Wrap-system timing: operations running past their system's cycle get
// wrap segments on their rows.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PlantModel.h"
#include "TEVIPPRPlanningGanttWrapObject.h"
#include "TEVPPRPlanningSolverViewServices.h"
#include "TEVPPRWrapSystems.h"
#include "TestPaths.h"

namespace {

using ppr_host::PlantModel;
using Services = TEVPPRPlanningSolverViewServices;

constexpr TEVITimedActivityTimeType kPlainTime = 1;

struct Segment {
  double start;
  double end;
  int kind;
  // Exact comparison of the doubles; the vector comparison in ExpectWorkedTable relies on it.
  bool operator==(const Segment& other) const {
    return start == other.start && end == other.end && kind == other.kind;
  }
};

// Found by GoogleTest through the type's namespace, so a failed comparison prints the numbers of
// the segments.
std::ostream& operator<<(std::ostream& out, const Segment& segment) {
  return out << "(" << segment.start << ", " << segment.end << ", " << segment.kind << ")";
}

struct Wrapped {
  const char* id;
  // Checked apart from the segments because it is not their number: E has count 3 with two
  // segments, F count 4 with three.
  int count;
  // The first segment has the operation's own times, and the last ends one cycle of 10 earlier
  // than the operation. A (5, 12) ends with (0, 2). An operation starting after the cycle end has
  // its start moved too: D (12, 15) gives (2, 5).
  std::vector<Segment> segments;
};

// System S: cycle 0 to 10. P (0, 5) and Q (0, 12) lead the five operations
// of the worked table; Q itself crosses the cycle end, and F (12, 45) starts
// after it and runs on for more than two cycles.
const Wrapped kWorkedTable[] = {
    {"A", 2, {{5, 12, 1}, {0, 2, 4}}},
    {"B", 2, {{5, 27, 1}, {0, 17, 4}}},
    {"C", 3, {{5, 37, 1}, {0, 10, 3}, {0, 27, 4}}},
    {"D", 2, {{12, 15, 1}, {2, 5, 1}}},
    {"E", 3, {{12, 35, 1}, {2, 25, 1}}},
    {"F", 4, {{12, 45, 1}, {0, 10, 3}, {2, 35, 1}}},
    {"Q", 2, {{0, 12, 1}, {0, 2, 4}}},
};

class WrapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loaded anew for each test, because the tests write start times and wrap segments into the
    // rows.
    model_ = PlantModel::LoadFile(ppr_test::SourcePath("tests/models/sz-wrap.json"));
  }
  TEVIPPRPlanningGanttProxy_var RootRow() const {
    return TEVIPPRPlanningGanttProxy_var(model_->Row("R", model_->ProxyType()));
  }
  TEVIPPRPlanningGanttWrapObject_var Wrap(const std::string& id) const {
    TEVIPPRPlanningGanttWrapObject_var wrap(model_->Row(id, model_->ProxyType()));
    EXPECT_NE(wrap, nullptr) << id;
    return wrap;
  }
  std::vector<Segment> Segments(const std::string& id) const {
    ZORRawColldouble starts;
    ZORRawColldouble ends;
    ZORRawCollint kinds;
    TEVIPPRPlanningGanttWrapObject_var wrap = Wrap(id);
    wrap->GetWrapStarts(starts);
    wrap->GetWrapEnds(ends);
    wrap->GetWrapKinds(kinds);
    EXPECT_EQ(starts.Size(), ends.Size()) << id;
    EXPECT_EQ(starts.Size(), kinds.Size()) << id;
    std::vector<Segment> segments;
    // The three lists run in parallel from position 1. Stopping at the shortest keeps the loop
    // within bounds when their sizes differ, which the two checks above have then already
    // reported.
    for (int i = 1; i <= starts.Size() && i <= ends.Size() && i <= kinds.Size(); ++i) {
      segments.push_back({starts[i], ends[i], kinds[i]});
    }
    return segments;
  }
  void ExpectWorkedTable() const {
    for (const Wrapped& w : kWorkedTable) {
      EXPECT_EQ(Wrap(w.id)->GetWrapCount(), w.count) << w.id;
      EXPECT_EQ(Segments(w.id), w.segments) << w.id;
    }
    // P ends inside the cycle, XO exactly at its end, ZO's system has no
    // cycle time: none is wrapped.
    for (const char* id : {"P", "XO", "ZO"}) {
      EXPECT_EQ(Wrap(id)->GetWrapCount(), 0) << id;
      EXPECT_TRUE(Segments(id).empty()) << id;
    }
  }

  std::unique_ptr<PlantModel> model_;
};

TEST_F(WrapTest, WorkedTableOnWrittenTimes) {
  // The starts a solve would give: A, B and C follow P, which ends at 5, and D, E and F follow Q,
  // which ends at 12. P and Q are left out because they start at 0 anyway.
  const std::map<std::string, double> starts = {{"A", 5},  {"B", 5},  {"C", 5},
                                                {"D", 12}, {"E", 12}, {"F", 12}};
  for (const auto& [id, start] : starts) {
    TEVITimedActivity_var(model_->Row(id, model_->ProxyType()))->WriteStartTime(start, 0);
  }
  // Works from the start times just written; no solve runs in this test.
  EXPECT_EQ(TimeWrapSystems(RootRow(), kPlainTime), S_OK);
  ExpectWorkedTable();
}

TEST_F(WrapTest, OneRecordPerLeafSystemWithLateOperations) {
  // Moves the cycle of S from (0, 10) to (3, 13), which shows that the record follows the system's
  // own start rather than assuming 0.
  TEVITimedActivity_var(model_->Row("S", model_->ProxyType()))->WriteStartTime(3.0, 0);
  ZORListPtrZORBaseUnknown records;
  ASSERT_EQ(CollectWrapSystems(RootRow(), records), S_OK);
  ASSERT_EQ(records.Size(), 1);
  // The list holds base pointers, so the record type has to be recovered before its fields can be
  // read.
  auto* record = dynamic_cast<TEVWrapSystemInfo*>(records[1]);
  ASSERT_NE(record, nullptr);
  EXPECT_STREQ(record->IsA(), "TEVWrapSystemInfo");
  EXPECT_EQ(model_->IdOf(record->System), "S");
  EXPECT_DOUBLE_EQ(record->CycleStart, 3.0);
  EXPECT_DOUBLE_EQ(record->CycleEnd, 13.0);
  std::vector<std::string> operations;
  // With every operation starting at 0, the end is the duration: A 7, D 3 and Q 12 stay within 13,
  // while B 22, C 32, E 23 and F 33 pass it.
  for (const ZORBaseUnknown_var& operation : record->Operations) {
    operations.push_back(model_->IdOf(operation));
  }
  // Unsolved rows start at 0: only B, C, E and F end after 13.
  EXPECT_EQ(operations, (std::vector<std::string>{"B", "C", "E", "F"}));
  // The caller owns a reference to each collected record; it is given back only after the last use
  // of record.
  for (ZORBaseUnknown* each : records) each->Release();
}

TEST_F(WrapTest, NullRootRowIsRefused) {
  ZORListPtrZORBaseUnknown records;
  EXPECT_EQ(TimeWrapSystems(nullptr, kPlainTime), E_INVALIDARG);
  EXPECT_EQ(CollectWrapSystems(nullptr, records), E_INVALIDARG);
  EXPECT_EQ(SetWrapSegments(nullptr, records), E_INVALIDARG);
}

TEST_F(WrapTest, ModeThreeSolvesTheWorkedTableEndToEnd) {
  ZORUnicodeString message;
  // No start is written beforehand, so this mode has to place the operations itself and then wrap
  // them, reaching the same table as the written times.
  ASSERT_EQ(Services::SolveView(RootRow(), Services::SolveViewSystemZeroWrap, kPlainTime, message),
            S_OK);
  EXPECT_EQ(message.str(), "");
  ExpectWorkedTable();
}

TEST_F(WrapTest, ANewBuildClearsTheWrapSegments) {
  ZORUnicodeString message;
  ASSERT_EQ(Services::SolveView(RootRow(), Services::SolveViewSystemZeroWrap, kPlainTime, message),
            S_OK);
  // The first solve leaves wrap segments on C, with a count of 3 in the worked table. Solving the
  // same rows in the mode without wrapping must remove them, not just leave them unchanged.
  ASSERT_EQ(Services::SolveView(RootRow(), Services::SolveViewSystemZero, kPlainTime, message),
            S_OK);
  EXPECT_EQ(Wrap("C")->GetWrapCount(), 0);
  EXPECT_TRUE(Segments("C").empty());
}

}  // namespace
