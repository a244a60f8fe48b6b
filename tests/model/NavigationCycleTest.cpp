// The structure walks end when a host's structure is not a tree, and stop
// at an occurrence whose children cannot be listed. A plant model file can
// only describe trees that list, so these occurrences are made here.
#include <gtest/gtest.h>

#include <vector>

#include "NavigationAccess.h"
#include "TEVIMPObject.h"
#include "TEVPPRSystemIntervals.h"
#include "TEVPPRTimeSystemOpeServices.h"
#include "ZORIConfiguredObjectDisplay.h"

namespace {

// Children and father are plain pointers: the test owns every node, so a
// cycle of references cannot keep them alive.
class LoopOccurrence : public ZORIPLMNavOccurrence,
                       public TEVIMPObject,
                       public ZORIConfiguredObjectDisplay {
 public:
  explicit LoopOccurrence(int processType, bool listingFails = false)
      : processType_(processType), listingFails_(listingFails) {}

  HRESULT QueryInterface(const IID& iid, void** out) override {
    return ZORQueryInterfaces<ZORIPLMNavOccurrence, TEVIMPObject, ZORIConfiguredObjectDisplay>(
        this, iid, out);
  }
  HRESULT GetFather(ZORIPLMNavOccurrence*& father) override {
    father = father_;
    if (father_ == nullptr) return E_FAIL;
    father_->AddRef();
    return S_OK;
  }
  // A failing listing still hands over what it put in the list.
  HRESULT ListChildren(ZORList<ZORIPLMNavOccurrence*>& children) override {
    for (LoopOccurrence* child : children_) {
      child->AddRef();
      children.Append(child);
    }
    return listingFails_ ? E_FAIL : S_OK;
  }
  HRESULT GetInstance(ZORBaseUnknown*& instance) override {
    instance = nullptr;
    return E_FAIL;
  }
  HRESULT GetKnowledgeObject(ZORBaseUnknown*& object) override {
    object = nullptr;
    return E_FAIL;
  }
  HRESULT GetProcessType(int& processType) override {
    processType = processType_;
    return S_OK;
  }
  HRESULT GetProcessCategory(int& category, int&) override {
    category = processType_ == 3 ? 10 : 14;
    return S_OK;
  }
  int GetDisplayStatus() override { return 0; }

  void AddChild(LoopOccurrence* child) {
    children_.push_back(child);
    child->father_ = this;
  }

 protected:
  ~LoopOccurrence() override = default;

 private:
  int processType_;
  bool listingFails_;
  std::vector<LoopOccurrence*> children_;
  LoopOccurrence* father_ = nullptr;
};

// Two occurrences, each the child and the father of the other.
class NavigationCycleTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    first_ = new LoopOccurrence(GetParam());
    second_ = new LoopOccurrence(GetParam());
    first_->AddChild(second_);
    second_->AddChild(first_);
  }
  void TearDown() override {
    first_->Release();
    second_->Release();
  }
  ZORIPLMNavOccurrence_var First() const { return ZORIPLMNavOccurrence_var(first_); }
  ZORBaseUnknown* Identity(LoopOccurrence* node) const {
    return static_cast<ZORIPLMNavOccurrence*>(node)->GetImpl(0);
  }

  LoopOccurrence* first_ = nullptr;
  LoopOccurrence* second_ = nullptr;
};

TEST_P(NavigationCycleTest, WalksEndOnACycle) {
  const int processType = GetParam();

  ZORListValZORIPLMNavOccurrence_var leaves;
  TEVPPRTimeSystemOpeServices::GetSystemLeaf(First(), leaves);
  ZORListValZORIPLMNavOccurrence_var operations;
  TEVPPRTimeSystemOpeServices::GetAllOperations(First(), operations);
  ZORListValZORIPLMNavOccurrence_var systems;
  CollectSystemOccurrences(First(), systems);
  ZORListValZORIPLMNavOccurrence_var fathers;
  ZORListValZORIPLMNavOccurrence_var start;
  start.Append(First());
  TEVPPRTimeSystemOpeServicesAccess::GetAllFatherSystem(start, fathers);

  ASSERT_EQ(leaves.Size(), 1);
  if (processType == 3) {
    // The second system's only child is already on the descent.
    EXPECT_EQ(leaves[1].Identity(), Identity(second_));
    EXPECT_EQ(operations.Size(), 0);
    ASSERT_EQ(systems.Size(), 2);
    EXPECT_EQ(systems[2].Identity(), Identity(second_));
  } else {
    EXPECT_EQ(leaves[1].Identity(), Identity(first_));
    ASSERT_EQ(operations.Size(), 2);
    EXPECT_EQ(operations[1].Identity(), Identity(first_));
    EXPECT_EQ(operations[2].Identity(), Identity(second_));
    EXPECT_EQ(systems.Size(), 0);
  }
  EXPECT_EQ(fathers.Size(), 2);
}

INSTANTIATE_TEST_SUITE_P(SystemsAndOperations, NavigationCycleTest, ::testing::Values(3, 4));

// A system and an operation whose listings fail although each holds a
// qualifying child of its own kind.
TEST(NavigationListingTest, AFailedListingStopsTheDescentThere) {
  LoopOccurrence* system = new LoopOccurrence(3, true);
  LoopOccurrence* childSystem = new LoopOccurrence(3);
  system->AddChild(childSystem);
  LoopOccurrence* operation = new LoopOccurrence(4, true);
  LoopOccurrence* childOperation = new LoopOccurrence(4);
  operation->AddChild(childOperation);

  // Not even the system itself is a leaf.
  ZORListValZORIPLMNavOccurrence_var leaves;
  TEVPPRTimeSystemOpeServices::GetSystemLeaf(ZORIPLMNavOccurrence_var(system), leaves);
  EXPECT_EQ(leaves.Size(), 0);
  EXPECT_EQ(TEVPPRTimeSystemOpeServicesAccess::IsALeafSystem(ZORIPLMNavOccurrence_var(system)), 1);

  ZORListValZORIPLMNavOccurrence_var systems;
  CollectSystemOccurrences(ZORIPLMNavOccurrence_var(system), systems);
  ASSERT_EQ(systems.Size(), 1);
  EXPECT_EQ(systems[1].Identity(), static_cast<ZORIPLMNavOccurrence*>(system)->GetImpl(0));

  ZORListValZORIPLMNavOccurrence_var operations;
  TEVPPRTimeSystemOpeServices::GetAllOperations(ZORIPLMNavOccurrence_var(operation), operations);
  ASSERT_EQ(operations.Size(), 1);
  EXPECT_EQ(operations[1].Identity(), static_cast<ZORIPLMNavOccurrence*>(operation)->GetImpl(0));

  for (LoopOccurrence* node : {system, childSystem, operation, childOperation}) node->Release();
}

}  // namespace
