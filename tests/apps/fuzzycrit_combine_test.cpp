// fuzzycrit combine run as a script runs it, on shapefiles written by GDAL: the combined degrees as
// GDAL reads them against the degrees computed here from the source attributes GDAL reads, the
// CompositeRecord's bytes, what meta shows of it, the refusals that leave every file as it was, and
// two runs at once on one layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <future>
#include <limits>
#include <map>
#include <optional>

#include "platform/sys/locale.h"
#include "tests/apps/shipped_texts.h"
#include "tests/engine/criterion_record_bytes.h"
#include "tests/metadata/fzy_fixture.h"
#include "tests/platform/gis/gis_fixture.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace fz::test {
namespace {

namespace fs = std::filesystem;
using Values = std::vector<std::optional<double>>;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The combined degree, computed apart from the system's own operators.
std::optional<double> expectedDegree(const std::string& op, std::optional<double> a,
                                     std::optional<double> b) {
    if (!a || !b)
        return std::nullopt;
    if (op == "and")
        return std::min(*a, *b);
    if (op == "or")
        return std::max(*a, *b);
    if (op == "product")
        return *a * *b;
    if (op == "sum")
        return *a + *b - *a * *b;
    return (*a + *b) / 2;
}

class FuzzycritCombine : public ::testing::Test {
  protected:
    // NAME.shp in the test's folder: one polygon per row, a Real(24,15) column per named attribute.
    std::string layer(const std::string& name, const std::map<std::string, Values>& columns) {
        std::vector<Column> layout;
        for (const auto& [column, values] : columns)
            layout.push_back({column, OFTReal, 24, 15});
        std::vector<std::vector<Cell>> rows(columns.begin()->second.size());
        for (const auto& [column, values] : columns) {
            for (size_t r = 0; r < rows.size(); ++r) {
                Cell cell;
                if (values[r])
                    cell = *values[r];
                rows[r].push_back(cell);
            }
        }
        return writeShapefile({folder(), name, wkbPolygon, layout, rows, {}});
    }

    ProcessResult fuzzycrit(const std::string& command, const std::string& layerName,
                            const std::vector<std::string>& args) {
        std::vector<std::string> all{command, dir / (layerName + ".shp")};
        all.insert(all.end(), args.begin(), args.end());
        all.insert(all.end(), {"--lang", "en"});
        return runProgram("fuzzycrit", all, {"LC_ALL=C", "XDG_CONFIG_HOME=" + (dir / "config")});
    }

    std::string folder() { return fs::canonical(dir.path()).string(); }
    // Every file of the layer's, by extension, as bytes; a file that is not there is left out.
    std::map<std::string, std::string> files(const std::string& layerName) {
        std::map<std::string, std::string> bytes;
        for (const char* ext : {".shp", ".shx", ".dbf", ".fzy"}) {
            if (fs::exists(dir / (layerName + ext)))
                bytes[ext] = fileBytes(dir / (layerName + ext));
        }
        return bytes;
    }

    TempDir dir;
};

// Degrees at the ends of the scale, in between and missing on either side.
const Values kA{0, 0.25, 0.5, 1, std::nullopt, 0.8, 1, 0.3, 1e-6};
const Values kB{1, 0.5, 0.5, 0.2, 0.7, std::nullopt, 1, 0, 0.999999};

TEST_F(FuzzycritCombine, EveryOperatorOnOneLayerAndOnTwoLayers) {
    const std::string parcels = layer("parcels", {{"A", kA}, {"B", kB}});
    layer("others", {{"C", kB}});
    const std::string shpBefore = fileBytes(parcels);
    const Values a = gdalNumbers(parcels, "A");
    const Values b = gdalNumbers(parcels, "B");
    const Values c = gdalNumbers(dir / "others.shp", "C");

    int runs = 0;
    for (const std::string op : {"and", "or", "product", "sum", "mean"}) {
        for (const bool twoLayers : {false, true}) {
            const std::string out = op.substr(0, 4) + (twoLayers ? "_AC" : "_AB");
            SCOPED_TRACE(out);
            std::vector<std::string> args{"--field", "A", "--field2", twoLayers ? "C" : "B",
                                          "--op",    op,  "--out",    out};
            if (twoLayers)
                args.insert(args.end(), {"--with", dir / "others.shp"});
            const ProcessResult run = fuzzycrit("combine", "parcels", args);
            ++runs;
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err, "[Sarvik_fuzzy]\n" + shippedText(189, "en") + "\n");
            EXPECT_EQ(gdalFieldLine(parcels, out), out + ": Real (24.15)");

            Values expected;
            const Values& second = twoLayers ? c : b;
            for (size_t i = 0; i < a.size(); ++i)
                expected.push_back(expectedDegree(op, a[i], second[i]));
            expectNear(gdalNumbers(parcels, out), expected, out);
        }
    }
    // The sources as they were, the geometry untouched, every combination recorded.
    EXPECT_EQ(gdalNumbers(parcels, "A"), a);
    EXPECT_EQ(gdalNumbers(parcels, "B"), b);
    EXPECT_EQ(fileBytes(parcels), shpBefore);
    EXPECT_EQ(fileBytes(dir / "parcels.fzy").substr(0, 8), le16(1) + le16(runs) + le16(0) + le16(0));
    EXPECT_FALSE(fs::exists(dir / "others.fzy"));
}

// The record of a combination of two layers, byte for byte, and the viewer's text of it.
TEST_F(FuzzycritCombine, RecordsTheCompositeAndMetaShowsIt) {
    layer("parcels", {{"FZY_ZONE", {0.5, 1}}});
    layer("others", {{"FZY_ALT", {0.25, 1}}});
    const double before = sys::now();
    const ProcessResult run = fuzzycrit(
        "combine", "parcels",
        {"--field", "FZY_ZONE", "--with", dir / "others.shp", "--field2", "FZY_ALT", "--op", "sum"});
    ASSERT_EQ(run.status, 0) << run.err;

    // Without --out the name is CMB_ and the first attribute, by the 10-character rule.
    const std::string bytes = fileBytes(dir / "parcels.fzy");
    ASSERT_GT(bytes.size(), 33u);
    const double writtenAt = float64At(bytes, writtenAtOffset(bytes));
    EXPECT_NEAR(writtenAt, before, 10.0 / 86400);
    EXPECT_EQ(bytes, fzyHeader(1, 0, 0) + compositeRecord({.attributeName = "CMB_FZY_ZO",
                                                           .compositeCode = 4,
                                                           .aliasName = "CMB_FZY_ZO",
                                                           .extraText1 = "sum",
                                                           .extraText2 = "0.5;FZY_ZONE;parcels;" + folder() +
                                                                         "\r\n0.5;FZY_ALT;others;" + folder(),
                                                           .firstAttribute = "FZY_ZONE",
                                                           .firstDirectory = folder(),
                                                           .firstShapefile = "parcels",
                                                           .secondAttribute = "FZY_ALT",
                                                           .secondDirectory = folder(),
                                                           .secondShapefile = "others",
                                                           .writtenAt = writtenAt,
                                                           .trailing = le16(99)}));
    expectNear(gdalNumbers(dir / "parcels.shp", "CMB_FZY_ZO"), {0.625, 1}, "CMB_FZY_ZO");

    const ProcessResult meta = fuzzycrit("meta", "parcels", {"--field", "CMB_FZY_ZO"});
    EXPECT_EQ(meta.status, 0) << meta.err;
    const auto t = [](int number) { return shippedText(number, "en"); };
    const std::string expected = t(147) + " CMB_FZY_ZO (" + t(148) + " :CMB_FZY_ZO) " + t(149) + " : \n" +
                                 "FZY_ZONE (" + t(150) + " " + folder() + "/parcels)\n" + t(151) + " \n" +
                                 "FZY_ALT (" + t(150) + " " + folder() + "/others).\n" + " " + t(152) +
                                 " 4 " + t(156) + " ";
    EXPECT_EQ(meta.out.substr(0, expected.size()), expected);
    // The date, then every source with its weight.
    const std::string sources = "\n" + t(474) + "\nFZY_ZONE (" + t(150) + " " + folder() +
                                "/parcels) : 0.5\nFZY_ALT (" + t(150) + " " + folder() + "/others) : 0.5\n";
    ASSERT_GT(meta.out.size(), expected.size() + sources.size());
    EXPECT_EQ(meta.out.substr(meta.out.size() - sources.size()), sources);

    // A second run without --out finds the name taken and counts.
    ASSERT_EQ(
        fuzzycrit("combine", "parcels",
                  {"--field", "FZY_ZONE", "--with", dir / "others.shp", "--field2", "FZY_ALT", "--op", "2"})
            .status,
        0);
    expectNear(gdalNumbers(dir / "parcels.shp", "CMB_FZY_Z1"), {0.5, 1}, "CMB_FZY_Z1");
}

// Everything is read and checked before anything is written: the tables and the metadata files of
// both layers stay byte for byte, a metadata file that the sweep would compact included.
TEST_F(FuzzycritCombine, RefusalsLeaveEveryFileAsItWas) {
    struct Case {
        std::string what;
        Values a, b, c;
        std::vector<std::string> args;
        int text;
        std::string values;  // after the text
        bool metadataFile = true;
    };
    const std::vector<Case> cases{
        {"layers of 3 and 2 features",
         {0, 1, 0.5},
         {0, 1, 0.5},
         {0.5, 0.5},
         {"--field2", "C", "--with"},
         187,
         ":parcels:3:others:2"},
        {"without a metadata file",
         {0, 1, 0.5},
         {0, 1, 0.5},
         {0.5, 0.5},
         {"--field2", "C", "--with"},
         187,
         ":parcels:3:others:2",
         false},
        {"a degree above 1", {0, 1.5, 0.5}, {0, 1, 0.5}, {0, 0, 0}, {"--field2", "B"}, 188, ":A:1:1.5"},
        {"a degree below 0", {0, 1, -0.25}, {0, 1, 0.5}, {0, 0, 0}, {"--field2", "B"}, 188, ":A:2:-0.25"},
        {"a degree a little below 0",
         {0, 1, -1e-12},
         {0, 1, 0.5},
         {0, 0, 0},
         {"--field2", "B"},
         188,
         ":A:2:-1E-12"},
        {"a degree a little above 1",
         {0, 1 + 1e-12, 0},
         {0, 1, 0.5},
         {0, 0, 0},
         {"--field2", "B"},
         188,
         ":A:1:1.000000000001"},
        {"not a number", {0, 1, 0.5}, {kNaN, 1, 0.5}, {0, 0, 0}, {"--field2", "B"}, 188, ":B:0:nan"},
        {"in the second layer",
         {0, 1, 0.5},
         {0, 1, 0.5},
         {0, 0, 2},
         {"--field2", "C", "--with"},
         188,
         ":C:2:2"},
    };
    // A record of an attribute the layer lacks, which a sweep would drop.
    const std::string sweepable = fzyHeader(0, 1, 0) + criterionRecord({.attributeName = "GONE"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(dir.path()))
            fs::remove_all(entry.path());
        layer("parcels", {{"A", c.a}, {"B", c.b}});
        layer("others", {{"C", c.c}});
        if (c.metadataFile)
            writeBytes(dir / "parcels.fzy", sweepable);
        const auto parcelsBefore = files("parcels");
        const auto othersBefore = files("others");

        std::vector<std::string> args{"--field", "A", "--op", "and", "--out", "AND_AB"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (args.back() == "--with")
            args.push_back(dir / "others.shp");
        const ProcessResult run = fuzzycrit("combine", "parcels", args);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.err, "[Sarvik_fuzzy]\n" + shippedText(c.text, "en") + c.values + "\n");
        EXPECT_EQ(files("parcels"), parcelsBefore);
        EXPECT_EQ(files("others"), othersBefore);
    }
}

// The degrees compute writes at the ends of a slope, which rounding leaves an ulp or so outside the
// scale (-2.2e-16 for an increasing ramp from 1.1 to 1.7 at 1.1, 1 + 2.2e-16 for the decreasing
// one), are combined as the ends they stand for.
TEST_F(FuzzycritCombine, DegreesRoundedJustOutsideTheScaleAreItsEnds) {
    const std::string parcels = layer("parcels", {{"X", {1.1, 1.7, 0.5}}});
    for (const std::string shape : {"increasing", "decreasing"}) {
        const ProcessResult run = fuzzycrit(
            "compute", "parcels",
            {"--field", "X", "--shape", shape, "--a", "1.1", "--b", "1.7", "--out", shape.substr(0, 3)});
        ASSERT_EQ(run.status, 0) << run.err;
    }
    const Values rising = gdalNumbers(parcels, "inc"), falling = gdalNumbers(parcels, "dec");
    ASSERT_LT(*rising[0], 0);
    ASSERT_GT(*falling[0], 1);
    for (const std::string op : {"and", "or"}) {
        const ProcessResult run =
            fuzzycrit("combine", "parcels", {"--field", "inc", "--field2", "dec", "--op", op, "--out", op});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(gdalNumbers(parcels, op), op == "and" ? (Values{0, 0, 0}) : (Values{1, 1, 1})) << op;
    }
}

// One layer's degrees combined by its cursor, block by block on threads, against the road of two
// layers (the same table read again as a second layer, row by row): the same table byte for byte
// for every operator, explained or not, with missing degrees, deleted features and degrees rounded
// just outside the scale; and a degree far outside it, in a later block, refused alike, every file
// as it was.
TEST_F(FuzzycritCombine, OneLayerCombinedOnItsCursorWritesWhatTheRoadOfTwoLayersWrites) {
    constexpr int kRows = 30'000;
    Values a, b;
    for (int i = 0; i < kRows; ++i) {
        a.push_back(i % 11 == 0 ? std::nullopt : std::optional<double>((i * 7919 % 1000) / 999.0));
        b.push_back(i % 13 == 0 ? std::nullopt : std::optional<double>(i % 5 == 0 ? 1 : (i % 997) / 1000.0));
    }
    const std::string made = layer("made", {{"A", a}, {"B", b}});
    b[25'000] = 1.5;
    const std::string far = layer("far", {{"A", a}, {"B", b}});
    for (const std::string& shp : {made, far}) {
        deleteFeatures(shp, {1, 2, 21'000, kRows - 1});
        writeDbfCells(shp, "A", {"", "-2.2E-16", "", "1.0000000000000002", "-4E-16", "1.0000000000000004"});
    }
    // Fresh copies of a layer as one/parcels, and as two/parcels beside its twin two/others.
    const auto copies = [&](const std::string& from) {
        for (const char* folder : {"one", "two"})
            fs::remove_all(dir / folder), fs::create_directories(dir / folder);
        for (const char* ext : {".shp", ".shx", ".dbf"}) {
            for (const char* to : {"one/parcels", "two/parcels", "two/others"})
                fs::copy_file(dir / (from + ext), dir / (to + std::string(ext)));
        }
    };
    const auto combine = [&](const std::string& folder, std::vector<std::string> args) {
        std::vector<std::string> all{"combine", dir / (folder + "/parcels.shp"), "--field", "A", "--field2",
                                     "B"};
        if (folder == "two")
            all.insert(all.end(), {"--with", dir / "two/others.shp"});
        all.insert(all.end(), args.begin(), args.end());
        all.insert(all.end(), {"--lang", "en"});
        return runProgram("fuzzycrit", all, {"LC_ALL=C", "XDG_CONFIG_HOME=" + (dir / "config")});
    };

    const std::vector<std::vector<std::string>> operators{{"and"},
                                                          {"or"},
                                                          {"product"},
                                                          {"sum"},
                                                          {"mean"},
                                                          {"land"},
                                                          {"lor"},
                                                          {"gamma", "--gamma", "0.3"},
                                                          {"wmean", "--weights", "1,3"},
                                                          {"wproduct", "--weights", "1,3"},
                                                          {"owa", "--weights", "3,1"},
                                                          {"and", "--explain", "WHY"},
                                                          {"lor", "--explain", "WHY"},
                                                          {"owa", "--weights", "3,1", "--explain", "WHY"}};
    for (std::vector<std::string> op : operators) {
        SCOPED_TRACE(op.front());
        op.insert(op.begin(), "--op");
        op.insert(op.end(), {"--out", "CMB"});
        copies("made");
        const ProcessResult one = combine("one", op), two = combine("two", op);
        EXPECT_EQ(one.status, 0) << one.err;
        EXPECT_EQ(two.status, 0) << two.err;
        // Compared whole, not shown: the tables are large.
        EXPECT_TRUE(fileBytes(dir / "one/parcels.dbf") == fileBytes(dir / "two/parcels.dbf"));
    }

    copies("far");
    const std::string before = fileBytes(dir / "one/parcels.dbf");
    const ProcessResult one = combine("one", {"--op", "and"}), two = combine("two", {"--op", "and"});
    EXPECT_EQ(one.status, 1) << one.err;
    EXPECT_EQ(one.err, "[Sarvik_fuzzy]\n" + shippedText(188, "en") + ":B:25000:1.5\n");
    EXPECT_EQ(two.err, one.err);
    EXPECT_TRUE(fileBytes(dir / "one/parcels.dbf") == before);
    EXPECT_FALSE(fs::exists(dir / "one/parcels.fzy"));
}

// A metadata file that cannot take the record: a full one refuses the run before the table is
// touched; a damaged one is never written, the attribute is combined all the same and the run says
// that it was not recorded. Either way the exit status is 3 and the file stays as it was.
TEST_F(FuzzycritCombine, AMetadataFileThatCannotTakeTheRecord) {
    struct Case {
        std::string what;
        std::string fzy;
        bool combined;
        std::string message;
    };
    // A record of an attribute the layer has, so that the sweep keeps it, long enough to leave no
    // room for another.
    const std::string full =
        fzyHeader(1, 0, 0) + compositeRecord({.attributeName = "A", .trailing = std::string(32698, 'x')});
    ASSERT_EQ(full.size(), 32756u);
    const std::vector<Case> cases{
        {"full", full, false, "no room left"},
        {"damaged: it counts a record more than it holds",
         fzyHeader(0, 2, 0) + criterionRecord({.attributeName = "A"}), true, "could not be recorded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(dir.path()))
            fs::remove_all(entry.path());
        const std::string parcels = layer("parcels", {{"A", {0.5, 1}}, {"B", {1, 0.25}}});
        writeBytes(dir / "parcels.fzy", c.fzy);
        const std::string dbf = fileBytes(dir / "parcels.dbf");

        const ProcessResult run = fuzzycrit(
            "combine", "parcels", {"--field", "A", "--field2", "B", "--op", "and", "--out", "AND_AB"});
        EXPECT_EQ(run.status, 3) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(folder() + "/parcels.fzy"), std::string::npos) << run.err;
        EXPECT_EQ(fileBytes(dir / "parcels.fzy"), c.fzy);
        if (c.combined) {
            expectNear(gdalNumbers(parcels, "AND_AB"), {0.5, 0.25}, "AND_AB");
        } else {
            EXPECT_EQ(fileBytes(dir / "parcels.dbf"), dbf);
        }
    }
}

TEST_F(FuzzycritCombine, WrongUsageExitsTwoAndWritesNothing) {
    layer("parcels", {{"A", {0.5}}, {"B", {1}}});
    layer("others", {{"C", {1}}});
    const auto before = files("parcels");
    const std::vector<std::vector<std::string>> cases{
        {"--field", "A", "--field2", "B"},
        {"--field", "A", "--field2", "B", "--op", "xor"},
        {"--field", "A", "--field2", "B", "--op", "6"},
        {"--field", "A", "--op", "and"},
        {"--field", "A", "--field2", "C", "--op", "and"},  // C is in the other layer
        {"--field", "A", "--field2", "B", "--op", "and", "--with", dir / "others.shp"},
        {"--field", "a", "--field2", "B", "--op", "and"},
        {"--field", "A", "--field2", "B", "--op", "and", "--shape", "1"},
    };
    for (const auto& args : cases) {
        const ProcessResult run = fuzzycrit("combine", "parcels", args);
        EXPECT_EQ(run.status, 2) << testing::PrintToString(args) << run.err;
    }
    EXPECT_EQ(files("parcels"), before);
}

// A CompositeRecord lives as long as its attribute: the sweep of a later run keeps it while the
// attribute is there and drops it once the attribute is gone.
TEST_F(FuzzycritCombine, TheSweepKeepsTheRecordWhileItsAttributeIsThere) {
    const std::string parcels = layer("parcels", {{"A", {0.5, 1}}, {"B", {1, 0}}, {"P", {3, 4}}});
    ASSERT_EQ(
        fuzzycrit("combine", "parcels", {"--field", "A", "--field2", "B", "--op", "or", "--out", "OR_AB"})
            .status,
        0);
    std::vector<std::string> compute{"--field", "P", "--shape", "increasing", "--a", "3", "--b", "4"};
    ASSERT_EQ(fuzzycrit("compute", "parcels", compute).status, 0);
    EXPECT_EQ(fileBytes(dir / "parcels.fzy").substr(0, 8), le16(1) + le16(1) + le16(1) + le16(0));
    const std::string shown = shippedText(147, "en") + " OR_AB (";
    EXPECT_EQ(fuzzycrit("meta", "parcels", {"--field", "OR_AB"}).out.substr(0, shown.size()), shown);

    runTool({"ogrinfo", "-q", parcels, "-sql", "ALTER TABLE parcels DROP COLUMN OR_AB"});
    ASSERT_EQ(gdalFieldLine(parcels, "OR_AB"), "");
    compute.insert(compute.end(), {"--out", "FZY_P2"});
    ASSERT_EQ(fuzzycrit("compute", "parcels", compute).status, 0);
    EXPECT_EQ(fileBytes(dir / "parcels.fzy").substr(0, 8), le16(1) + le16(0) + le16(2) + le16(0));
}

// Two runs at once on one layer, two combinations or a combination and a computed criterion: each
// ends with its attribute in the table and its record in the .fzy, or is refused with exit status 3
// and leaves neither; never a success whose attribute is lost.
TEST_F(FuzzycritCombine, TwoRunsAtOnceOnOneLayerBothLandOrOneIsRefused) {
    Values a, b;
    for (int i = 0; i < 40000; ++i) {
        a.push_back((i % 101) / 100.0);
        b.push_back((i % 37) / 36.0);
    }
    const std::string parcels = layer("parcels", {{"A", a}, {"B", b}});
    programFolder("fuzzycrit");  // made once, before the two runs would both make it
    for (int round = 0; round < 4; ++round) {
        const std::string first = "X" + std::to_string(round), second = "Y" + std::to_string(round);
        const std::vector<std::string> combine{"--field", "A",   "--field2", "B",
                                               "--op",    "and", "--out",    first};
        // Code 3, the product's and the increasing ramp's, follows the second run's name in its record.
        const std::vector<std::string> other =
            round % 2 == 0 ? std::vector<std::string>{"--field", "A",       "--field2", "B",
                                                      "--op",    "product", "--out",    second}
                           : std::vector<std::string>{"--field", "A",   "--shape", "increasing", "--a",
                                                      "0",       "--b", "1",       "--out",      second};
        auto x = std::async(std::launch::async, [&] { return fuzzycrit("combine", "parcels", combine); });
        auto y = std::async(std::launch::async, [&] {
            return fuzzycrit(round % 2 == 0 ? "combine" : "compute", "parcels", other);
        });
        const ProcessResult runs[2] = {x.get(), y.get()};
        const std::string fzy = fileBytes(dir / "parcels.fzy");
        int landed = 0;
        for (int i = 0; i < 2; ++i) {
            const std::string& out = i == 0 ? first : second;
            SCOPED_TRACE(out + ": " + runs[i].err);
            ASSERT_TRUE(runs[i].status == 0 || runs[i].status == 3);
            const bool inTable = gdalFieldLine(parcels, out) == out + ": Real (24.15)";
            const bool recorded = fzy.find(ansiText(out) + le16(i == 0 ? 1 : 3)) != std::string::npos;
            EXPECT_EQ(inTable, runs[i].status == 0);
            EXPECT_EQ(recorded, runs[i].status == 0);
            landed += runs[i].status == 0;
        }
        EXPECT_GE(landed, 1);
    }
}

}  // namespace
}  // namespace fz::test
