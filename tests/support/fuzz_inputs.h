// The inputs a fuzz target keeps beside its exercise: the seeds of its corpus/ and the crashes in
// its regressions/, replayed by the tests through the same exercise as the fuzzer runs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace fz::test {

// Every file in root/corpus and root/regressions, in name order.
std::vector<std::filesystem::path> fuzzInputs(const std::filesystem::path& root);

std::string readInput(const std::filesystem::path& path);

}  // namespace fz::test
