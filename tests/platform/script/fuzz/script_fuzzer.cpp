// libFuzzer entry: any bytes as calculator code.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/platform/script/fuzz/script_exercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fz::test::exerciseScript(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
