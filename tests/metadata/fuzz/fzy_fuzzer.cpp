// libFuzzer entry: any bytes as a metadata file, through the open-and-walk operations.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/metadata/fuzz/fzy_exercise.h"
#include "tests/support/temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fz::test::TempDir dir;
    fz::test::exerciseFzyFile(dir.path().string(), std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
