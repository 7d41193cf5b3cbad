// Damaged and foreign files: every walk ends with its own message, reads nothing outside the file,
// and nothing is ever written into the file; what an append killed before it counted its record
// leaves is cut off at the opening instead. The fuzzer's seeds and the inputs it once broke are
// replayed here.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <set>

#include "tests/metadata/fuzz/fzy_exercise.h"
#include "tests/metadata/metadata_fixture.h"
#include "tests/support/fuzz_inputs.h"

namespace fz::test {
namespace {

using namespace std::string_literals;

// In a message, stands for the metadata file's path.
constexpr std::string_view kPath = "<fzy>";

std::string withPath(std::string message, const std::string& path) {
    if (const auto at = message.find(kPath); at != std::string::npos)
        message.replace(at, kPath.size(), path);
    return message;
}

struct Damage {
    std::string what;
    std::string bytes;
    std::string numberinfoMessage;
};

std::vector<Damage> damagedFiles() {
    const std::string record = criterionRecord({.attributeName = "FZY_A"});
    std::string tooLong = record;
    tooLong[0] = static_cast<char>(tooLong[0] + 100);
    std::string nameSpills = record;
    nameSpills.replace(0, 2, le16(10));
    const std::string wide = criterionRecord({.attributeName = "W", .directory = std::string(32700, 'd')});
    const std::string countsLie =
        "63  Bad record number: the metadata file <fzy> is damaged fzy_io_numberinfo Debug=9";
    return {
        {"counts above the records present", fzyHeader(0, 3, 0) + record,
         "62  Input past end of file fzy_io_numberinfo Debug=7"},
        {"record length 0", fzyHeader(0, 2, 0) + le16(0) + le16(2) + record,
         "59  Bad record length fzy_io_numberinfo Debug=1"},
        {"negative record length", fzyHeader(0, 2, 0) + le16(-8) + le16(2) + record,
         "59  Bad record length fzy_io_numberinfo Debug=1"},
        {"record length past the end", fzyHeader(0, 1, 0) + tooLong,
         "62  Input past end of file fzy_io_numberinfo Debug=1"},
        {"name longer than its record", fzyHeader(0, 1, 0) + nameSpills,
         "59  Bad record length fzy_io_numberinfo Debug=2"},
        {"truncated text", fzyHeader(0, 1, 0) + le16(12) + le16(2) + le16(40) + "FZY_AB",
         "59  Bad record length fzy_io_numberinfo Debug=2"},
        {"positions beyond 32,767", fzyHeader(0, 2, 0) + wide + record,
         "6  Overflow fzy_io_numberinfo Debug=7"},
        // Files whose walk goes through but does not end where the file ends.
        {"negative count", fzyHeader(0, -1, 0) + record, countsLie},
        {"bytes 0xFF", std::string(64, '\xFF'), countsLie},
        {"records past the counted ones", fzyHeader(0, 1, 0) + record + record + record, countsLie},
        {"bytes past the records that frame none", fzyHeader(0, 1, 0) + record + le16(3) + "xyz", countsLie},
    };
}

class FzyDamage : public MetadataTest, public testing::WithParamInterface<Damage> {
  protected:
    FzyDamage() { app->addLayer("roads", {}); }  // every attribute gone: the sweep would mark all
};

TEST_P(FzyDamage, EveryWalkReportsAndNothingIsWritten) {
    const Damage& damage = GetParam();
    writeBytes(fzyPath(), damage.bytes);
    open();

    EXPECT_FALSE(fzy_io_numberinfo(context, "NONE"));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{withPath(damage.numberinfoMessage, fzyPath())});

    for (const auto& [walk, literal] :
         {std::pair<std::function<void()>, std::string>{[this] { fzy_io_valid(context, location()); },
                                                        " fzy_io_valid Debug="},
          {[this] { fzy_io_recordinfo(context, "NONE"); }, " fzy_io_recordinfo Debug="},
          {[this] { fzy_io_compressfzy(context, location()); }, " fzy_io_compressfzy Debug="}}) {
        ui.boxes.clear();
        walk();
        ASSERT_EQ(ui.boxes.size(), 1u) << literal;
        EXPECT_NE(ui.boxes[0].text.find(literal), std::string::npos) << ui.boxes[0].text;
    }

    try {
        append({"FZY_NEW", 1, "FZY_NEW", 0, 0, 0, 0, dir(), "roads"});
        ADD_FAILURE() << "appended";
    } catch (const AppError& e) {
        EXPECT_NE(e.description().find("the criterion could not be recorded because the metadata file " +
                                       fzyPath() + " is damaged"),
                  std::string::npos)
            << e.description();
    }
    fzy_io_close(context);
    EXPECT_EQ(readBytes(fzyPath()), damage.bytes);
    EXPECT_EQ(entries(), (std::set<std::string>{"roads.fzy", ".roads.fz-lock"}));  // no temporary
}

INSTANTIATE_TEST_SUITE_P(Files, FzyDamage, testing::ValuesIn(damagedFiles()),
                         [](const testing::TestParamInfo<Damage>& row) {
                             std::string name;
                             for (char c : row.param.what)
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

// A metadata file's name that leads anywhere but to a regular file of its own: nothing is read or
// written through it, nothing is created where it leads, and every walk says so.
TEST_F(FzyDamage, ANameThatIsNoFileOfItsOwnIsNeverFollowed) {
    const std::string table = dir() + "/roads.dbf";
    writeBytes(table, "the table's bytes");
    struct Case {
        std::string what;
        std::function<void()> make;
    };
    const std::vector<Case> cases{
        {"a link to another file", [&] { std::filesystem::create_symlink(table, fzyPath()); }},
        {"a link to nowhere", [&] { std::filesystem::create_symlink(dir() + "/nowhere", fzyPath()); }},
        {"a folder", [&] { std::filesystem::create_directory(fzyPath()); }},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(fzyPath().c_str(), 0644), 0); }},
    };
    const std::string notAFile =
        "75  Path/File access error: the metadata file " + fzyPath() + " is not a file of its own";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(fzyPath());
        c.make();
        ui.boxes.clear();
        open();
        EXPECT_FALSE(fzy_io_numberinfo(context, "NONE"));
        EXPECT_FALSE(fzy_io_recordinfo(context, "NONE"));
        fzy_io_valid(context, location());
        EXPECT_EQ(boxTexts(), (std::vector<std::string>{notAFile + " fzy_io_numberinfo Debug=1",
                                                        notAFile + " fzy_io_recordinfo Debug=1",
                                                        notAFile + " fzy_io_valid Debug=1"}));
        EXPECT_THROW(append({"FZY_NEW", 1, "FZY_NEW", 0, 0, 0, 0, dir(), "roads"}), AppError);
        fzy_io_close(context);
        EXPECT_EQ(readBytes(table), "the table's bytes");
        EXPECT_FALSE(std::filesystem::exists(dir() + "/nowhere"));
        EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(fzyPath())));
    }
}

// What an append killed between its record and its count leaves, whole or cut short, is cut off
// when the file is next opened; the next append lands where the cut one began.
TEST_F(FzyDamage, WhatAKilledAppendLeftIsCutOffAtTheOpening) {
    const std::string counted = fzyHeader(0, 1, 0) + criterionRecord({.attributeName = "FZY_A"});
    const std::string uncounted = criterionRecord({.attributeName = "FZY_B"});
    struct Case {
        std::string what;
        std::string bytes;
        std::string kept;
    };
    const std::vector<Case> cases{
        {"a whole record", counted + uncounted, counted},
        {"a record cut short", counted + uncounted.substr(0, 9), counted},
        {"its first byte", counted + uncounted.substr(0, 1), counted},
        {"the first record of a new file", fzyHeader(0, 0, 0) + uncounted, fzyHeader(0, 0, 0)},
        {"the first record of a file just made", "\x01\0\0\0\0\0\0\0"s + std::string(15, '\0') + uncounted,
         fzyHeader(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(fzyPath(), c.bytes);
        ui.boxes.clear();
        open();
        EXPECT_EQ(readBytes(fzyPath()), c.kept);
        append({"FZY_C", 1, "FZY_C", 0, 0, 0, 0, dir(), "roads"});
        EXPECT_TRUE(fzy_io_numberinfo(context, "FZY_C"));
        EXPECT_TRUE(ui.boxes.empty()) << boxTexts()[0];
        fzy_io_close(context);
        const std::string after = readBytes(fzyPath());
        EXPECT_EQ(after.substr(0, 23), fzyHeader(0, c.kept.size() > 23 ? 2 : 1, 0));
        EXPECT_EQ(after.substr(23, c.kept.size() - 23), c.kept.substr(23));
    }
}

// The fuzzer's seeds and every input it once broke go through the same run in each test pass.
TEST(FzyFuzzInputs, KeepTheirProperties) {
    const auto inputs = fuzzInputs(FZ_FUZZ_INPUTS);
    EXPECT_FALSE(inputs.empty());
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.string());
        TempDir dir;
        exerciseFzyFile(dir.path().string(), readInput(input));
    }
}

}  // namespace
}  // namespace fz::test
