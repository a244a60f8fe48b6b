// Runs every test under a live-object check: a test that ends with more
// components alive than it started with has leaked a reference, and every
// test ends with none alive at all.
#include <gtest/gtest.h>

#include "ZORBaseUnknown.h"

namespace {

class LeakCheckListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    liveAtStart_ = ZORBaseUnknown::LiveObjectCount();
  }
  void OnTestEnd(const ::testing::TestInfo& info) override {
    const long leaked = ZORBaseUnknown::LiveObjectCount() - liveAtStart_;
    if (leaked != 0) {
      ADD_FAILURE() << info.test_suite_name() << "." << info.name() << " left " << leaked
                    << " component(s) alive";
    }
    // Nothing of the platform outlives a test: no component is kept in a static.
    if (ZORBaseUnknown::LiveObjectCount() != 0) {
      ADD_FAILURE() << info.test_suite_name() << "." << info.name() << " ends with "
                    << ZORBaseUnknown::LiveObjectCount() << " component(s) alive";
    }
  }

 private:
  long liveAtStart_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new LeakCheckListener);
  return RUN_ALL_TESTS();
}
