// Damaged files: every walk ends with its own message, reads nothing outside the file, and leaves
// the file as it was. The fuzzer's seeds and the inputs it once broke are replayed here.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/metadata/fuzz/fzy_exercise.h"
#include "tests/metadata/metadata_fixture.h"
#include "tests/support/fuzz_inputs.h"

namespace fz::test {
namespace {

using namespace std::string_literals;

struct Damage {
    std::string what;
    std::string bytes;
    std::string numberinfoMessage;
    // Damage in the records' frames is met by every walk; damage inside a CriterionRecord only by
    // the walks that read its fields.
    bool inFrames = true;
};

std::vector<Damage> damagedFiles() {
    const std::string record = criterionRecord({.attributeName = "FZY_A"});
    std::string tooLong = record;
    tooLong[0] = static_cast<char>(tooLong[0] + 100);
    std::string nameSpills = record;
    nameSpills.replace(0, 2, le16(10));
    const std::string wide = criterionRecord({.attributeName = "W", .directory = std::string(32700, 'd')});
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
         "59  Bad record length fzy_io_numberinfo Debug=2", false},
        {"truncated text", fzyHeader(0, 1, 0) + le16(12) + le16(2) + le16(40) + "FZY_AB",
         "59  Bad record length fzy_io_numberinfo Debug=2", false},
        {"positions beyond 32,767", fzyHeader(0, 2, 0) + wide + record,
         "6  Overflow fzy_io_numberinfo Debug=7"},
    };
}

class FzyDamage : public MetadataTest, public testing::WithParamInterface<Damage> {
  protected:
    FzyDamage() { app->addLayer("roads", {}); }  // every attribute gone: the sweep would mark all
};

TEST_P(FzyDamage, EveryWalkReportsAndLeavesTheFile) {
    const Damage& damage = GetParam();
    writeBytes(fzyPath(), damage.bytes);
    open();

    EXPECT_FALSE(fzy_io_numberinfo(context, "NONE"));
    EXPECT_EQ(boxTexts(), std::vector<std::string>{damage.numberinfoMessage});

    ui.boxes.clear();
    fzy_io_valid(context, location());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find(" fzy_io_valid Debug="), std::string::npos) << ui.boxes[0].text;

    if (damage.inFrames) {
        for (const auto& [walk, literal] :
             {std::pair<std::function<void()>, std::string>{[this] { fzy_io_recordinfo(context, "NONE"); },
                                                            " fzy_io_recordinfo Debug="},
              {[this] { fzy_io_compressfzy(context, location()); }, " fzy_io_compressfzy Debug="}}) {
            ui.boxes.clear();
            walk();
            ASSERT_EQ(ui.boxes.size(), 1u) << literal;
            EXPECT_NE(ui.boxes[0].text.find(literal), std::string::npos) << ui.boxes[0].text;
        }
    }

    fzy_io_close(context);
    EXPECT_EQ(readBytes(fzyPath()), damage.bytes);
    EXPECT_FALSE(std::filesystem::exists(dirPath / "roads.tmp"));
}

INSTANTIATE_TEST_SUITE_P(Files, FzyDamage, testing::ValuesIn(damagedFiles()),
                         [](const testing::TestParamInfo<Damage>& row) {
                             std::string name;
                             for (char c : row.param.what)
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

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
