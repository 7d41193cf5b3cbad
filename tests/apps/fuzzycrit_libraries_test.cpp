// What fuzzycrit loads, as the dynamic loader tells it: on a shapefile, neither GDAL nor the
// database clients, whichever part runs the command; on a GeoPackage, GDAL's part with them.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/platform/gis/gis_fixture.h"
#include "tests/support/run_process.h"
#include "tests/support/test_world.h"

namespace fz::test {
namespace {

namespace fs = std::filesystem;

class FuzzycritLibraries : public ::testing::Test {
  protected:
    FuzzycritLibraries() { programFolder("fuzzycrit"); }

    // The files the loader opened while fuzzycrit ran args, with its exit status checked.
    std::string loaded(const std::vector<std::string>& args, int status = 0) {
        const fs::path log = testFolder() / "loader";
        fs::remove_all(log);
        fs::create_directory(log);
        const ProcessResult result = runProgram("fuzzycrit", args,
                                                {"LC_ALL=C", "QT_QPA_PLATFORM=offscreen", "LD_DEBUG=files",
                                                 "LD_DEBUG_OUTPUT=" + (log / "files").string()});
        EXPECT_EQ(result.status, status) << result.err;
        std::string files;
        for (const auto& entry : fs::directory_iterator(log))
            files += fileBytes(entry.path().string());
        return files;
    }

    static bool mentions(const std::string& files, const std::string& library) {
        return files.find("file=" + library) != std::string::npos ||
               files.find("/" + library) != std::string::npos;
    }

    ShapefileLayout parcels() const {
        return {testFolder().string(),       "parcels", wkbPolygon, {{"POP", OFTReal, 24, 15}},
                {{Cell(5.0)}, {Cell(50.0)}}, {}};
    }
};

TEST_F(FuzzycritLibraries, AShapefileRunLoadsNeitherGdalNorTheDatabaseClients) {
    const std::string shp = writeShapefile(parcels());
    const std::vector<std::vector<std::string>> runs{
        {"compute", shp, "--field", "POP", "--shape", "increasing", "--a", "0", "--b", "100", "--out", "FZA"},
        {"compute", shp, "--field", "POP", "--shape", "decreasing", "--a", "0", "--b", "100", "--out", "FZB"},
        {"combine", shp, "--field", "FZA", "--field2", "FZB", "--op", "and", "--out", "CMB"},
        {"stats", shp, "--field", "CMB"},
        {"meta", shp, "--field", "FZA"},
        {"preview", shp, "--field", "POP", "--shape", "increasing", "--a", "0", "--b", "100", "--png",
         (testFolder() / "preview.png").string()},
    };
    for (std::vector<std::string> run : runs) {
        run.insert(run.end(), {"--lang", "en"});
        const std::string files = loaded(run);
        ASSERT_TRUE(mentions(files, run[0] == "preview" ? "fuzzycrit-windows.so" : "fuzzycrit-layers.so"))
            << run[0];
        for (const char* library : {"libgdal.so", "libpq.so", "libsqlite3.so", "fuzzycrit-gdal.so"})
            EXPECT_FALSE(mentions(files, library)) << run[0] << " loaded " << library;
    }
    // Not even to say what is wrong with the command on a layer our reading of its headers takes.
    const std::string files = loaded(
        {"compute", shp, "--field", "NONE", "--shape", "increasing", "--a", "0", "--b", "1", "--lang", "en"},
        2);
    EXPECT_FALSE(mentions(files, "libgdal.so"));
}

TEST_F(FuzzycritLibraries, GdalAndTheDatabaseClientsAreLoadedForTheLayersThatNeedThem) {
    const std::string gpkg = writeGeoPackage(parcels());
    std::string files = loaded({"compute", gpkg, "--field", "POP", "--shape", "increasing", "--a", "0", "--b",
                                "100", "--lang", "en"});
    for (const char* library : {"fuzzycrit-gdal.so", "libgdal.so", "libsqlite3.so"})
        EXPECT_TRUE(mentions(files, library)) << library;
    // A shapefile our reading leaves to GDAL: an index that is not there.
    const std::string shp = writeShapefile(parcels());
    fs::remove(fs::path(shp).replace_extension(".shx"));
    files = loaded({"stats", shp, "--field", "POP", "--lang", "en"}, 3);
    EXPECT_TRUE(mentions(files, "libgdal.so"));
}

// A copy of the program with its layers part and texts, and no fuzzycrit-gdal.so beside them: a
// shapefile runs all the same, a GeoPackage is refused with the reason.
TEST_F(FuzzycritLibraries, AShapefileRunsWithoutGdalsPartAtAll) {
    const fs::path alone = testFolder() / "alone";
    fs::create_directory(alone);
    for (const char* file : {"fuzzycrit", "fuzzycrit-layers.so", "text.mdb"})
        fs::copy_file(fs::path(buildBin()) / file, alone / file);
    const std::string program = (alone / "fuzzycrit").string();
    const std::string shp = writeShapefile(parcels());
    const std::string gpkg = writeGeoPackage(parcels());
    const std::vector<std::string> criterion{"--field", "POP", "--shape", "increasing", "--a",
                                             "0",       "--b", "100",     "--lang",     "en"};
    std::vector<std::string> run{program, "compute", shp};
    run.insert(run.end(), criterion.begin(), criterion.end());
    ProcessResult result = runProcess(run, {"LC_ALL=C"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(gdalNumbers(shp, "FZY_POP"), (std::vector<std::optional<double>>{0.05, 0.5}));

    run = {program, "compute", gpkg};
    run.insert(run.end(), criterion.begin(), criterion.end());
    result = runProcess(run, {"LC_ALL=C"});
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(fileBytes((alone / "Sarvik_fuzzy.log").string())
                  .find("cannot load " + (alone / "fuzzycrit-gdal.so").string()),
              std::string::npos);
}

}  // namespace
}  // namespace fz::test
