// The advisory lock: one holder at a time, also within one process; a waiter gets it once it is let
// go, and gives up after its patience.
#include "platform/sys/file_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "base/app_error.h"
#include "tests/support/temp_dir.h"

namespace fz::sys {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(FileLock, OneHolderAtATimeAndAWaiterGetsItOnceLetGo) {
    test::TempDir dir;
    const std::string path = dir / ".a.lock";
    std::optional<FileLock> first = FileLock::tryFor(path, 0ms);
    ASSERT_TRUE(first);
    EXPECT_TRUE(std::filesystem::is_regular_file(path));

    const auto start = Clock::now();
    // The lock is still held by this same process, and the attempt has to use up its whole
    // patience before it returns empty.
    EXPECT_FALSE(FileLock::tryFor(path, 100ms));
    EXPECT_GE(Clock::now() - start, 100ms);

    // The main thread leaves first alone until the join, so the reset here needs no further
    // synchronisation.
    std::thread holder([&] {
        std::this_thread::sleep_for(200ms);
        first.reset();
    });
    const auto waitStart = Clock::now();
    const std::optional<FileLock> second = FileLock::tryFor(path, 5s);
    const auto waited = Clock::now() - waitStart;
    holder.join();
    EXPECT_TRUE(second);
    // The holder may start its 200 ms sleep before waitStart is read, so a slightly shorter wait
    // is allowed.
    EXPECT_GE(waited, 150ms);
    // Staying well under the 5 s patience shows that the release ended the wait.
    EXPECT_LT(waited, 4s);
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST(FileLock, AMissingFolderIsPathNotFoundAndALinkIsNotFollowed) {
    test::TempDir dir;
    try {
        FileLock::tryFor(dir / "missing/.a.lock", 0ms);
        ADD_FAILURE() << "locked in a missing folder";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), errc::PathNotFound);
    }
    // The link points to a name that does not exist. Opening through it with creation would make
    // that file, which the last check would notice.
    std::filesystem::create_symlink(dir / "elsewhere", dir / ".b.lock");
    EXPECT_THROW(FileLock::tryFor(dir / ".b.lock", 0ms), AppError);
    EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere"));
}

}  // namespace
}  // namespace fz::sys
