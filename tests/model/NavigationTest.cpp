// Navigation over the process structure, on a loaded plant model.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "NavigationAccess.h"
#include "PlantModel.h"
#include "TEVPPRTimeSystemOpeServices.h"
#include "TestPaths.h"

namespace {

using Access = TEVPPRTimeSystemOpeServicesAccess;
using ppr_host::PlantModel;

class NavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model_ = PlantModel::LoadFile(ppr_test::SourcePath("tests/models/shared/nav-structure.json"));
  }

  ZORIPLMNavOccurrence_var Occ(const std::string& id) const {
    ZORIPLMNavOccurrence_var occurrence(model_->Object(id));
    EXPECT_NE(occurrence, nullptr) << id;
    return occurrence;
  }
  ZORListValZORIPLMNavOccurrence_var Occs(const std::vector<std::string>& ids) const {
    ZORListValZORIPLMNavOccurrence_var list;
    for (const std::string& id : ids) list.Append(Occ(id));
    return list;
  }
  std::vector<std::string> Ids(const ZORListValZORIPLMNavOccurrence_var& list) const {
    std::vector<std::string> ids;
    for (const ZORIPLMNavOccurrence_var& occurrence : list) {
      ids.push_back(model_->IdOf(ZORBaseUnknown_var(occurrence)));
    }
    return ids;
  }

  std::unique_ptr<PlantModel> model_;
};

TEST_F(NavigationTest, SystemLeavesFollowQualifyingSystemChildrenDepthFirst) {
  ZORListValZORIPLMNavOccurrence_var leaves;
  TEVPPRTimeSystemOpeServices::GetSystemLeaf(Occ("R"), leaves);
  // L2's children (a hidden system and one of another category) do not
  // count, so L2 is a leaf; the operation O6 is no system child.
  EXPECT_EQ(Ids(leaves), (std::vector<std::string>{"L1", "L2", "Q", "T2"}));

  // Appended to, not emptied; a system without qualifying child is its
  // own leaf, whatever its type; null adds nothing.
  TEVPPRTimeSystemOpeServices::GetSystemLeaf(Occ("O1"), leaves);
  TEVPPRTimeSystemOpeServices::GetSystemLeaf(nullptr, leaves);
  EXPECT_EQ(Ids(leaves), (std::vector<std::string>{"L1", "L2", "Q", "T2", "O1"}));
}

TEST_F(NavigationTest, LeafSystemTestLooksAtSystemTypesOnly) {
  struct Case {
    const char* id;
    int leaf;
  };
  const Case cases[] = {
      {"O1", 0},   // an operation is no system
      {"Q", 1},    // operations of types 4 and 6 only
      {"T2", 0},   // a child of process type 2
      {"L2", 0},   // child systems, even hidden or of another category
      {"HH", 1},   // no children at all
      {"T2c", 1},  // process type 2 is a system too
  };
  for (const Case& c : cases) EXPECT_EQ(Access::IsALeafSystem(Occ(c.id)), c.leaf) << c.id;
  EXPECT_EQ(Access::IsALeafSystem(nullptr), 0);
}

TEST_F(NavigationTest, FathersAreEveryAncestorOnce) {
  struct Case {
    std::vector<std::string> systems;
    std::vector<std::string> fathers;
  };
  const Case cases[] = {
      {{"L1", "L2"}, {"P", "R"}},
      {{"L1", "P"}, {"P", "R"}},  // a listed system that fathers another one is listed
      {{"HH", "Q"}, {"H", "L2", "P", "R"}},
      {{"R"}, {}},
  };
  for (const Case& c : cases) {
    ZORListValZORIPLMNavOccurrence_var systems = Occs(c.systems);
    systems.Append(ZORIPLMNavOccurrence_var());  // null entries are skipped
    ZORListValZORIPLMNavOccurrence_var fathers;
    EXPECT_EQ(Access::GetAllFatherSystem(systems, fathers), S_OK);
    std::vector<std::string> found = Ids(fathers);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, c.fathers) << c.systems.front();
  }
}

TEST_F(NavigationTest, OperationsInPreOrderSkippingExcludedCategories) {
  ZORListValZORIPLMNavOccurrence_var operations;
  TEVPPRTimeSystemOpeServices::GetAllOperations(Occ("O6"), operations);
  EXPECT_EQ(Ids(operations), (std::vector<std::string>{"O6", "O6a", "O6b"}));

  // OX (category 34) is left out, the operation below it is not.
  operations.RemoveAll();
  TEVPPRTimeSystemOpeServices::GetAllOperations(Occ("L1"), operations);
  EXPECT_EQ(Ids(operations), (std::vector<std::string>{"O1", "O1a", "O1b", "OY"}));

  TEVPPRTimeSystemOpeServices::GetAllOperations(Occ("R"), operations);
  EXPECT_EQ(operations.Size(), 4 + 4 + 2 + 3);
  TEVPPRTimeSystemOpeServices::GetAllOperations(nullptr, operations);
  EXPECT_EQ(operations.Size(), 13);
}

TEST_F(NavigationTest, MaterialFlowCandidatesKeepTheirOrderAndRepeats) {
  ZORListValZORIPLMNavOccurrence_var found;
  EXPECT_EQ(Access::FindMaterialFlowSystemsTo(Occ("L1"), Occs({"L2", "Q", "O1", "P", "L2"}), found),
            S_OK);
  EXPECT_EQ(Ids(found), (std::vector<std::string>{"L2", "L2"}));

  // The flow leads from L1 into L2, not back.
  EXPECT_EQ(Access::FindMaterialFlowSystemsTo(Occ("L2"), Occs({"L1"}), found), S_OK);
  EXPECT_EQ(found.Size(), 2);

  EXPECT_EQ(Access::FindMaterialFlowSystemsTo(nullptr, Occs({"L2"}), found), E_INVALIDARG);
  EXPECT_EQ(found.Size(), 2);
}

}  // namespace
