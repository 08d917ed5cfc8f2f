// The engine's invariant checks reach the handler that is set, with where
// and what; a holding condition costs one evaluation and no call.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Assert.h"

using namespace engine;

namespace {

std::vector<AssertFailure> failures;

void Record(const AssertFailure& f) { failures.push_back(f); }

class AssertTest : public testing::Test {
 protected:
  void SetUp() override {
    failures.clear();
    previous_ = SetAssertHandler(&Record);
  }
  void TearDown() override { SetAssertHandler(previous_); }

 private:
  AssertHandler previous_ = nullptr;
};

TEST_F(AssertTest, ASetHandlerReceivesTheFailureWithFileLineConditionAndMessage) {
  int slot = 3;
  const int line = __LINE__ + 1;
  CURB_ASSERT(slot < 2, "slot out of range");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_STREQ(failures[0].condition, "slot < 2");
  EXPECT_STREQ(failures[0].message, "slot out of range");
  EXPECT_NE(std::string(failures[0].file).find("AssertTest.cpp"), std::string::npos);
  EXPECT_EQ(failures[0].line, line);
}

TEST_F(AssertTest, AHoldingConditionIsEvaluatedOnceAndCallsNothing) {
  int evaluated = 0;
  CURB_ASSERT(++evaluated == 1, "never reported");
  EXPECT_EQ(evaluated, 1);
  EXPECT_TRUE(failures.empty());
  // A failing one is evaluated once as well: side effects are not repeated.
  CURB_ASSERT(++evaluated == 5, "reported once");
  EXPECT_EQ(evaluated, 2);
  EXPECT_EQ(failures.size(), 1u);
}

TEST_F(AssertTest, SettingReturnsTheHandlerItReplaces) {
  EXPECT_EQ(SetAssertHandler(&Record), &Record);
  AssertHandler restoredDefault = SetAssertHandler(nullptr);
  EXPECT_EQ(restoredDefault, &Record);
  EXPECT_NE(SetAssertHandler(&Record), &Record);  // null installed the default, not null
}

TEST(AssertDeathTest, TheDefaultHandlerWritesFileLineAndStopsADebugBuild) {
#ifdef NDEBUG
  GTEST_SKIP() << "release builds only log";
#else
  EXPECT_DEATH(CURB_ASSERT(1 + 1 == 3, "arithmetic"), "AssertTest.cpp:[0-9]+: engine invariant broken: 1 \\+ 1 == 3 \\(arithmetic\\)");
#endif
}

}  // namespace
