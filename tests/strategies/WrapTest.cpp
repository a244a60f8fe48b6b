// Wrap-system timing: operations running past their system's cycle get
// wrap segments on their rows.
#include <gtest/gtest.h>

#include <cstdio>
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
  bool operator==(const Segment& other) const {
    return start == other.start && end == other.end && kind == other.kind;
  }
};

std::ostream& operator<<(std::ostream& out, const Segment& segment) {
  return out << "(" << segment.start << ", " << segment.end << ", " << segment.kind << ")";
}

struct Wrapped {
  const char* id;
  int count;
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
    model_ = PlantModel::LoadFile(ppr_test::SourcePath("tests/models/strategies/sz-wrap.json"));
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
  const std::map<std::string, double> starts = {{"A", 5},  {"B", 5},  {"C", 5},
                                                {"D", 12}, {"E", 12}, {"F", 12}};
  for (const auto& [id, start] : starts) {
    TEVITimedActivity_var(model_->Row(id, model_->ProxyType()))->WriteStartTime(start, 0);
  }
  ZORUnicodeString message;
  EXPECT_EQ(TimeWrapSystems(RootRow(), kPlainTime, message), S_OK);
  EXPECT_EQ(message.str(), "");
  ExpectWorkedTable();
}

TEST_F(WrapTest, OneRecordPerLeafSystemWithLateOperations) {
  TEVITimedActivity_var(model_->Row("S", model_->ProxyType()))->WriteStartTime(3.0, 0);
  ZORListPtrZORBaseUnknown records;
  ASSERT_EQ(CollectWrapSystems(RootRow(), kPlainTime, records), S_OK);
  ASSERT_EQ(records.Size(), 1);
  auto* record = dynamic_cast<TEVWrapSystemInfo*>(records[1]);
  ASSERT_NE(record, nullptr);
  EXPECT_STREQ(record->IsA(), "TEVWrapSystemInfo");
  EXPECT_EQ(model_->IdOf(record->System), "S");
  EXPECT_DOUBLE_EQ(record->CycleStart, 3.0);
  EXPECT_DOUBLE_EQ(record->CycleEnd, 13.0);
  std::vector<std::string> operations;
  for (const ZORBaseUnknown_var& operation : record->Operations) {
    operations.push_back(model_->IdOf(operation));
  }
  // Unsolved rows start at 0: only B, C, E and F end after 13.
  EXPECT_EQ(operations, (std::vector<std::string>{"B", "C", "E", "F"}));
  for (ZORBaseUnknown* each : records) each->Release();
}

TEST_F(WrapTest, NullRootRowIsRefused) {
  ZORListPtrZORBaseUnknown records;
  ZORUnicodeString message;
  EXPECT_EQ(TimeWrapSystems(nullptr, kPlainTime, message), E_INVALIDARG);
  EXPECT_EQ(CollectWrapSystems(nullptr, kPlainTime, records), E_INVALIDARG);
  EXPECT_EQ(SetWrapSegments(nullptr, kPlainTime, records, message), E_INVALIDARG);
}

TEST_F(WrapTest, ModeThreeSolvesTheWorkedTableEndToEnd) {
  ZORUnicodeString message;
  ASSERT_EQ(Services::SolveView(RootRow(), Services::SolveViewSystemZeroWrap, kPlainTime, message),
            S_OK);
  EXPECT_EQ(message.str(), "");
  ExpectWorkedTable();
}

TEST_F(WrapTest, ANewBuildClearsTheWrapSegments) {
  ZORUnicodeString message;
  ASSERT_EQ(Services::SolveView(RootRow(), Services::SolveViewSystemZeroWrap, kPlainTime, message),
            S_OK);
  ASSERT_EQ(Services::SolveView(RootRow(), Services::SolveViewSystemZero, kPlainTime, message),
            S_OK);
  EXPECT_EQ(Wrap("C")->GetWrapCount(), 0);
  EXPECT_TRUE(Segments("C").empty());
}

// Wrap segments are bounded per operation and per view; past a bound the
// view is refused with a message naming the operation, and no row gets any
// segment. Counts are wide: spans of 1e10 cycles, or a cycle time of 1e-12,
// are refused like any other and never overflow.
struct WrapLimitCase {
  const char* name;
  double cycleTime;
  std::vector<double> durations;  // operations of S, each after `lead` (5) when `late`
  bool late;
  HRESULT result;
  const char* message;  // the start of the expected message, "" for none
  int lastCount;        // wrap count of the last operation when accepted
};

std::string LimitModel(const WrapLimitCase& c) {
  std::string children = R"({"id": "lead", "duration": 5})";
  for (size_t i = 0; i < c.durations.size(); ++i) {
    char duration[64];
    std::snprintf(duration, sizeof duration, "%.17g", c.durations[i]);
    children += R"(, {"id": "op)" + std::to_string(i) + R"(", "duration": )" + duration +
                (c.late ? R"(, "links": [{"from": "lead"}]})" : "}");
  }
  char cycle[64];
  std::snprintf(cycle, sizeof cycle, "%.17g", c.cycleTime);
  return std::string(R"({"root": {"id": "R", "kind": "system", "children": [)") +
         R"({"id": "S", "kind": "system", "cycleTime": )" + cycle + R"(, "children": [)" +
         children + "]}]}}";
}

void PrintTo(const WrapLimitCase& c, std::ostream* out) { *out << c.name; }

class WrapLimit : public ::testing::TestWithParam<WrapLimitCase> {};

TEST_P(WrapLimit, RefusesTheViewPastTheBounds) {
  const WrapLimitCase& c = GetParam();
  auto model = PlantModel::LoadText(LimitModel(c), c.name);
  const TEVIPPRPlanningGanttProxy_var root(model->Row("R", model->ProxyType()));
  ZORUnicodeString message;
  EXPECT_EQ(Services::SolveView(root, Services::SolveViewSystemZeroWrap, kPlainTime, message),
            c.result);
  EXPECT_EQ(message.str().substr(0, std::string(c.message).size()), c.message) << message.str();
  if (std::string(c.message).empty()) {
    EXPECT_EQ(message.str(), "");
  }

  const std::string last = "op" + std::to_string(c.durations.size() - 1);
  for (size_t i = 0; i < c.durations.size(); ++i) {
    const std::string id = "op" + std::to_string(i);
    TEVIPPRPlanningGanttWrapObject_var wrap(model->Row(id, model->ProxyType()));
    ZORRawColldouble starts;
    wrap->GetWrapStarts(starts);
    if (FAILED(c.result)) {
      EXPECT_EQ(wrap->GetWrapCount(), 0) << id << ": a refused view hands out nothing";
      EXPECT_EQ(starts.Size(), 0) << id;
    } else if (id == last) {
      EXPECT_EQ(wrap->GetWrapCount(), c.lastCount);
      EXPECT_LE(starts.Size(), kMaxWrapSegmentsPerOperation);
    }
  }
}

constexpr const char* kPerOperation = "wrap view refused: operation \"op0\" in system \"S\"";

INSTANTIATE_TEST_SUITE_P(
    Bounds, WrapLimit,
    ::testing::Values(
        // 998 full cycles after the first: 1 + 998 segments, count 999.
        WrapLimitCase{"UnderTheLimit", 1.0, {999.5}, false, S_OK, "", 999},
        // Exactly the limit of 1000 segments.
        WrapLimitCase{"AtTheLimit", 1.0, {1000.5}, false, S_OK, "", 1000},
        WrapLimitCase{"OnePast", 1.0, {1001.5}, false, E_FAIL, kPerOperation, 0},
        // Starting after the cycle end: 1001 cycles moved back by one.
        WrapLimitCase{"LateOnePast",
                      1.0,
                      {1001.5},
                      true,
                      E_FAIL,
                      "wrap view refused: operation \"op0\" in system \"S\" (cycle time 1) spans "
                      "1001.5 cycles, more than the 1000 wrap segments an operation may show",
                      0},
        WrapLimitCase{"Million", 1.0, {1e6}, false, E_FAIL, kPerOperation, 0},
        WrapLimitCase{"HundredMillion", 1.0, {1e8}, false, E_FAIL, kPerOperation, 0},
        WrapLimitCase{"TenBillion", 1.0, {1e10}, false, E_FAIL, kPerOperation, 0},
        // Even the lead (5) spans too many cycles of 1e-12.
        WrapLimitCase{"TinyCycle",
                      1e-12,
                      {10.0},
                      false,
                      E_FAIL,
                      "wrap view refused: operation \"lead\" in system \"S\" (cycle time 1e-12) "
                      "spans 5e+12 cycles",
                      0},
        // 20 operations of 999 segments stay within the view's 20000; a
        // 21st passes it, and the view is refused at that operation.
        WrapLimitCase{"ViewAtItsBound", 1.0, std::vector<double>(20, 999.5), false, S_OK, "", 999},
        WrapLimitCase{"ViewPastItsBound", 1.0, std::vector<double>(21, 999.5), false, E_FAIL,
                      "wrap view refused: operation \"op20\" in system \"S\" (cycle time 1) spans "
                      "999.5 cycles, which takes the view past the 20000 wrap segments a view "
                      "may show",
                      0}),
    [](const ::testing::TestParamInfo<WrapLimitCase>& info) { return info.param.name; });

}  // namespace
