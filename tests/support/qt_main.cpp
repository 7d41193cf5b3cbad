// The main of a test program on real Qt widgets: one QApplication, its own settings folder and a
// time limit (ctest runs each test in a process of its own).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>

#include <cstdlib>

#include "tests/support/temp_dir.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    alarm(120);  // a test that hangs ends with SIGALRM instead of holding up the run
    const fz::test::TempDir home;
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.path().c_str(), 1);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
