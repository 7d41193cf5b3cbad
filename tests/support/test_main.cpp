// The tests' main: every test runs in a world of its own (see test_world.h).
#include <gtest/gtest.h>

#include "tests/support/test_world.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    fz::test::giveEachTestAWorldOfItsOwn();
    return RUN_ALL_TESTS();
}
