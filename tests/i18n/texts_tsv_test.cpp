// The texts the component ships: resources/texts.tsv builds into a text database that holds, in both
// languages, every text number of the catalogue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "i18n/resource_mdb.h"
#include "i18n/text_numbers.h"
#include "platform/ui/user_interface.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_locale.h"

namespace fz::test {
namespace {

TEST(ShippedTexts, BuildAndHoldEveryNumberInUseInBothLanguages) {
    TempDir dir;
    std::string mdb = dir / "text.mdb";
    const ProcessResult built = runProcess({FZ_TEXTDB, FZ_SHIPPED_TEXTS, mdb});
    ASSERT_EQ(built.status, 0) << built.err;

    for (const std::string language : {"fr", "en"}) {
        ui::RecordingUserInterface ui;
        const sys::FixedLocale locale = localeWith('.');
        clsResourceMDB texts(ui, locale);
        texts.DbOpen(mdb);
        texts.TableName = "tblText";
        texts.LanguageCode(language);
        texts.FontId = 1;
        texts.LoadResData();
        EXPECT_TRUE(ui.boxes.empty()) << language << ": " << ui.boxes.front().text;
        for (const int16_t number : text::kInUse) {
            EXPECT_NE(texts.ResourceString(number), "") << language << " text " << number;
        }
        EXPECT_EQ(texts.FontName, "DejaVu Sans");
    }
}

}  // namespace
}  // namespace fz::test
