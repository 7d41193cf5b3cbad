// The reader on real files: the queries it serves, the engine's errors for the others, and the
// files it refuses.
#include "platform/jet/jet_database.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "base/app_error.h"
#include "platform/jet/jet_writer.h"
#include "tests/platform/jet/fuzz/jet_exercise.h"
#include "tests/support/fuzz_inputs.h"
#include "tests/support/temp_dir.h"

namespace fz::jet {
namespace {

using Texts = std::vector<std::optional<std::string>>;

// Gives 0 when the action ends without an AppError, so comparing with a real error number also
// proves that it threw. Exceptions of other types pass through and fail the test.
int32_t errorNumber(const std::function<void()>& action) {
    try {
        action();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}

// The two databases are written once per suite and then just read. RefusedQueries inherits the
// static set-up, so its suite makes and deletes a directory of its own through the same pointer.
class Reader : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        s_dir = new fz::test::TempDir;
        TextTable table;
        // Beside a plain name, one with a space and one with a closing bracket, which a query can
        // reach only in brackets.
        table.languages = {"fr", "en US", "x]y"};
        // The highest id stands in the middle row, so max(id) cannot pass by taking the first or
        // the last. Row order is neither ascending nor descending, which shows that rows come back
        // as written. NULL and the empty text both occur, to be told apart.
        table.rows = {{1, Texts{"Sortir", "Exit", "a"}},
                      {40000, Texts{std::nullopt, "high", "b"}},
                      {-7, Texts{"", std::nullopt, "c"}}};
        writeTextDatabase(table, *s_dir / "text.mdb");
        TextTable empty;
        empty.languages = {"fr"};
        writeTextDatabase(empty, *s_dir / "empty.mdb");
    }
    static void TearDownTestSuite() { delete s_dir; }

    static std::unique_ptr<Database> open(const std::string& name = "text.mdb") {
        return openDatabase(*s_dir / name);
    }

    // The rows of a query, each field printed: NULL, a number, or a text in quotes.
    static std::vector<std::string> rows(const std::string& sql, const std::string& file = "text.mdb") {
        // The Database that open returns is a temporary and is destroyed at the end of this
        // statement; the recordset has to stay usable without it for the whole loop.
        const auto recordset = open(file)->openRecordset(sql);
        std::vector<std::string> out;
        for (; !recordset->eof(); recordset->moveNext()) {
            std::string row;
            for (int i = 0; i < recordset->fieldCount(); ++i) {
                // The pointers from get_if point into v, so the value is held in a local while the
                // row's text is built.
                const Value v = recordset->field(i);
                row += i > 0 ? " " : "";
                if (const auto* n = std::get_if<int64_t>(&v)) {
                    row += std::to_string(*n);
                } else if (const auto* s = std::get_if<std::string>(&v)) {
                    row += "'" + *s + "'";
                } else {
                    // Printed without quotes, so NULL differs from '' for an empty text and from
                    // 'NULL' for a text of that spelling.
                    row += "NULL";
                }
            }
            out.push_back(row);
        }
        return out;
    }

    static fz::test::TempDir* s_dir;
};

fz::test::TempDir* Reader::s_dir = nullptr;

TEST_F(Reader, ServesTheStoresQueriesWithNamesInAnyCase) {
    const std::vector<std::string> texts{"1 'Sortir'", "40000 NULL", "-7 ''"};
    EXPECT_EQ(rows("SELECT id, [fr] FROM tblText"), texts);
    // A single semicolon at the end is accepted; text after it is an error, as the refused queries
    // show.
    EXPECT_EQ(rows("select ID, [FR] from TBLTEXT;"), texts);
    EXPECT_EQ(rows("SELECT [id],fr FROM [tblText]"), texts);
    EXPECT_EQ(rows("SELECT id, [en us] FROM tblText"),
              (std::vector<std::string>{"1 'Exit'", "40000 'high'", "-7 NULL"}));
    // Within brackets ]] stands for one bracket, so this names the column x]y.
    EXPECT_EQ(rows("SELECT [x]]y] FROM tblText"), (std::vector<std::string>{"'a'", "'b'", "'c'"}));
    EXPECT_EQ(rows("SELECT max(id) FROM tblText"), std::vector<std::string>{"40000"});
    EXPECT_EQ(rows("  SELECT  MAX ( [ID] )  FROM  tblText  "), std::vector<std::string>{"40000"});
}

TEST_F(Reader, HighestIdOfAnEmptyTableIsNull) {
    // The aggregate over no rows still yields one row, holding NULL, while the plain query below
    // yields none. A caller working out the next id must therefore handle NULL, not an immediate
    // eof.
    EXPECT_EQ(rows("SELECT max(id) FROM tblText", "empty.mdb"), std::vector<std::string>{"NULL"});
    EXPECT_TRUE(rows("SELECT id, [fr] FROM tblText", "empty.mdb").empty());
}

TEST_F(Reader, ListsTheColumnsInTableOrder) {
    // Asked for in capitals, the table is found and its definition carries the stored spelling.
    // The id column comes first, before the languages.
    const TableDef def = open()->tableDef("TBLTEXT");
    EXPECT_EQ(def.name, "tblText");
    EXPECT_EQ(def.fieldNames, (std::vector<std::string>{"id", "fr", "en US", "x]y"}));
    EXPECT_EQ(errorNumber([] { open()->tableDef("tblTexts"); }), 3265);
}

struct RefusedQuery {
    std::string sql;
    int32_t number;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the SQL for a failing
// case instead of the object's bytes.
void PrintTo(const RefusedQuery& query, std::ostream* os) {
    *os << query.sql;
}

class RefusedQueries : public Reader, public testing::WithParamInterface<RefusedQuery> {};

TEST_P(RefusedQueries, GiveTheEnginesError) {
    EXPECT_EQ(errorNumber([] { open()->openRecordset(GetParam().sql); }), GetParam().number)
        << GetParam().sql;
}

// The number tells how far a query got: 3129 for a statement that is no SELECT, 3141, 3075, 3131,
// 3126 and 3142 for faults of syntax, 3251 for valid SQL that the reader does not serve, 3078 for
// an unknown table and 3061 for unknown columns. The name [fr ] counts as unknown, since the
// trailing space is part of it.
INSTANTIATE_TEST_SUITE_P(
    Queries, RefusedQueries,
    testing::Values(
        RefusedQuery{"", 3129}, RefusedQuery{"DELETE FROM tblText", 3129}, RefusedQuery{"SELECT", 3141},
        RefusedQuery{"SELECT id", 3141}, RefusedQuery{"SELECT id, FROM tblText", 3141},
        RefusedQuery{"SELECT id fr FROM tblText", 3075}, RefusedQuery{"SELECT max(id FROM tblText", 3075},
        RefusedQuery{"SELECT id FROM", 3131}, RefusedQuery{"SELECT id FROM tblText tblText", 3131},
        RefusedQuery{"SELECT [fr FROM tblText", 3126}, RefusedQuery{"SELECT fr] FROM tblText", 3126},
        RefusedQuery{"SELECT [] FROM tblText", 3126},
        RefusedQuery{"SELECT id FROM tblText; DROP TABLE tblText", 3142},
        RefusedQuery{"SELECT * FROM tblText", 3251}, RefusedQuery{"SELECT min(id) FROM tblText", 3251},
        RefusedQuery{"SELECT id FROM tblText WHERE id = 1", 3251},
        RefusedQuery{"SELECT id AS n FROM tblText", 3251}, RefusedQuery{"SELECT id FROM tblText, x", 3251},
        RefusedQuery{"SELECT max(fr) FROM tblText", 3251}, RefusedQuery{"SELECT id FROM nothing", 3078},
        RefusedQuery{"SELECT id, [de] FROM tblText", 3061}, RefusedQuery{"SELECT [fr ] FROM tblText", 3061}));

TEST_F(Reader, UnknownNamesAreNamedOrCountedAsTheEngineDoes) {
    try {
        // Both names are unknown, so the message counts 2. It gives the number of unknown columns,
        // where the message for a table below quotes the name.
        open()->openRecordset("SELECT de, [it] FROM tblText");
        FAIL();
    } catch (const AppError& e) {
        EXPECT_EQ(e.description(), "Too few parameters. Expected 2.");
    }
    try {
        open()->openRecordset("SELECT id FROM [no such]");
        FAIL();
    } catch (const AppError& e) {
        EXPECT_NE(e.description().find("'no such'"), std::string::npos) << e.description();
    }
}

TEST_F(Reader, RecordsetAndDatabaseRefuseUseOutsideTheirRows) {
    const auto database = open();
    const auto recordset = database->openRecordset("SELECT id, [fr] FROM tblText");
    // The recordset stands on its first row from the start, and two fields were selected, so 0 and
    // 1 are the valid indexes.
    EXPECT_EQ(errorNumber([&] { recordset->field(2); }), 3265);
    EXPECT_EQ(errorNumber([&] { recordset->field(-1); }), 3265);
    // Three rows: the third step leaves the last row and sets eof. One more step, or reading a
    // field there, is error 3021.
    for (int i = 0; i < 3; ++i) {
        recordset->moveNext();
    }
    EXPECT_TRUE(recordset->eof());
    EXPECT_EQ(errorNumber([&] { recordset->field(0); }), 3021);
    EXPECT_EQ(errorNumber([&] { recordset->moveNext(); }), 3021);
    recordset->close();
    // Closing twice is allowed, but after it even eof is refused.
    recordset->close();
    EXPECT_EQ(errorNumber([&] { recordset->eof(); }), 3420);
    database->close();
    EXPECT_EQ(errorNumber([&] { database->openRecordset("SELECT id FROM tblText"); }), 3420);
}

// A case builds its file in the directory of the running test, because the expected message has to
// contain that path.
struct RefusedFile {
    std::string label;
    std::function<std::string(const fz::test::TempDir&)> make;  // returns the path to open
    int32_t number;
};

std::string withContent(const fz::test::TempDir& dir, const std::string& content) {
    const std::string path = dir / "file.mdb";
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// Cuts a database written by our own writer after its first 4096 bytes: the header is genuine, but
// the pages that it relies on are gone.
std::string firstPageOfARealFile(const fz::test::TempDir& dir) {
    const std::string whole = dir / "whole.mdb";
    writeTextDatabase(TextTable{}, whole);
    std::ifstream in(whole, std::ios::binary);
    std::string page(4096, '\0');
    in.read(page.data(), 4096);
    return withContent(dir, page);
}

void PrintTo(const RefusedFile& file, std::ostream* os) {
    *os << file.label;
}

class RefusedFiles : public testing::TestWithParam<RefusedFile> {};

TEST_P(RefusedFiles, AreTheEnginesErrorWithThePath) {
    const fz::test::TempDir dir;
    const std::string path = GetParam().make(dir);
    try {
        openDatabase(path);
        FAIL() << "opened";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), GetParam().number) << e.description();
        EXPECT_NE(e.description().find(path), std::string::npos) << e.description();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFiles,
    testing::Values(RefusedFile{"Missing", [](const auto& d) { return d / "none.mdb"; }, 3024},
                    RefusedFile{"Folder", [](const auto& d) { return d.path().string(); }, 3051},
                    RefusedFile{"Empty", [](const auto& d) { return withContent(d, ""); }, 3343},
                    RefusedFile{"Text", [](const auto& d) { return withContent(d, "id\tfr\n1\tun\n"); },
                                3343},
                    RefusedFile{"Jet3Header",
                                [](const auto& d) {
                                    // The signature is 15 characters long, so replacing 15 bytes
                                    // at offset 4 keeps the page at 4096 bytes, zero everywhere
                                    // else.
                                    std::string page(4096, '\0');
                                    page.replace(4, 15, "Standard Jet DB");
                                    return withContent(d, page);
                                },
                                3343},
                    RefusedFile{"OnlyTheFirstPage", firstPageOfARealFile, 3343}),
    [](const auto& p) { return p.param.label; });

// Damaged files end in the engine's error, with nothing of libmdb's own on standard error: the
// fuzzer's seeds and the inputs it once broke.
TEST(JetFuzzInputs, EndInTheEnginesErrorAndLeaveStandardErrorAlone) {
    const auto inputs = fz::test::fuzzInputs(FZ_FUZZ_INPUTS);
    // With no inputs the loop would check nothing and the test would still pass.
    EXPECT_FALSE(inputs.empty());
    const fz::test::TempDir dir;
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.string());
        const std::string errors = dir / "stderr";
        // Text still buffered from before goes to the real standard error, not into the capture.
        std::fflush(stderr);
        // Redirects at descriptor level, so output from C code in the library is caught too. The
        // saved copy brings the old target back afterwards. O_TRUNC empties the file again for the
        // next input.
        const int saved = ::dup(2);
        const int captured = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(captured, 2);
        fz::test::exerciseJetFile(dir.path().string(), fz::test::readInput(input));
        // Flushed before the old target returns, or buffered output would miss the capture file.
        std::fflush(stderr);
        ::dup2(saved, 2);
        ::close(saved);
        ::close(captured);
        std::ifstream written(errors);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "");
    }
}

}  // namespace
}  // namespace fz::jet
