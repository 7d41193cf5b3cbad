// The texts the component ships: resources/texts.tsv builds into a text database that holds, in both
// languages, every text number that the system asks for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "i18n/resource_mdb.h"
#include "platform/ui/user_interface.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace fz::test {
namespace {

// Where each number is asked for: the font, the dialog's captions, the computation run's messages,
// the shape explanations, the statistics, the metadata texts, the output-name warning and the
// criterion preview.
constexpr int16_t kTextNumbersInUse[] = {
    1,                                                 // font of the language
    116, 118, 119, 120, 121, 122, 123, 124, 125, 127,  // captions
    131, 132, 133, 134, 162,                           // computation run
    135, 136, 137, 138, 139,                           // shape explanations
    140, 141, 142, 143, 144, 145, 146, 147, 161,       // field statistics
    148, 149, 150, 151, 152, 153, 154, 156, 160,       // metadata
    157, 158,                                          // output name already in use
    170, 171, 172, 173, 174, 175, 176,                 // criterion preview
};

TEST(ShippedTexts, BuildAndHoldEveryNumberInUseInBothLanguages) {
    TempDir dir;
    std::string mdb = dir / "text.mdb";
    const ProcessResult built = runProcess({FZ_TEXTDB, FZ_SHIPPED_TEXTS, mdb});
    ASSERT_EQ(built.status, 0) << built.err;

    for (const std::string language : {"fr", "en"}) {
        ui::RecordingUserInterface ui;
        ui::ScopedUserInterface scope(ui);
        clsResourceMDB texts;
        texts.DbOpen(mdb);
        texts.TableName = "tblText";
        texts.LanguageCode(language);
        texts.FontId = 1;
        texts.LoadResData();
        EXPECT_TRUE(ui.boxes.empty()) << language << ": " << ui.boxes.front().text;
        for (const int16_t number : kTextNumbersInUse) {
            EXPECT_NE(texts.ResourceString(number), "") << language << " text " << number;
        }
        EXPECT_EQ(texts.FontName, "DejaVu Sans");
    }
}

}  // namespace
}  // namespace fz::test
