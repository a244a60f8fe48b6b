// Configuration solving, end to end on the reference host and engine.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PlantModel.h"
#include "TEVPPRPlanningSolverViewInfo.h"
#include "TEVPPRPlanningSolverViewServices.h"
#include "TestPaths.h"

namespace {

typedef std::vector<std::pair<double, double>> Pairs;
typedef std::map<std::string, Pairs> RecordsById;

// Start and end of every happy-path activity of config-line.json (K's
// children sequenced) when solved alone in each configuration. B is
// effective in Premium only, G (with its children) in Base only; the top
// occurrence Line always is, and "" stands for the null configuration.
// clang-format off
const std::map<std::string, RecordsById> kSolvedAlone = {
    {"Base",
     {{"Line", {{0, 11}}}, {"A", {{0, 2}}}, {"B", {{2, 2}}}, {"C", {{2, 3}}}, {"G", {{0, 10}}},
      {"G1", {{0, 2}}}, {"G2", {{2, 5}}}, {"Q", {{10, 11}}}, {"K", {{0, 5}}}, {"K1", {{0, 2}}},
      {"K2", {{2, 5}}}}},
    {"Premium",
     {{"Line", {{0, 6}}}, {"A", {{0, 2}}}, {"B", {{2, 5}}}, {"C", {{5, 6}}}, {"G", {{0, 0}}},
      {"G1", {{0, 0}}}, {"G2", {{0, 0}}}, {"Q", {{0, 1}}}, {"K", {{0, 5}}}, {"K1", {{0, 2}}},
      {"K2", {{2, 5}}}}},
    {"",
     {{"Line", {{0, 11}}}, {"A", {{0, 2}}}, {"B", {{2, 5}}}, {"C", {{5, 6}}}, {"G", {{0, 10}}},
      {"G1", {{0, 2}}}, {"G2", {{2, 5}}}, {"Q", {{10, 11}}}, {"K", {{0, 5}}}, {"K1", {{0, 2}}},
      {"K2", {{2, 5}}}}},
};
// clang-format on

class ConfigSolveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model_ = ppr_host::PlantModel::LoadFile(ppr_test::SourcePath("tests/models/model/config-line.json"));
  }

  // The records belong to the table's owner.
  void TearDown() override {
    void* key = nullptr;
    void* value = nullptr;
    table_.Begin();
    while (table_.Next(key, value)) static_cast<TEVPPRPlanningSolverViewInfo*>(value)->Release();
    table_.RemoveAll();
    model_.reset();
  }

  // Configuration handles by name; "" gives the null configuration.
  ZORListValZORBaseUnknown_var Configurations(const std::vector<std::string>& names) const {
    ZORListValZORBaseUnknown_var handles;
    const ZORListValZORBaseUnknown_var known = model_->Configurations();
    for (const std::string& name : names) {
      ZORBaseUnknown_var handle;
      for (int position = 1; position <= known.Size(); ++position) {
        if (model_->ConfigurationNames()[position - 1] == name) handle = known[position];
      }
      handles.Append(handle);
    }
    return handles;
  }

  HRESULT Solve(const std::vector<std::string>& names, TEVITimedActivityTimeType timeType = 1,
                unsigned char sequence = 1) {
    const TEVIPLMLmOccurrence_var root(model_->Root());
    return TEVPPRPlanningSolverViewServices::SolveViewConfig(root, timeType, Configurations(names),
                                                             table_, sequence);
  }

  RecordsById Records() {
    RecordsById records;
    void* key = nullptr;
    void* value = nullptr;
    table_.Begin();
    while (table_.Next(key, value)) {
      ZORRawColldouble starts;
      ZORRawColldouble ends;
      static_cast<TEVPPRPlanningSolverViewInfo*>(value)->GetStartEndTime(starts, ends);
      Pairs& pairs = records[model_->IdOf(ZORBaseUnknown_var(static_cast<ZORBaseUnknown*>(key)))];
      for (int position = 1; position <= starts.Size(); ++position) {
        pairs.emplace_back(starts[position], ends[position]);
      }
    }
    return records;
  }

  // What solving each configuration alone gives, one pair per configuration.
  static RecordsById Expected(const std::vector<std::string>& names) {
    RecordsById records;
    for (const std::string& name : names) {
      for (const auto& [id, pairs] : kSolvedAlone.at(name)) {
        records[id].push_back(pairs.front());
      }
    }
    return records;
  }

  std::unique_ptr<ppr_host::PlantModel> model_;
  ZORHashObject table_{200};
};

// Premium before Base also checks that G's zero duration in Premium is
// given back: G has children, so it is not one of the leaves.
TEST_F(ConfigSolveTest, RecordsOnePairPerConfigurationInListOrder) {
  const std::vector<std::vector<std::string>> lists = {
      {"Base", "Premium"}, {"Premium", "Base"}, {"Base", "", "Premium"}, {"Base", "Base"}};
  for (const std::vector<std::string>& names : lists) {
    SCOPED_TRACE(::testing::PrintToString(names));
    EXPECT_EQ(Solve(names), S_OK);
    EXPECT_EQ(Records(), Expected(names));
    TearDown();
    SetUp();
  }
}

TEST_F(ConfigSolveTest, RecordsDoNotDependOnEarlierConfigurations) {
  RecordsById alone;
  for (const char* name : {"Premium", "Base"}) {
    EXPECT_EQ(Solve({name}), S_OK);
    for (const auto& [id, pairs] : Records()) alone[id].push_back(pairs.front());
    TearDown();
    SetUp();
  }
  EXPECT_EQ(Solve({"Premium", "Base"}), S_OK);
  EXPECT_EQ(Records(), alone);
}

TEST_F(ConfigSolveTest, ReusesRecordsOfAnEarlierCall) {
  EXPECT_EQ(Solve({"Base"}), S_OK);
  const int recordCount = table_.Size();
  EXPECT_EQ(recordCount, 11);
  EXPECT_EQ(Solve({"Premium"}), S_OK);
  EXPECT_EQ(table_.Size(), recordCount);
  EXPECT_EQ(Records(), Expected({"Base", "Premium"}));
}

TEST_F(ConfigSolveTest, BothFormsLeaveTheSameRecordsAndLeavesGetPlainTimes) {
  // Time type 5 solves the type-5 durations; the leaves are still written in
  // the plain set, with the times of the last configuration.
  const TEVITimedActivityTimeType timeType = 5;
  const unsigned char sequence = 1;
  const TEVIPLMLmOccurrence_var root(model_->Root());
  ZORUnicodeString message;
  EXPECT_EQ(TEVPPRPlanningSolverViewServices::SolveViewConfig(
                root, timeType, Configurations({"Base", "Premium"}), table_, sequence, message),
            S_OK);
  EXPECT_EQ(message.str(), "");
  const RecordsById withMessage = Records();
  EXPECT_EQ(withMessage.at("C"), Pairs({{4, 5}, {10, 11}}));
  EXPECT_DOUBLE_EQ(TEVITimedActivity_var(model_->Object("C"))->GetStartTime(0), 10.0);

  TearDown();
  SetUp();
  EXPECT_EQ(Solve({"Base", "Premium"}, timeType), S_OK);
  EXPECT_EQ(Records(), withMessage);
}

TEST_F(ConfigSolveTest, SequencesCompositeOperationsOnlyWhenAsked) {
  EXPECT_EQ(Solve({"Base"}, 1, 0), S_OK);
  const RecordsById records = Records();
  EXPECT_EQ(records.at("K1"), Pairs({{0, 2}}));
  EXPECT_EQ(records.at("K2"), Pairs({{0, 3}}));
}

TEST_F(ConfigSolveTest, NullRootOrNoConfigurationTouchesNoRecord) {
  EXPECT_EQ(Solve({}), S_OK);
  EXPECT_EQ(table_.Size(), 0);
  const TEVITimedActivityTimeType timeType = 1;
  const unsigned char sequence = 1;
  EXPECT_EQ(TEVPPRPlanningSolverViewServices::SolveViewConfig(
                TEVIPLMLmOccurrence_var(), timeType, Configurations({"Base"}), table_, sequence),
            E_INVALIDARG);
  EXPECT_EQ(table_.Size(), 0);
}

}  // namespace
