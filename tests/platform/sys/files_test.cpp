/*
 * Checks appending text to a file in the ANSI code page, the error numbers its failures carry, and
 * the folder and base name reported for the running component. The append tests work on real files
 * in a temporary folder and compare raw bytes.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/app_error.h"
#include "platform/sys/ansi_file.h"
#include "platform/sys/component_location.h"
#include "tests/support/temp_dir.h"

namespace fz::sys {
namespace {

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Gives 0 when the append succeeds, so a failure that does not happen shows up as a mismatch with
// the expected number.
int32_t appendError(const std::string& path) {
    try {
        appendAnsiText(path, "x");
    } catch (const AppError& error) {
        return error.number();
    }
    return 0;
}

TEST(AnsiFile, AppendsInTheCodePageWithoutShortening) {
    test::TempDir dir;
    const std::string path = dir / "Sarvik_fuzzy.log";
    appendAnsiText(path, "Critère\r\n");
    appendAnsiText(path, "€\r\n");
    // Both lines have to be there: the second call adds after the first one's bytes.
    EXPECT_EQ(bytesOf(path), "Crit\xE8re\r\n\x80\r\n");
}

TEST(AnsiFile, FailuresCarryTheRunTimeNumbers) {
    test::TempDir dir;
    EXPECT_EQ(appendError(dir / "missing/x.log"), errc::PathNotFound);
    EXPECT_EQ(appendError(dir.path().string()), errc::PathFileAccessError);  // a folder
    // On Linux this device refuses each write as if no space were left.
    EXPECT_EQ(appendError("/dev/full"), errc::DiskFull);
    if (geteuid() != 0) {  // root writes anywhere
        const std::string locked = dir / "locked";
        std::filesystem::create_directory(locked);
        // Mode 0500 lets the owner list and enter the folder but not create a file in it.
        chmod(locked.c_str(), 0500);
        EXPECT_EQ(appendError(locked + "/x.log"), errc::PathFileAccessError);
    }
}

TEST(ComponentLocation, IsTheFolderOfTheFileHoldingTheCode) {
    // Linked statically here, the code lives in this test program.
    const auto program = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(componentFolder(), program.parent_path().string());
    EXPECT_NE(componentFolder().back(), '/');
    EXPECT_EQ(componentBaseName(), "Sarvik_fuzzy");
}

}  // namespace
}  // namespace fz::sys
