// Stored form of texts: raw UTF-16LE, or the marker FF FE followed by bytes in which a zero byte
// switches between one byte per unit (high byte zero) and two bytes per unit.
#include "platform/jet/jet_text.h"

#include <stdexcept>

#include "base/utf8.h"

namespace fz::jet {
namespace {

constexpr uint8_t kMarker0 = 0xFF;
constexpr uint8_t kMarker1 = 0xFE;

bool oneByte(char16_t unit) {
    return unit >= 0x01 && unit <= 0xFF;
}

std::vector<uint8_t> rawForm(const std::u16string& units) {
    std::vector<uint8_t> out;
    out.reserve(units.size() * 2);
    for (char16_t u : units) {
        out.push_back(static_cast<uint8_t>(u & 0xFF));
        out.push_back(static_cast<uint8_t>(u >> 8));
    }
    return out;
}

// The compressed form, or an empty vector when a unit cannot be written in it: the reader takes a
// zero byte as a switch in both modes, so a two-byte unit whose low byte is zero has no place.
std::vector<uint8_t> compressedForm(const std::u16string& units) {
    std::vector<uint8_t> out{kMarker0, kMarker1};
    bool compressed = true;
    for (char16_t u : units) {
        if (oneByte(u) != compressed) {
            out.push_back(0);
            compressed = !compressed;
        }
        if (compressed) {
            out.push_back(static_cast<uint8_t>(u));
        } else {
            if ((u & 0xFF) == 0) {
                return {};
            }
            out.push_back(static_cast<uint8_t>(u & 0xFF));
            out.push_back(static_cast<uint8_t>(u >> 8));
        }
    }
    return out;
}

}  // namespace

std::u16string toUtf16(std::string_view utf8) {
    std::u16string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto cp = nextCodePoint(utf8, i);
        if (!cp) {
            throw std::invalid_argument("is not valid UTF-8");
        }
        if (*cp >= 0x10000) {
            *cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (*cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (*cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(*cp);
        }
    }
    return out;
}

std::vector<uint8_t> encodeText(std::string_view utf8) {
    const std::u16string units = toUtf16(utf8);
    // Raw bytes that begin FF FE would be read as compressed, so such a text must be compressed.
    const bool rawReadsBack = units.empty() || units.front() != 0xFEFF;
    std::vector<uint8_t> raw = rawForm(units);
    std::vector<uint8_t> compressed = units.empty() ? std::vector<uint8_t>{} : compressedForm(units);
    if (!compressed.empty() && (!rawReadsBack || compressed.size() < raw.size())) {
        return compressed;
    }
    if (rawReadsBack) {
        return raw;
    }
    throw std::invalid_argument("begins with U+FEFF and holds a character that cannot follow it");
}

std::string decodeText(const uint8_t* bytes, size_t size) {
    std::u16string units;
    if (size >= 2 && bytes[0] == kMarker0 && bytes[1] == kMarker1) {
        bool compressed = true;
        size_t i = 2;
        while (i < size) {
            if (bytes[i] == 0) {
                compressed = !compressed;
                ++i;
            } else if (compressed) {
                units += static_cast<char16_t>(bytes[i]);
                ++i;
            } else if (i + 1 < size) {
                units += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
                i += 2;
            } else {
                break;
            }
        }
    } else {
        for (size_t i = 0; i + 1 < size; i += 2) {
            units += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        }
    }
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

}  // namespace fz::jet
