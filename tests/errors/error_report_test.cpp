#include "errors/error_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/sys/component_location.h"
#include "platform/sys/fixed_locale.h"
#include "platform/ui/user_interface.h"
#include "tests/support/temp_dir.h"

namespace fz {
namespace {

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A report made with a known locale, a recording screen and the log in a fresh folder.
class ErrorReportTest : public testing::Test {
  protected:
    // The report's second line, as it must read at the time of the report.
    std::string stampAt(sys::OleDate when) const {
        return m_locale.formatDateTime(when) + " Sarvik_fuzzy v10.3.2";
    }

    // The program holding the code: this test, its code linked in statically.
    static std::string exeLine() {
        const auto program = std::filesystem::read_symlink("/proc/self/exe");
        return "Exe:" + program.parent_path().string() + "/Sarvik_fuzzy";
    }

    sys::FixedLocale m_locale{',', "dd/MM/yyyy", "HH:mm:ss"};
    ui::RecordingUserInterface screen;
    test::TempDir dir;
    std::string logPath = dir / "Sarvik_fuzzy.log";
    ReportChannel channel{screen, m_locale, logPath};
};

TEST_F(ErrorReportTest, LogsThenShowsTheReport) {
    const sys::OleDate before = sys::now();
    ErrorReport(channel, AppError(-2147217900, "esriGeoDatabase", "Le champ existe déjà"), "frm_back",
                "cmdStats_Click", true, 0, "Debug=42", 0, true);
    const sys::OleDate after = sys::now();

    ASSERT_EQ(screen.boxes.size(), 1u);
    const auto& box = screen.boxes[0];
    EXPECT_EQ(box.icon, ui::Icon::Critical);
    EXPECT_EQ(box.title, "Error#-2147217900 - esriGeoDatabase");
    const std::string rest = "\r\nError#-2147217900 in frm_back(esriGeoDatabase) - cmdStats_Click\r\n" +
                             exeLine() + "\r\nLe champ existe déjà\r\n\r\nDebug=42\r\n";
    const std::string early = "\r\n" + stampAt(before) + rest;
    const std::string late = "\r\n" + stampAt(after) + rest;
    EXPECT_TRUE(box.text == early || box.text == late) << box.text;

    // The log holds the same report in the ANSI code page, then one more line end.
    const std::string logged = bytesOf(logPath);
    std::string expected = box.text == early ? early : late;
    expected.replace(expected.find("déjà"), std::string("déjà").size(), "d\xE9j\xE0");
    EXPECT_EQ(logged, expected + "\r\n");
}

TEST_F(ErrorReportTest, AppendsEachReportWithoutShortening) {
    { std::ofstream(logPath, std::ios::binary) << "earlier\r\n"; }
    ErrorReport(channel, AppError(5, "Sarvik_fuzzy", "first"), "frm_back", "cmd_go_Click", false, 0,
                "Debug=1", 0, true);
    ErrorReport(channel, AppError(6, "Sarvik_fuzzy", "second"), "frm_back", "cmd_go_Click", false, 12,
                "Debug=8", 0, true);
    EXPECT_TRUE(screen.boxes.empty());

    const std::string log = bytesOf(logPath);
    ASSERT_EQ(log.rfind("earlier\r\n\r\n", 0), 0u) << log;
    const std::size_t first = log.find("\r\nError#5 in frm_back(Sarvik_fuzzy) - cmd_go_Click\r\n");
    const std::size_t second =
        log.find("\r\nError#6 in frm_back(Sarvik_fuzzy) - cmd_go_Click at Line#12\r\n");
    ASSERT_NE(first, std::string::npos) << log;
    ASSERT_NE(second, std::string::npos) << log;
    EXPECT_LT(first, second);
    EXPECT_NE(log.find("first\r\n\r\nDebug=1\r\n\r\n\r\n"), std::string::npos)
        << log;  // then the next report
    EXPECT_TRUE(log.ends_with("second\r\n\r\nDebug=8\r\n\r\n")) << log;
}

TEST_F(ErrorReportTest, NumberZeroWritesAndShowsNothing) {
    ErrorReport(channel, AppError(0, "Sarvik_fuzzy", ""), "frm_back", "cmd_go_Click", true, 0, "Debug=1", 0,
                true);
    EXPECT_TRUE(screen.boxes.empty());
    EXPECT_FALSE(std::filesystem::exists(logPath));
}

TEST_F(ErrorReportTest, UnwritableLogIsSkippedAndTheBoxStillShows) {
    const std::string unwritable = dir / "no such folder/Sarvik_fuzzy.log";
    ErrorReport({screen, m_locale, unwritable}, AppError(53, "Sarvik_fuzzy", "File not found"), "frm_back",
                "cmd_open_shape_Click", true, 0, "Debug=3", 0, true);
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].title, "Error#53 - Sarvik_fuzzy");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(ErrorReportTest, LogIsWrittenOnlyWhenAsked) {
    ErrorReport(channel, AppError(13, "Sarvik_fuzzy", "Type mismatch"), "frm_back", "listLang1_Click", true,
                0, "", 0, false);
    EXPECT_EQ(screen.boxes.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(logPath));
}

TEST(ErrorLogPath, LiesInTheComponentsFolder) {
    EXPECT_EQ(ErrorLogPath(), sys::componentFolder() + "/Sarvik_fuzzy.log");
    EXPECT_EQ(&ErrorLogPath(), &ErrorLogPath());
}

}  // namespace
}  // namespace fz
