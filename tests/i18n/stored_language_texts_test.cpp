// The texts a host shows of the component before any window of ours may speak: those of the
// user's stored language, read at once, and empty when the store cannot be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "i18n/language_selection.h"
#include "i18n/language_setting.h"
#include "tests/i18n/i18n_fixture.h"

namespace fz {
namespace {

class StoredLanguageTexts : public test::I18nTest {};

TEST_F(StoredLanguageTexts, AreThoseOfTheStoredLanguageReadAtOnce) {
    const std::string store = writeTextMdb(test::sampleTable());
    EXPECT_EQ(storedLanguageTexts(m_installation, m_locale)(119), "Définition d'un critère");

    storeLanguage("en");
    const TextSource texts = storedLanguageTexts(m_installation, m_locale);
    std::filesystem::remove(store);
    EXPECT_EQ(texts(119), "Criterion definition");
    EXPECT_EQ(texts(118), "Exit");
    EXPECT_EQ(texts(500), "");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(StoredLanguageTexts, AreEmptyWhenTheStoreCannotBeRead) {
    const std::string store = m_installation + "/text.mdb";
    EXPECT_EQ(storedLanguageTexts(m_installation, m_locale)(119), "") << "no store";

    std::ofstream(store) << "not a desktop database";
    EXPECT_EQ(storedLanguageTexts(m_installation, m_locale)(119), "") << "a foreign file";

    writeTextMdb(test::sampleTable());
    storeLanguage("de");
    EXPECT_EQ(storedLanguageTexts(m_installation, m_locale)(119), "") << "a language of no column";
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
}  // namespace fz
