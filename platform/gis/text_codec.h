// Texts of a table between its own encoding (the one found from the .cpg or the language driver
// byte) and UTF-8, used everywhere inside. The recoding is glibc's iconv, driven the way GDAL's
// converter drives it, so that we read and write names and texts exactly as OGR does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fz::gis {

class TextCodec {
  public:
    // An empty encoding means the bytes are taken as UTF-8 unchanged, as OGR does.
    explicit TextCodec(std::string encoding = {});
    const std::string& encoding() const { return m_encoding; }
    std::string toUtf8(std::string_view stored) const;
    // The stored form of text, or nothing when the encoding cannot represent it.
    std::optional<std::string> fromUtf8(std::string_view text) const;

  private:
    std::string m_encoding;
    bool m_identity;
};

// text (up to its first NUL) from one encoding to another. A byte that cannot be converted is
// dropped; an encoding iconv does not know leaves the text as it is; ISO-8859-1 to and from UTF-8
// is converted without iconv, a character beyond it becoming "?".
std::string recodeText(std::string_view text, const std::string& from, const std::string& to);
// Whether text converts from one encoding to the other without a byte passed over, a character
// taken for another or an encoding iconv does not know.
bool canRecode(std::string_view text, const std::string& from, const std::string& to);
// Whether text up to its first NUL is UTF-8: shortest forms, up to U+10FFFF.
bool isUtf8(std::string_view text);

}  // namespace fz::gis
