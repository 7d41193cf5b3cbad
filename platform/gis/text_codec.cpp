// Recoding with glibc's iconv, as GDAL's converter does it.
#include "platform/gis/text_codec.h"

#include <iconv.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace fz::gis {

namespace {

constexpr const char* kUtf8 = "UTF-8";
constexpr const char* kLatin1 = "ISO-8859-1";

bool sameName(const std::string& a, const char* b) {
    return ::strcasecmp(a.c_str(), b) == 0;
}

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x80; });
}

// The length of the UTF-8 sequence starting at p (end excluded), or 0 when none starts there.
std::size_t sequenceLength(const unsigned char* p, const unsigned char* end) {
    const unsigned char c = *p;
    if (c < 0x80)
        return 1;
    const auto continues = [&](std::size_t i) { return p + i < end && (p[i] & 0xC0) == 0x80; };
    if (c < 0xC2)
        return 0;
    if (c < 0xE0)
        return continues(1) ? 2 : 0;
    if (c < 0xF0) {
        if (!continues(1) || !continues(2) || (c == 0xE0 && p[1] < 0xA0))
            return 0;
        return 3;
    }
    if (c > 0xF4 || !continues(1) || !continues(2) || !continues(3) || (c == 0xF0 && p[1] < 0x90) ||
        (c == 0xF4 && p[1] > 0x8F))
        return 0;
    return 4;
}

std::string latin1ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string utf8ToLatin1(std::string_view text) {
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const std::size_t length = sequenceLength(p, end);
        if (length == 0) {
            // A byte that starts no character stands for itself.
            out += static_cast<char>(*p++);
            continue;
        }
        unsigned code = length == 1 ? *p : *p & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i)
            code = code << 6 | (p[i] & 0x3F);
        out += code < 0x100 ? static_cast<char>(code) : '?';
        p += length;
    }
    return out;
}

// The iconv road; nullopt when iconv cannot convert between the two.
std::optional<std::string> iconvRecode(std::string_view text, const std::string& from, const std::string& to,
                                       bool* lost) {
    const iconv_t converter = ::iconv_open(to.c_str(), from.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string out(std::max<std::size_t>(32768, text.size() + 1), '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    std::size_t written = 0;
    while (inLeft > 0) {
        char* at = out.data() + written;
        std::size_t outLeft = out.size() - written;
        const std::size_t done = ::iconv(converter, &in, &inLeft, &at, &outLeft);
        written = out.size() - outLeft;
        if (done != static_cast<std::size_t>(-1))
            continue;
        if (errno == EILSEQ) {
            // The byte that cannot be converted is passed over.
            if (lost)
                *lost = true;
            if (inLeft == 0)
                break;
            --inLeft;
            ++in;
        } else if (errno == E2BIG) {
            out.resize(out.size() * 2);
        } else {
            break;
        }
    }
    ::iconv_close(converter);
    out.resize(written);
    return out;
}

std::string recodeChecked(std::string_view text, const std::string& from, const std::string& to, bool* lost,
                          bool* unknown) {
    text = text.substr(0, text.find('\0'));
    if (::strcasecmp(from.c_str(), to.c_str()) == 0)
        return std::string(text);
    if (sameName(from, "ASCII") && (sameName(to, kUtf8) || sameName(to, kLatin1)))
        return std::string(text);
    // ISO-8859-1 and UTF-8 are converted without iconv, whatever the case of their names; only
    // names spelt exactly so go the other way, the rest is left as it is.
    if ((sameName(from, kLatin1) && sameName(to, kUtf8)) ||
        (sameName(from, kUtf8) && sameName(to, kLatin1))) {
        if (from == kLatin1 && to == kUtf8)
            return latin1ToUtf8(text);
        if (from == kUtf8 && to == kLatin1)
            return utf8ToLatin1(text);
        // Taken for what it is spelt like, with a warning that makes the encoding unfit to read in.
        if (unknown)
            *unknown = true;
        return to == kUtf8 ? latin1ToUtf8(text) : std::string(text);
    }
    std::optional<std::string> out = iconvRecode(text, from, to, lost);
    if (!out) {
        if (unknown)
            *unknown = true;
        return std::string(text);
    }
    // The result is a C string: it ends at its first NUL.
    out->resize(std::min(out->size(), out->find('\0')));
    return *out;
}

}  // namespace

std::string recodeText(std::string_view text, const std::string& from, const std::string& to) {
    return recodeChecked(text, from, to, nullptr, nullptr);
}

bool canRecode(std::string_view text, const std::string& from, const std::string& to) {
    bool lost = false, unknown = false;
    recodeChecked(text, from, to, &lost, &unknown);
    return !lost && !unknown;
}

bool isUtf8(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const std::size_t length = sequenceLength(p, end);
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

namespace {

bool isUtf8Name(std::string encoding) {
    std::transform(encoding.begin(), encoding.end(), encoding.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return encoding.empty() || encoding == "UTF-8" || encoding == "UTF8";
}

}  // namespace

TextCodec::TextCodec(std::string encoding)
    : m_encoding(std::move(encoding)), m_identity(isUtf8Name(m_encoding)) {}

std::string TextCodec::toUtf8(std::string_view stored) const {
    if (m_identity || isAscii(stored))
        return std::string(stored);
    return recodeText(stored, m_encoding, kUtf8);
}

std::optional<std::string> TextCodec::fromUtf8(std::string_view text) const {
    if (!isUtf8(text))
        return std::nullopt;
    if (m_identity || isAscii(text))
        return std::string(text);
    std::string stored = recodeText(text, kUtf8, m_encoding);
    // A character the encoding lacks is lost or becomes "?": only a faithful round trip is accepted.
    if (recodeText(stored, m_encoding, kUtf8) != text)
        return std::nullopt;
    return stored;
}

}  // namespace fz::gis
