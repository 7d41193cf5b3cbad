// Texts of a table between its own encoding (the one OGR found from the .cpg or the language
// driver byte) and UTF-8, used everywhere inside.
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

}  // namespace fz::gis
