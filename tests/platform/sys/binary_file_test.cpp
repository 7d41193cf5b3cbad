// Byte-addressed files: positions, the end of the file, the platform's numbers for failures, the
// single-step replacement and the hook that makes an operation fail.
#include "platform/sys/binary_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/app_error.h"
#include "tests/support/temp_dir.h"

namespace fz::sys {
namespace {

using namespace std::string_literals;

int32_t errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const AppError& e) {
        EXPECT_EQ(e.description(), runtimeErrorDescription(e.number()));
        return e.number();
    }
    return 0;
}

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(BinaryFile, ReadsAndWritesAtPositions) {
    test::TempDir dir;
    BinaryFile file = BinaryFile::openReadWrite(dir / "a.bin");
    EXPECT_EQ(file.length(), 0);
    file.write(0, "abc");
    file.write(6, "xy");  // past the end: the gap reads as zeros
    file.write(1, "B");
    EXPECT_EQ(file.length(), 8);
    EXPECT_EQ(file.read(0, 8), "aBc\0\0\0xy"s);
    EXPECT_EQ(file.read(6, 2), "xy");
    EXPECT_EQ(file.read(8, 0), "");
    EXPECT_EQ(errorOf([&] { file.read(7, 2); }), errc::InputPastEndOfFile);
    file.sync();
    file.close();
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(errorOf([&] { file.read(0, 1); }), errc::BadFileNameOrNumber);
    EXPECT_EQ(contents(dir / "a.bin"), "aBc\0\0\0xy"s);

    // Opening again keeps the bytes; creating empties the file.
    EXPECT_EQ(BinaryFile::openReadWrite(dir / "a.bin").length(), 8);
    EXPECT_EQ(BinaryFile::create(dir / "a.bin").length(), 0);
}

TEST(BinaryFile, FailuresCarryThePlatformsNumbers) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "sub");
    EXPECT_EQ(errorOf([&] { BinaryFile::openReadWrite(dir / "missing/a.bin"); }), errc::PathNotFound);
    EXPECT_EQ(errorOf([&] { BinaryFile::create(dir / "sub"); }), errc::PathFileAccessError);
    EXPECT_EQ(errorOf([&] { removeFile(dir / "none"); }), errc::FileNotFound);
    EXPECT_EQ(errorOf([&] { replaceFile(dir / "none", dir / "other"); }), errc::FileNotFound);
    BinaryFile full = BinaryFile::openReadWrite("/dev/full");
    EXPECT_EQ(errorOf([&] { full.write(0, "x"); }), errc::DiskFull);
}

TEST(BinaryFile, ReplaceSwapsTheWholeFile) {
    test::TempDir dir;
    BinaryFile old = BinaryFile::create(dir / "a.fzy");
    old.write(0, "old contents");
    old.close();
    BinaryFile next = BinaryFile::create(dir / "a.tmp");
    next.write(0, "new");
    next.close();
    replaceFile(dir / "a.tmp", dir / "a.fzy");
    EXPECT_EQ(contents(dir / "a.fzy"), "new");
    EXPECT_FALSE(std::filesystem::exists(dir / "a.tmp"));
    removeFile(dir / "a.fzy");
    EXPECT_FALSE(std::filesystem::exists(dir / "a.fzy"));
}

TEST(BinaryFile, HookFailsAnOperationBeforeItHappens) {
    test::TempDir dir;
    BinaryFile file = BinaryFile::openReadWrite(dir / "a.bin");
    std::vector<FileOp> seen;
    installFileOpHook([&](FileOp op, const std::string& path) {
        EXPECT_EQ(path, dir / "a.bin");
        seen.push_back(op);
        if (op == FileOp::Write)
            throw runtimeError(errc::DiskFull);
    });
    EXPECT_EQ(errorOf([&] { file.write(0, "abc"); }), errc::DiskFull);
    EXPECT_EQ(file.length(), 0);
    file.sync();
    file.close();
    installFileOpHook({});
    EXPECT_EQ(seen, (std::vector<FileOp>{FileOp::Write, FileOp::Sync, FileOp::Close}));
}

}  // namespace
}  // namespace fz::sys
