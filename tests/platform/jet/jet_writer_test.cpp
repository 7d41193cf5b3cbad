// Every table the writer makes reads back the same through our reader over libmdb and through
// mdb-reader, an independent reader: same columns in the same order, same texts, NULL as NULL.
#include "platform/jet/jet_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/app_error.h"
#include "platform/jet/jet_database.h"
#include "tests/platform/jet/table_dump.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace fz::jet {
namespace {

using test::dumpWithOurReader;
using test::dumpWithSecondReader;
using test::expectedDump;

using Texts = std::vector<std::optional<std::string>>;

// The label becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct Fixture {
    std::string label;
    TextTable table;
};

// Takes a string as unit because é or 语 is several bytes in UTF-8, which the filling constructor
// of std::string cannot repeat.
std::string repeat(const std::string& unit, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) {
        out += unit;
    }
    return out;
}

// The table's name and id column keep their defaults; cases about those names set them afterwards.
TextTable textTable(std::vector<std::string> languages, std::vector<TextRow> rows) {
    TextTable table;
    table.languages = std::move(languages);
    table.rows = std::move(rows);
    return table;
}

std::vector<Fixture> fixtures() {
    std::vector<Fixture> out;
    out.push_back({"NullsAndEmptyTexts", textTable({"fr", "en"}, {{1, Texts{"", std::nullopt}},
                                                                  {2, Texts{std::nullopt, ""}},
                                                                  {3, Texts{std::nullopt, std::nullopt}},
                                                                  {4, Texts{"", ""}}})});
    out.push_back({"EmptyTable", textTable({"fr", "en"}, {})});
    // Ids need be neither sorted nor unique: 5 occurs twice and both rows must come back. The
    // smallest id is written as a subtraction because 2147483648 alone does not fit an int.
    out.push_back({"IdsWithGapsOutsideTheTextNumbers", textTable({"fr"}, {{1, Texts{"un"}},
                                                                          {5, Texts{"cinq"}},
                                                                          {40000, Texts{"au-delà de 32767"}},
                                                                          {-3, Texts{"négatif"}},
                                                                          {0, Texts{"zéro"}},
                                                                          {2147483647, Texts{"max"}},
                                                                          {-2147483647 - 1, Texts{"min"}},
                                                                          {5, Texts{"cinq encore"}}})});
    {
        TextTable table = textTable({"fr", "en"}, {{1, Texts{"a", "b"}}});
        table.idColumn = "ID";
        out.push_back({"IdColumnInCapitals", table});
    }
    {
        // Brackets of both kinds, a space and a non-ASCII letter, in column names and in the
        // table's name, so quoting is tested for both.
        TextTable table = textTable({"fr CA", "x]y", "[z", "é"}, {{1, Texts{"1", "2", "3", "4"}}});
        table.name = "my texts]";
        out.push_back({"NamesWithSpacesAndBrackets", table});
    }
    // The byte-order mark stands in a literal of its own, since a following "a" would be read as
    // part of the hex escape. The text with a NUL gives its length, 12, because the constructor
    // would otherwise stop at the NUL.
    out.push_back({"NonAsciiTexts",
                   textTable({"fr", "zh"}, {{1, Texts{"Définition d'un critère", "模糊分类标准"}},
                                            {2, Texts{"€ œ Œ ÿ", "全角　空格"}},
                                            {3, Texts{"tab\there\nline\r\\", "Ā ā 一"}},
                                            {4, Texts{"\xEF\xBB\xBF"
                                                      "after a byte-order mark",
                                                      "\xEF\xBB\xBF"}},
                                            {5, Texts{"smile 😀", std::string("nul \0 inside", 12)}}})});
    // The longest texts that are accepted: 4078 Latin characters take one byte each plus two at
    // the start, and 2040 Chinese ones two bytes each, so both come to 4080 bytes. One character
    // more is refused below.
    out.push_back(
        {"LongTexts",
         textTable({"fr", "en", "zh"}, {{1, Texts{repeat("é", 4078), repeat("x", 4078), repeat("语", 2040)}},
                                        {2, Texts{repeat("a", 1500), std::nullopt, repeat("b", 1500)}},
                                        {3, Texts{repeat("€", 2040), "short", ""}}})});
    {
        std::vector<TextRow> rows;
        for (int32_t id = 1; id <= 700; ++id) {
            rows.push_back({id, Texts{"t" + std::to_string(id)}});
        }
        out.push_back({"ManyRowsOverSeveralPages", textTable({"fr"}, rows)});
    }
    // With no languages a row holds its id alone, and its list of texts is empty.
    out.push_back({"NoLanguageColumn", textTable({}, {{1, {}}, {2, {}}})});
    return out;
}

void PrintTo(const Fixture& fixture, std::ostream* os) {
    *os << fixture.label;
}

class WrittenTable : public testing::TestWithParam<Fixture> {};

// The dumps are compared with one built from the input table, not just with each other, so a
// mistake shared by both readers would still show. The second reader must also list exactly this
// one table.
TEST_P(WrittenTable, ReadsTheSameInBothReaders) {
    const fz::test::TempDir dir;
    const std::string path = dir / "text.mdb";
    const TextTable& table = GetParam().table;
    writeTextDatabase(table, path);

    EXPECT_EQ(dumpWithOurReader(path, table.name), expectedDump(table));
    const auto second = dumpWithSecondReader(path, table.name);
    EXPECT_EQ(second.tables, std::vector<std::string>{table.name});
    EXPECT_EQ(second.table, expectedDump(table));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, WrittenTable, testing::ValuesIn(fixtures()),
                         [](const auto& p) { return p.param.label; });

// libmdb's own tools read the files too; they decode UCS-2 only, so a character outside the Basic
// Multilingual Plane comes out there as "??", where our reader and mdb-reader give it back whole.
TEST(WrittenTable, ReadsInLibmdbTools) {
    const fz::test::TempDir dir;
    const std::string path = dir / "text.mdb";
    writeTextDatabase(textTable({"fr", "en"}, {{1, Texts{"Sortir", "Exit"}},
                                               {40000, Texts{"Critère", std::nullopt}},
                                               {2, Texts{"smile 😀", ""}}}),
                      path);

    const auto tables = fz::test::runProcess({"mdb-tables", "-1", path});
    EXPECT_EQ(tables.status, 0) << tables.err;
    EXPECT_EQ(tables.out, "tblText\n");

    const auto schema = fz::test::runProcess({"mdb-schema", path});
    EXPECT_EQ(schema.status, 0) << schema.err;
    EXPECT_NE(schema.out.find("[id]\t\t\tLong Integer"), std::string::npos) << schema.out;
    // If [fr] were missing, find would give npos, the largest value, and the comparison would
    // fail.
    EXPECT_LT(schema.out.find("[fr]"), schema.out.find("[en]")) << schema.out;

    const auto data = fz::test::runProcess({"mdb-export", path, "tblText"});
    EXPECT_EQ(data.status, 0) << data.err;
    // NULL comes out as nothing after the comma, as for id 40000, while the empty text of id 2 is
    // a pair of quotes.
    EXPECT_EQ(data.out, "id,fr,en\n1,\"Sortir\",\"Exit\"\n40000,\"Critère\",\n2,\"smile ??\",\n");

    // The recordset starts on the first row, so two steps reach the third, id 2. The database is a
    // temporary, gone before the first step.
    const auto ours = openDatabase(path)->openRecordset("SELECT id, [fr] FROM tblText");
    ours->moveNext();
    ours->moveNext();
    EXPECT_EQ(std::get<std::string>(ours->field(1)), "smile 😀");
}

// Here row is the position, counted from 0, of the row at fault, not its id. It is empty when the
// names or the number of columns are refused, which concerns no single row.
struct Refusal {
    std::string label;
    TextTable table;
    std::optional<size_t> row;
};

std::vector<Refusal> refusals() {
    std::vector<Refusal> out;
    const auto withIdColumn = [](std::string id, std::vector<std::string> languages) {
        TextTable table = textTable(std::move(languages), {});
        table.idColumn = std::move(id);
        return table;
    };
    // Names are compared without regard to case, and the id column takes part: ID clashes with id
    // just as FR does with fr.
    out.push_back({"SameNameInOtherCase", withIdColumn("id", {"fr", "ID"}), std::nullopt});
    out.push_back({"TwoLanguagesOfOneName", withIdColumn("id", {"fr", "FR"}), std::nullopt});
    out.push_back({"EmptyColumnName", withIdColumn("id", {""}), std::nullopt});
    out.push_back({"ControlCharacterInName", withIdColumn("id", {"f\tr"}), std::nullopt});
    out.push_back({"NameOf65Characters", withIdColumn("id", {std::string(65, 'x')}), std::nullopt});
    {
        TextTable table = withIdColumn("id", {"fr"});
        table.name = "";
        out.push_back({"EmptyTableName", table, std::nullopt});
    }
    {
        // The names are short and distinct, so that their number, 150 and the id column, is the
        // one thing to refuse.
        std::vector<std::string> languages;
        for (int i = 0; i < 150; ++i) {
            languages.push_back("language" + std::to_string(i));
        }
        out.push_back({"TooManyColumns", withIdColumn("id", languages), std::nullopt});
    }
    // The first row is good and the second is bad, so the expected position is 1 and shows that
    // rows after the first are checked.
    const auto oneText = [](std::string text) {
        return textTable({"fr"}, {{1, Texts{"ok"}}, {2, Texts{std::move(text)}}});
    };
    // One character above the limits: 4079 Latin letters need 4081 bytes and 2041 Chinese ones
    // 4082, against 4080.
    out.push_back({"LatinTextOneTooLong", oneText(repeat("é", 4079)), 1});
    out.push_back({"CjkTextOneTooLong", oneText(repeat("语", 2041)), 1});
    // The byte E9 opens a sequence of three bytes in UTF-8, but the text ends there.
    out.push_back({"InvalidUtf8", oneText("caf\xE9"), 1});
    // In little-endian UTF-16 the mark is FF FE, the same bytes that open the compressed form, so
    // storing it plainly would be ambiguous. In the compressed form a zero byte switches between
    // one and two bytes per character, and Ā, U+0100, has zero as its low byte.
    out.push_back({"ByteOrderMarkBeforeUnwritableCharacter",
                   oneText("\xEF\xBB\xBF"
                           "Ā"),
                   1});
    out.push_back(
        {"RowWithTooFewTexts", textTable({"fr", "en"}, {{1, Texts{"a", "b"}}, {2, Texts{"a"}}}), 1});
    return out;
}

void PrintTo(const Refusal& refusal, std::ostream* os) {
    *os << refusal.label;
}

class RefusedTable : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedTable, IsRefusedAndLeavesTheFileAlone) {
    const fz::test::TempDir dir;
    const std::string path = dir / "text.mdb";
    // An existing file that is no database, so that a partial write or a truncation would show.
    std::ofstream(path) << "old";
    try {
        writeTextDatabase(GetParam().table, path);
        FAIL() << "written";
    } catch (const WriteRefused& e) {
        EXPECT_EQ(e.row(), GetParam().row) << e.what();
    }
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
    // The old file is still the sole entry, so no temporary is left behind either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Tables, RefusedTable, testing::ValuesIn(refusals()),
                         [](const auto& p) { return p.param.label; });

TEST(WriteTextDatabase, UnwritableFolderIsAPathFileAccessError) {
    const fz::test::TempDir dir;
    try {
        // The table itself is valid and empty; the missing parent folder alone makes this fail,
        // with an AppError rather than WriteRefused.
        writeTextDatabase(textTable({"fr"}, {}), dir / "missing/text.mdb");
        FAIL() << "written";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), errc::PathFileAccessError);
        EXPECT_NE(e.description().find("missing"), std::string::npos) << e.description();
    }
}

}  // namespace
}  // namespace fz::jet
