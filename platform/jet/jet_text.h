// Texts as a Jet 4 file stores them: UTF-16 code units, written one byte each ("compressed") where
// they allow it. Both the writer and the reader convert through here, so the two agree by design.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fz::jet {

// The stored bytes of a UTF-8 text. Throws std::invalid_argument with a reason when the text is not
// valid UTF-8 or has no stored form that the readers take back unchanged.
std::vector<uint8_t> encodeText(std::string_view utf8);

// The UTF-8 text of stored bytes, compressed or not; an unpaired surrogate becomes U+FFFD.
std::string decodeText(const uint8_t* bytes, size_t size);

// The UTF-16 code units of a UTF-8 text; throws std::invalid_argument when it is not valid UTF-8.
std::u16string toUtf16(std::string_view utf8);

}  // namespace fz::jet
