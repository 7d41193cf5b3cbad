// The bundled demo data is what tools/demodata writes: the same bytes on every run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace fz::test {
namespace {

std::string bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(DemoData, RegeneratedByteForByte) {
    TempDir dir;
    const ProcessResult run = runProgram("demodata", {dir.path().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::filesystem::path committed =
        std::filesystem::path(std::getenv("FZ_SOURCE_DIR")) / "data" / "demo";
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(committed)) {
        ++files;
        EXPECT_EQ(bytes(dir.path() / entry.path().filename()), bytes(entry.path()))
            << entry.path().filename();
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), static_cast<long>(files));
}

}  // namespace
}  // namespace fz::test
