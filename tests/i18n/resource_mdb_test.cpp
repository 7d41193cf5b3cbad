/*
 * Runs clsResourceMDB on text databases written to disk and checks the texts, font, queries and
 * message boxes that a load leaves behind. A test builds a table, load() writes it, opens it
 * behind a query log and calls LoadResData, and the checks then read the store and the recorded
 * boxes. Failing loads share one parameterised test, and the form tests apply a store to fake
 * controls. One store serves a whole test, so a second load shows what it replaces.
 */
#include "i18n/resource_mdb.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/app_error.h"
#include "fake_controls.h"
#include "i18n_fixture.h"

namespace fz::test {
namespace {

constexpr const char* kLoadTitle = "clsResourceMDB-LoadREsData";

// Rows are kept in the order given, with gaps and repeated ids, because several cases depend on
// which row is read first.
jet::TextTable frenchOnly(std::vector<jet::TextRow> rows) {
    jet::TextTable table;
    table.languages = {"fr"};
    table.rows = std::move(rows);
    return table;
}

class ResourceStore : public I18nTest {
  protected:
    // A store on table, its queries kept, loaded in code.
    void load(const jet::TextTable& table, const std::string& code, int16_t fontId = 0) {
        std::string path = writeTextMdb(table);
        m_store.TableName = table.name;
        m_store.DbOpen(path);
        // This second opening takes the place of the one DbOpen made, so the queries of the load
        // are logged. The log is not cleared between loads: a test that loads twice looks at
        // m_queries.back().
        m_store.db(std::make_unique<QueryLog>(jet::openDatabase(path), m_queries));
        m_store.LanguageCode(code);
        m_store.FontId = fontId;
        m_store.LoadResData();
    }

    void expectTexts(const std::vector<std::pair<int16_t, std::string>>& expected) {
        for (const auto& [id, text] : expected) {
            EXPECT_EQ(m_store.ResourceString(id), text) << "text " << id;
        }
    }

    clsResourceMDB m_store{screen(), m_locale};
    // QueryLog holds a reference to this vector, which is destroyed before m_store. Closing or
    // destroying the log must therefore not write to it.
    std::vector<std::string> m_queries;
};

TEST_F(ResourceStore, LoadsEveryNumberUpToTheHighestAndEmptyTextsBetween) {
    // Id 2 comes twice, first empty and then as "deux", and the later row wins. The highest id is
    // 5, so 3 has no row and reads as empty, and so do numbers outside the range, such as -1, 6
    // and 32767.
    load(frenchOnly({{1, {"un"}}, {2, {""}}, {5, {"cinq"}}, {2, {"deux"}}}), "fr");
    EXPECT_TRUE(boxes().empty());
    expectTexts({{-1, ""}, {0, ""}, {1, "un"}, {2, "deux"}, {3, ""}, {5, "cinq"}, {6, ""}, {32767, ""}});
    EXPECT_EQ(m_queries,
              (std::vector<std::string>{"SELECT max(id) FROM tblText", "SELECT id, [fr] FROM tblText"}));
}

TEST_F(ResourceStore, MatchesTheLanguageColumnWithoutRegardToCase) {
    load(sampleTable(), "EN");
    EXPECT_TRUE(boxes().empty());
    expectTexts({{118, "Exit"}, {121, "Attributes"}});
    // The query carries the column's own spelling, "en", while LanguageCode() still gives back
    // "EN" as it was set.
    EXPECT_EQ(m_queries.back(), "SELECT id, [en] FROM tblText");
    EXPECT_EQ(m_store.LanguageCode(), "EN");

    // Beyond ASCII too, as the engine compares names.
    jet::TextTable accented = frenchOnly({{1, {"un"}}});
    accented.languages = {"Français"};
    load(accented, "FRANÇAIS");
    EXPECT_TRUE(boxes().empty());
    expectTexts({{1, "un"}});
    EXPECT_EQ(m_queries.back(), "SELECT id, [Français] FROM tblText");
}

TEST_F(ResourceStore, ColumnNamesWithASpaceOrABracketAreReadInBrackets) {
    jet::TextTable table;
    table.languages = {"fr", "en gb", "x]y"};
    table.rows = {{1, {"as fr", "as en gb", "as x]y"}}};
    load(table, "EN GB");
    EXPECT_TRUE(boxes().empty());
    expectTexts({{1, "as en gb"}});
    EXPECT_EQ(m_queries.back(), "SELECT id, [en gb] FROM tblText");

    m_store.LanguageCode("x]y");
    m_store.LoadResData();
    EXPECT_TRUE(boxes().empty());
    expectTexts({{1, "as x]y"}});
    // The closing bracket inside x]y is doubled to [x]]y], since a single one would end the quoted
    // name too early.
    EXPECT_EQ(m_queries.back(), "SELECT id, [x]]y] FROM tblText");
}

TEST_F(ResourceStore, FontComesFromItsTextNumber) {
    load(sampleTable(), "fr", 1);
    EXPECT_EQ(m_store.FontName, "DejaVu Sans");
    // The number passed in is stored in FontId, and whatever text has that number becomes the font
    // name.
    m_store.SetFontFromDb(118);
    EXPECT_EQ(m_store.FontId, 118);
    EXPECT_EQ(m_store.FontName, "Sortir");
    m_store.FontId = 0;
    m_store.SetFontFromDb();
    EXPECT_EQ(m_store.FontName, "");
    // The highest text is 121, so 122 is out of range. A direct call throws, whereas LoadResData
    // turns the same kind of error into a message box.
    m_store.FontId = 122;
    EXPECT_THROW(m_store.SetFontFromDb(), AppError);
}

TEST_F(ResourceStore, FontNumberBeyondTheTextsKeepsTheFontButLoadsEverything) {
    // The name is set before the load so that an assignment by the failed font lookup would show.
    // Number 500 lies beyond 121, yet the texts stay usable.
    m_store.FontName = "kept";
    load(sampleTable(), "en", 500);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, kLoadTitle);
    EXPECT_EQ(boxes()[0].text, "Subscript out of range");
    EXPECT_EQ(m_store.FontName, "kept");
    expectTexts({{1, "Liberation Serif"}, {121, "Attributes"}});
}

// Each failure of a load: its box, the texts it leaves, and the font it leaves alone.
struct LoadFailure {
    std::string name;
    jet::TextTable table;
    std::string code;
    std::string boxText;  // empty: the box names the missing column
    // Where the load stops at its first query, these are all empty. Where it breaks off among the
    // rows, those already read remain.
    std::vector<std::pair<int16_t, std::string>> textsAfter;
    // 1 when the load ends before the text query is sent, 2 when it fails while reading the rows.
    size_t queries;
};

// googletest finds this by argument-dependent lookup and prints the name instead of the bytes of
// the struct.
void PrintTo(const LoadFailure& failure, std::ostream* out) {
    *out << failure.name;
}

class ResourceStoreFailure : public ResourceStore, public testing::WithParamInterface<LoadFailure> {};

TEST_P(ResourceStoreFailure, TellsItAndKeepsWhatWasLoaded) {
    const LoadFailure& c = GetParam();
    m_store.FontName = "kept";
    // Several of the tables have a text 1, so asking for font 1 would overwrite "kept" if a failed
    // load still went on to the font.
    load(c.table, c.code, 1);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, kLoadTitle);
    EXPECT_EQ(boxes()[0].icon, ui::Icon::Critical);
    if (c.boxText.empty()) {
        EXPECT_EQ(boxes()[0].text, "The table tblText has no language column named \"" + c.code + "\".");
    } else {
        EXPECT_EQ(boxes()[0].text, c.boxText);
    }
    expectTexts(c.textsAfter);
    EXPECT_EQ(m_store.FontName, "kept");
    EXPECT_EQ(m_queries.size(), c.queries);
}

// Rows are taken in table order. NullText stores 1 and 2, breaks off at 3 and never reaches 4;
// NegativeId stops at -3, so 5 stays empty although it is the highest id. An id of 40000 does not
// fit into 16 bits and fails on the highest number, before even text 1 is read. The codes without
// a column stop after one query: the code is compared with the column names and does not reach the
// SQL, even when it holds a bracket. The column "id" exists but does not count as a language.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceStoreFailure,
    testing::Values(
        LoadFailure{"EmptyTable", frenchOnly({}), "fr", "Invalid use of Null", {{0, ""}, {1, ""}}, 1},
        LoadFailure{
            "IdAbove32767", frenchOnly({{1, {"un"}}, {40000, {"trop"}}}), "fr", "Overflow", {{1, ""}}, 1},
        LoadFailure{"NullText",
                    frenchOnly({{1, {"un"}}, {2, {"deux"}}, {3, {std::nullopt}}, {4, {"quatre"}}}),
                    "fr",
                    "Invalid use of Null",
                    {{1, "un"}, {2, "deux"}, {3, ""}, {4, ""}},
                    2},
        LoadFailure{"NegativeId",
                    frenchOnly({{1, {"un"}}, {-3, {"moins"}}, {5, {"cinq"}}}),
                    "fr",
                    "Subscript out of range",
                    {{1, "un"}, {5, ""}},
                    2},
        LoadFailure{
            "AllIdsNegative", frenchOnly({{-1, {"moins"}}}), "fr", "Subscript out of range", {{0, ""}}, 1},
        LoadFailure{"CodeOfNoColumn", sampleTable(), "de", "", {{118, ""}}, 1},
        LoadFailure{"CodeHoldingASpace", sampleTable(), "fr en", "", {{118, ""}}, 1},
        LoadFailure{"CodeHoldingABracket", sampleTable(), "fr] FROM tblText; [en", "", {{118, ""}}, 1},
        LoadFailure{"CodeOfTheNumberColumn", sampleTable(), "id", "", {{118, ""}}, 1}),
    [](const testing::TestParamInfo<LoadFailure>& param) { return param.param.name; });

// The real engine, refusing the text query as it refuses any form it does not serve: no file that
// our writer makes has a language column that the engine will not read once it reads the numbers.
class RefusingTextQuery final : public jet::Database {
  public:
    // Shared with the test, which sends the same refused query itself to learn the engine's
    // wording.
    static constexpr const char* kRefusedPart = " WHERE id > 0";
    explicit RefusingTextQuery(DaoDatabase inner) : m_inner(std::move(inner)) {}
    std::unique_ptr<jet::Recordset> openRecordset(const std::string& query) override {
        // The query for the highest id passes unchanged, so that the load gets as far as the
        // texts. Any other query has the refused condition appended.
        return m_inner->openRecordset(query.starts_with("SELECT max(") ? query : query + kRefusedPart);
    }
    jet::TableDef tableDef(const std::string& name) override { return m_inner->tableDef(name); }
    void close() override { m_inner->close(); }

  private:
    DaoDatabase m_inner;
};

TEST_F(ResourceStore, TextQueryRefusedByTheEngineIsToldWithTheQuery) {
    const std::string path = writeTextMdb(sampleTable());
    const std::string query = "SELECT id, [fr] FROM tblText";
    std::string engineDescription;
    try {
        // The expected description comes from the engine, not from a literal. If this call did not
        // throw, the string would stay empty and the assertion below would end the test.
        jet::openDatabase(path)->openRecordset(query + RefusingTextQuery::kRefusedPart);
    } catch (const AppError& e) {
        engineDescription = e.description();
    }
    ASSERT_FALSE(engineDescription.empty());

    m_store.TableName = "tblText";
    m_store.db(std::make_unique<RefusingTextQuery>(jet::openDatabase(path)));
    m_store.LanguageCode("fr");
    m_store.LoadResData();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, kLoadTitle);
    // The box quotes the query as the store sent it, without the part appended by the wrapper.
    EXPECT_EQ(boxes()[0].text, "Error SQL:" + query + "\r\non database\r\n\r\nError: " + engineDescription);
    expectTexts({{1, ""}, {118, ""}});
}

TEST_F(ResourceStore, FailedHighestNumberIsToldByTheQueryAlone) {
    jet::TextTable table = sampleTable();
    load(table, "fr");
    boxes().clear();
    // The database stays open and just the table name changes. The single box comes from the
    // failed query, LoadResData adds none of its own, and text 118, "Sortir" after the first load,
    // is empty afterwards.
    m_store.TableName = "tblNowhere";
    m_store.LoadResData();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "DAO_SQL2Value");
    EXPECT_TRUE(boxes()[0].text.ends_with("\r\nSQL=SELECT max(id) FROM tblNowhere"));
    expectTexts({{118, ""}});
}

TEST_F(ResourceStore, DbOpenUsesAndFillsTheName) {
    const std::string path = writeTextMdb(sampleTable());
    m_store.dbName = path;
    std::string name;
    // An empty name makes DbOpen fall back on dbName and write that path into the argument.
    EXPECT_EQ(m_store.DbOpen(name, false), "");
    EXPECT_EQ(name, path);
    EXPECT_NE(m_store.db(), nullptr);

    std::string notes = m_dir / "notes.mdb";
    std::ofstream(notes) << "not a database, whatever it says about itself";
    try {
        m_store.DbOpen(notes, false);
        FAIL() << "a refused file opened";
    } catch (const AppError& e) {
        EXPECT_EQ(e.description(), "Error open database:\r\n" + notes);
    }
    // dbName takes the new path even though opening it failed.
    EXPECT_EQ(m_store.dbName, notes);

    m_store.DbClose();
    EXPECT_EQ(m_store.db(), nullptr);
    // Closing again with no database open must do no harm.
    m_store.DbClose();
}

// Controls covering the forms a tag can take: a number, a number with a colon, a tool tip number
// after "tt=", and tags that must change nothing. The form keeps pointers to these members, so
// they have to live as long as it does.
class FormTexts : public ResourceStore {
  protected:
    FakeControl label{"120", "Shape contenant"};
    FakeControl labelWithColon{"120:", "Shape contenant"};
    FakeControl textBoxWithColon{"121:", std::nullopt, "typed"};
    FakeControl button{"118", "Sortir", "Sortir"};
    FakeControl toolTipOnly{"tt=121", "designed"};
    // The number before the comma is not used for the caption. Text 12 is empty in the sample
    // table, so using it would wipe out "designed".
    FakeControl captionAndToolTipKey{"12,tt=118", "designed"};
    FakeControl zero{"0", "designed"};
    FakeControl negative{"-3", "designed"};
    FakeControl untagged{"", "designed"};
    // 99999 is more than a 16-bit text number can hold.
    FakeControl tooBig{"99999", "designed"};
    FakeControl badToolTip{"tt=x", "designed"};
    FakeForm form;

    void SetUp() override {
        // The base class comes first because it creates the folder that writeTextMdb needs.
        ResourceStore::SetUp();
        form.tagText = "119";
        form.members = {
            &label, &labelWithColon, &textBoxWithColon, &button, &toolTipOnly, &captionAndToolTipKey,
            &zero,  &negative,       &untagged,         &tooBig, &badToolTip};
    }
};

TEST_F(FormTexts, TagsChooseCaptionSuffixAndToolTip) {
    load(sampleTable(), "en", 1);
    m_store.LoadFormLanguageText(form);

    EXPECT_EQ(form.captionText, "Criterion definition");
    EXPECT_EQ(label.captionText, "Shapefile holding the data");
    EXPECT_EQ(labelWithColon.captionText, "Shapefile holding the data :");
    EXPECT_EQ(textBoxWithColon.textText, "Attributes");  // no caption, so no suffix
    EXPECT_EQ(button.captionText, "Exit");
    EXPECT_EQ(button.textText, "Exit");
    EXPECT_EQ(toolTipOnly.captionText, "designed");
    EXPECT_EQ(toolTipOnly.toolTip, "Attributes");
    EXPECT_EQ(captionAndToolTipKey.captionText, "designed");
    EXPECT_EQ(captionAndToolTipKey.toolTip, "Exit");
    for (const FakeControl* untouched : {&zero, &negative, &untagged, &tooBig, &badToolTip}) {
        EXPECT_EQ(untouched->captionText, "designed") << untouched->tagText;
        EXPECT_EQ(untouched->toolTip, "") << untouched->tagText;
        EXPECT_EQ(untouched->freshFont, "") << untouched->tagText;
    }
    for (const FakeControl* translated : {&label, &labelWithColon, &textBoxWithColon, &button}) {
        EXPECT_EQ(translated->freshFont, "Liberation Serif") << translated->tagText;
        EXPECT_FALSE(translated->tookFormFont) << translated->tagText;
    }
    // A new font goes with a translated caption or text. A tool tip alone does not bring one.
    EXPECT_EQ(toolTipOnly.freshFont, "");
}

TEST_F(FormTexts, FormFontOnlyWhenAskedAndNoFontWhenRowOneIsEmpty) {
    jet::TextTable table = sampleTable();
    // Row 0 of the table is text 1, the font's number, so the loaded font name is empty and no
    // fresh font is given.
    table.rows[0].texts = {"", ""};
    load(table, "fr", 1);
    m_store.LoadFormLanguageText(form, true);
    EXPECT_TRUE(label.tookFormFont);
    EXPECT_EQ(label.freshFont, "");
    EXPECT_FALSE(zero.tookFormFont);
}

TEST_F(FormTexts, BeforeAnyLoadNumberedCaptionsBecomeEmpty) {
    // Without a load each text number reads as empty and is still assigned, so the label with a
    // colon is left with just its suffix.
    m_store.LoadFormLanguageText(form);
    EXPECT_EQ(form.captionText, "");
    EXPECT_EQ(label.captionText, "");
    EXPECT_EQ(labelWithColon.captionText, " :");
    EXPECT_EQ(button.textText, "");
    EXPECT_EQ(zero.captionText, "designed");
    EXPECT_EQ(toolTipOnly.captionText, "designed");
}

TEST_F(FormTexts, FormWhoseTagIsNoNumberKeepsItsCaption) {
    load(sampleTable(), "fr");
    // The form's own tag decides about its caption alone, and the controls are translated all the
    // same.
    form.tagText = "frm_back";
    m_store.LoadFormLanguageText(form);
    EXPECT_EQ(form.captionText, "designed caption");
    EXPECT_EQ(label.captionText, "Shape contenant les données");
}

}  // namespace
}  // namespace fz::test
