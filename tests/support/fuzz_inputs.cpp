/*
 * Lists a fuzz target's stored inputs and reads them back byte for byte.
 */
#include "tests/support/fuzz_inputs.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace fz::test {

std::vector<std::filesystem::path> fuzzInputs(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> inputs;
    for (const char* folder : {"corpus", "regressions"}) {
        // With an error code, a missing folder counts as empty instead of throwing.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(root / folder, error))
            if (entry.is_regular_file())
                inputs.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting makes runs repeatable.
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

// A file that cannot be opened reads as empty.
std::string readInput(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace fz::test
