// UTF-8, the form of every text inside the component: one strict decoder and one encoder.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fz {

// The code point starting at text[pos], advancing pos past it; nothing (pos unchanged) when the bytes
// there are not well-formed UTF-8 (truncated, overlong, a surrogate, beyond U+10FFFF).
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& pos);

void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace fz
