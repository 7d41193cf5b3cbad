// The tests' main: every test runs in a world of its own (see test_world.h).
#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace {

class OwnWorldPerTest final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { fz::test::enterTestWorld(); }
    void OnTestEnd(const testing::TestInfo&) override { fz::test::leaveTestWorld(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new OwnWorldPerTest);
    return RUN_ALL_TESTS();
}
