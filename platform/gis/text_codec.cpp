// Recoding through GDAL's own converter, so that we read and write names and texts exactly as OGR does.
#include "platform/gis/text_codec.h"

#include <cpl_string.h>

#include <algorithm>
#include <cctype>

#include "platform/gis/gdal_session.h"

namespace fz::gis {

namespace {

bool isUtf8Name(std::string encoding) {
    std::transform(encoding.begin(), encoding.end(), encoding.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return encoding.empty() || encoding == "UTF-8" || encoding == "UTF8";
}

std::string recode(std::string_view text, const char* from, const char* to) {
    const QuietGdal quiet;  // a loss is found by the round trip, not told on the terminal
    const std::string copy(text);
    char* out = CPLRecode(copy.c_str(), from, to);
    std::string result(out);
    CPLFree(out);
    return result;
}

}  // namespace

TextCodec::TextCodec(std::string encoding)
    : m_encoding(std::move(encoding)), m_identity(isUtf8Name(m_encoding)) {}

std::string TextCodec::toUtf8(std::string_view stored) const {
    if (m_identity || std::all_of(stored.begin(), stored.end(), [](unsigned char c) { return c < 0x80; }))
        return std::string(stored);
    return recode(stored, m_encoding.c_str(), CPL_ENC_UTF8);
}

std::optional<std::string> TextCodec::fromUtf8(std::string_view text) const {
    if (!CPLIsUTF8(std::string(text).c_str(), -1))
        return std::nullopt;
    if (m_identity || std::all_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x80; }))
        return std::string(text);
    std::string stored = recode(text, CPL_ENC_UTF8, m_encoding.c_str());
    // The converter puts "?" for what the encoding lacks: only a faithful round trip is accepted.
    if (recode(stored, m_encoding.c_str(), CPL_ENC_UTF8) != text)
        return std::nullopt;
    return stored;
}

}  // namespace fz::gis
