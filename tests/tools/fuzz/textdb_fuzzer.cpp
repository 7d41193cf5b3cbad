// libFuzzer entry: any bytes as textdb's input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/support/temp_dir.h"
#include "tests/tools/fuzz/textdb_exercise.h"

// The directory is static, so one serves the whole process: an input's out.mdb goes to the path
// the previous input used.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fz::test::TempDir dir;
    fz::test::exerciseTextdbInput(dir.path().string(),
                                  std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
