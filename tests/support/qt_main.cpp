// The main of a test program on real Qt widgets: one QApplication for the program, every test in a
// world of its own (see test_world.h), and a time limit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>

#include <cstdlib>

#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    fz::test::giveEachTestAWorldOfItsOwn();
    alarm(120);  // a test that hangs, a modal window nobody closes, ends with SIGALRM
    const fz::test::TempDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
