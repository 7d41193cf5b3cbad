#include "i18n/dao_functions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/app_error.h"
#include "fake_controls.h"
#include "i18n/file_functions.h"
#include "i18n/network_share.h"
#include "i18n_fixture.h"

namespace fz::test {
namespace {

class DaoFunctions : public I18nTest {
  protected:
    // The error that DAO_Open raises for path, or a failed test.
    AppError openError(const std::string& path, bool raise) {
        DaoDatabase database;
        try {
            DAO_Open(database, path, raise, share());
        } catch (const AppError& e) {
            EXPECT_FALSE(database);
            return e;
        }
        ADD_FAILURE() << "DAO_Open(" << path << ") raised nothing";
        return AppError(0, "", "");
    }

    std::string writeNotADatabase() {
        const std::string path = m_dir / "notes.mdb";
        std::ofstream(path)
            << "Standard Jet DB? no, just a note that is long enough to look like something\n";
        return path;
    }
};

TEST_F(DaoFunctions, MissingDatabaseRaisesWhateverRaiseSays) {
    const std::string path = m_dir / "missing.mdb";
    for (const bool raise : {false, true}) {
        const AppError error = openError(path, raise);
        EXPECT_EQ(error.number(), kDaoOpenError);
        EXPECT_EQ(error.source(), "DAO_Open");
        EXPECT_EQ(error.description(), "Database not found:\r\n" + path);
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DaoFunctions, RefusedFileRaisesOnlyWhenAsked) {
    const std::string path = writeNotADatabase();
    const AppError error = openError(path, true);
    EXPECT_EQ(error.number(), kDaoOpenError);
    EXPECT_EQ(error.description(), "Error open database:\r\n" + path);

    DaoDatabase database;
    std::string engineDescription;
    try {
        jet::openDatabase(path);
    } catch (const AppError& e) {
        engineDescription = e.description();
    }
    ASSERT_FALSE(engineDescription.empty());
    EXPECT_EQ(DAO_Open(database, path, false, share()), engineDescription);
    EXPECT_FALSE(database);
}

TEST_F(DaoFunctions, AnswersTheStoresReadsOnARealFile) {
    jet::TextTable table = sampleTable();
    table.rows.push_back({40, {"quarante", "forty"}});
    const std::string path = writeTextMdb(table);

    DaoDatabase database;
    EXPECT_EQ(DAO_Open(database, path, true, share()), "");
    ASSERT_TRUE(database);
    EXPECT_EQ(DAO_SQLMax(database, "tblText", "id", &screen()), jet::Value(int64_t{121}));

    DaoRecordset recordset;
    EXPECT_EQ(DAO_OpenRs(database, recordset, "", "SELECT id, [en] FROM tblText", share()), "");
    ASSERT_TRUE(recordset);
    ASSERT_FALSE(recordset->eof());
    EXPECT_EQ(recordset->field(0), jet::Value(int64_t{1}));
    EXPECT_EQ(recordset->field(1), jet::Value(std::string("Liberation Serif")));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DaoFunctions, OpenRsOpensTheDatabaseWhenNoneIsOpen) {
    const std::string path = writeTextMdb(sampleTable());
    DaoDatabase database;
    DaoRecordset recordset;
    DAO_OpenRs(database, recordset, path, "SELECT id, [fr] FROM tblText", share());
    EXPECT_TRUE(database);
    ASSERT_TRUE(recordset);
    EXPECT_FALSE(recordset->eof());
}

TEST_F(DaoFunctions, RefusedQueryRaisesWithTheEnginesDescription) {
    const std::string path = writeTextMdb(sampleTable());
    DaoDatabase database;
    DAO_Open(database, path, true, share());
    const std::string query = "SELECT id, [fr] FROM tblNowhere";
    std::string engineDescription;
    try {
        database->openRecordset(query);
    } catch (const AppError& e) {
        engineDescription = e.description();
    }
    ASSERT_FALSE(engineDescription.empty());

    DaoRecordset recordset;
    try {
        DAO_OpenRs(database, recordset, path, query, share());
        FAIL() << "the query was not refused";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), kDaoSqlError);
        EXPECT_EQ(e.source(), "DAO_OpenRs");
        EXPECT_EQ(e.description(),
                  "Error SQL:" + query + "\r\non database\r\n" + path + "\r\nError: " + engineDescription);
    }
}

TEST_F(DaoFunctions, FailedValueQueryIsShownOnlyWhenAskedAndGivesNothing) {
    const std::string path = writeTextMdb(sampleTable());
    DaoDatabase database;
    DAO_Open(database, path, true, share());

    EXPECT_EQ(DAO_SQLMax(database, "tblNowhere", "id", nullptr), std::nullopt);
    EXPECT_TRUE(boxes().empty());

    EXPECT_EQ(DAO_SQLMax(database, "tblNowhere", "id", &screen()), std::nullopt);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].title, "DAO_SQL2Value");
    EXPECT_EQ(boxes()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(boxes()[0].text.ends_with("\r\nSQL=SELECT max(id) FROM tblNowhere")) << boxes()[0].text;

    DaoDatabase none;
    EXPECT_EQ(DAO_SQL2Value(none, "SELECT max(id) FROM tblText", &screen()), std::nullopt);
    EXPECT_EQ(boxes().back().text,
              "Object variable or With block variable not set\r\nSQL=SELECT max(id) FROM tblText");
}

TEST_F(DaoFunctions, HighestOfAnEmptyTableIsNull) {
    jet::TextTable table = sampleTable();
    table.rows.clear();
    const std::string path = writeTextMdb(table);
    DaoDatabase database;
    DAO_Open(database, path, true, share());
    EXPECT_EQ(DAO_SQLMax(database, "tblText", "id", &screen()), jet::Value(std::monostate()));
}

TEST_F(DaoFunctions, ListsEveryColumnButTheOneNamedExactlyId) {
    for (const std::string idColumn : {"id", "ID"}) {
        jet::TextTable table = sampleTable();
        table.idColumn = idColumn;
        table.languages = {"fr", "en gb"};
        const std::string path = writeTextMdb(table);
        DaoDatabase database;
        DAO_Open(database, path, true, share());

        FakeList list;
        list.addItem("left over");
        EXPECT_EQ(DAO_ListColumns(database, "tblText", list), "");
        const std::vector<std::string> expected = idColumn == "id"
                                                      ? std::vector<std::string>{"fr", "en gb"}
                                                      : std::vector<std::string>{"ID", "fr", "en gb"};
        EXPECT_EQ(list.items, expected);
    }
}

TEST_F(DaoFunctions, FailedListingGivesTheDescriptionAndKeepsTheList) {
    const std::string path = writeTextMdb(sampleTable());
    DaoDatabase database;
    DAO_Open(database, path, true, share());
    FakeList list;
    list.addItem("kept");
    EXPECT_NE(DAO_ListColumns(database, "tblNowhere", list), "");
    EXPECT_EQ(list.items, std::vector<std::string>{"kept"});

    DaoDatabase none;
    EXPECT_EQ(DAO_ListColumns(none, "tblText", list), "Object variable or With block variable not set");
}

TEST_F(DaoFunctions, DatabaseOnTheShareOpensThroughItsMountPoint) {
    const std::string mount = m_dir / "w";
    std::filesystem::create_directories(mount + "/app");
    jet::writeTextDatabase(sampleTable(), mount + "/app/text.mdb");
    writeInstallationSettings("[network]\nSharePath=//host/share\nMountPoint=" + mount + "\n");

    DaoDatabase database;
    EXPECT_EQ(DAO_Open(database, "//host/share/app/text.mdb", true, share()), "");
    EXPECT_TRUE(database);

    // The rewritten path is the one reported; the share itself is compared exactly.
    EXPECT_EQ(openError("//host/share/other/text.mdb", false).description(),
              "Database not found:\r\n" + mount + "/other/text.mdb");
    EXPECT_EQ(openError("//HOST/share/app/text.mdb", false).description(),
              "Database not found:\r\n//HOST/share/app/text.mdb");
}

TEST_F(DaoFunctions, ShareIsRewrittenOnlyWhenBothSettingsAreGiven) {
    struct Case {
        std::string settings;
        std::string path;
        std::string mapped;
    };
    const Case cases[] = {
        {"", "//host/share/app/text.mdb", "//host/share/app/text.mdb"},
        {"[network]\nSharePath=//host/share\n", "//host/share/app/text.mdb", "//host/share/app/text.mdb"},
        {"[network]\nSharePath=//host/share\nMountPoint=/mnt/w\n", "//host/share/app/text.mdb",
         "/mnt/w/app/text.mdb"},
        {"[network]\nSharePath=//host/share\nMountPoint=/mnt/w\n", "/srv//host/share/x//host/share/y",
         "/srv/mnt/w/x/mnt/w/y"},
        {"[network]\nSharePath=/run/smb-share:server=host,share=data\nMountPoint=/mnt/data\n",
         "/run/smb-share:server=host,share=data/text.mdb", "/mnt/data/text.mdb"},
    };
    for (const Case& c : cases) {
        writeInstallationSettings(c.settings);
        EXPECT_EQ(share().map(c.path), c.mapped) << c.settings;
    }
    std::filesystem::remove(m_installation + "/Sarvik_fuzzy.ini");
    EXPECT_EQ(share().NetworkSharePath, "");
    EXPECT_EQ(share().mountPoint, "");
}

TEST_F(DaoFunctions, FileExistsFindsFilesAndFolders) {
    const std::string file = m_dir / "file.mdb";
    std::ofstream(file) << "x";
    const std::string folder = m_dir / "folder";
    std::filesystem::create_directories(folder);
    const std::string dangling = m_dir / "dangling";
    std::filesystem::create_symlink(m_dir / "nowhere", dangling);

    struct Case {
        std::string path;
        bool exists;
    };
    const Case cases[] = {{file, true}, {folder, true},           {folder + "/", true},
                          {"/", true},  {dangling, true},         {m_dir / "missing", false},
                          {"", false},  {file + "/inside", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(FileExists(c.path, nullptr), c.exists) << c.path;
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DaoFunctions, FileExistsTellsAMissingFileWhenAsked) {
    EXPECT_TRUE(FileExists(m_dir.path().string(), &screen()));
    EXPECT_TRUE(boxes().empty());

    const std::string missing = m_dir / "text.mdb";
    EXPECT_FALSE(FileExists(missing, &screen()));
    EXPECT_FALSE(FileExists("", &screen()));
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[0].text, "File does not exist.\r\n" + missing);
    EXPECT_EQ(boxes()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(boxes()[0].title, kComponentName);  // a box given no title
    EXPECT_EQ(boxes()[1].text, "File does not exist.\r\n");
}

}  // namespace
}  // namespace fz::test
