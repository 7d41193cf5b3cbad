// The main of the tests over QGIS: one QGIS application started headless for the program, with
// settings, data and runtime folders of its own, so that nothing of the user's is read or written,
// and every test in a world of its own (see test_world.h).
#include <gtest/gtest.h>
#include <qgsapplication.h>
#include <sys/stat.h>

#include <cstdlib>

#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    fz::test::giveEachTestAWorldOfItsOwn();
    const fz::test::TempDir home;
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const std::string folder = home / variable;
        ::mkdir(folder.c_str(), 0700);
        ::setenv(variable, folder.c_str(), 1);
    }
    int result = 1;
    {
        QgsApplication application(argc, argv, true, QString::fromStdString(home / "profiles"));
        QgsApplication::setPrefixPath(QStringLiteral("/usr"), true);
        QgsApplication::initQgis();
        result = RUN_ALL_TESTS();
        QgsApplication::exitQgis();
    }
    return result;
}
