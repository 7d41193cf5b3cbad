// Radix sort of doubles.
#include "base/number_sort.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

namespace fz {

namespace {

// Below this many, comparisons are as quick.
constexpr std::size_t kFewNumbers = 2048;

constexpr uint64_t kSign = uint64_t{1} << 63;

// A key that orders as the number does: negative numbers' bits reversed, positive ones' sign set.
uint64_t keyOf(double x) {
    const auto bits = std::bit_cast<uint64_t>(x);
    return bits & kSign ? ~bits : bits | kSign;
}

double numberOf(uint64_t key) {
    return std::bit_cast<double>(key & kSign ? key & ~kSign : ~key);
}

}  // namespace

void sortNumbers(std::span<double> numbers) {
    const std::size_t n = numbers.size();
    if (n < kFewNumbers) {
        std::sort(numbers.begin(), numbers.end());
        return;
    }
    // The keys take the numbers' place, and one more array of them takes each pass's result.
    const auto key = [&](std::size_t i) { return std::bit_cast<uint64_t>(numbers[i]); };
    std::vector<uint64_t> spare(n);
    // Every byte's counts in one pass; a byte that all keys share needs no pass of its own.
    std::array<std::array<std::size_t, 256>, 8> counts{};
    for (std::size_t i = 0; i < n; ++i) {
        const uint64_t k = keyOf(numbers[i]);
        numbers[i] = std::bit_cast<double>(k);
        for (int byte = 0; byte < 8; ++byte)
            ++counts[byte][(k >> (8 * byte)) & 0xFF];
    }
    bool inSpare = false;
    for (int byte = 0; byte < 8; ++byte) {
        std::array<std::size_t, 256>& count = counts[byte];
        if (std::find(count.begin(), count.end(), n) != count.end())
            continue;
        std::size_t start = 0;
        for (std::size_t& c : count)
            start += std::exchange(c, start);
        const int shift = 8 * byte;
        if (inSpare) {
            for (const uint64_t k : spare)
                numbers[count[(k >> shift) & 0xFF]++] = std::bit_cast<double>(k);
        } else {
            for (std::size_t i = 0; i < n; ++i)
                spare[count[(key(i) >> shift) & 0xFF]++] = key(i);
        }
        inSpare = !inSpare;
    }
    for (std::size_t i = 0; i < n; ++i)
        numbers[i] = numberOf(inSpare ? spare[i] : key(i));
}

}  // namespace fz
