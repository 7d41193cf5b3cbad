// libFuzzer entry: any bytes as the .dbf of a shapefile.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/platform/gis/fuzz/dbf_exercise.h"
#include "tests/support/temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fz::test::TempDir dir;
    fz::test::exerciseDbf(dir.path().string(), std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
