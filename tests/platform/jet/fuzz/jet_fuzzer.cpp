// libFuzzer entry: any bytes as the text database.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/platform/jet/fuzz/jet_exercise.h"
#include "tests/support/temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fz::test::TempDir dir;
    fz::test::exerciseJetFile(dir.path().string(), std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
