// 128-bit interface and class identifiers, written as the usual 8-4-4-4-12 hexadecimal text.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace fz::com {

class Guid {
  public:
    constexpr Guid() = default;
    // Parses "8E52B9A5-307B-11D2-94C9-080009EEBECB" (braces optional); a malformed text does not compile
    // when used in a constant expression and throws otherwise.
    constexpr explicit Guid(std::string_view text) {
        if (!text.empty() && text.front() == '{')
            text = text.substr(1, text.size() - 2);
        if (text.size() != 36)
            throw std::invalid_argument("malformed identifier");
        std::size_t byte = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (i == 8 || i == 13 || i == 18 || i == 23) {
                if (text[i] != '-')
                    throw std::invalid_argument("malformed identifier");
                continue;
            }
            const int hi = hexValue(text[i]);
            const int lo = hexValue(text[++i]);
            m_bytes[byte++] = static_cast<uint8_t>(hi * 16 + lo);
        }
    }

    std::string toString() const;
    constexpr bool operator==(const Guid&) const = default;

  private:
    static constexpr int hexValue(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        throw std::invalid_argument("malformed identifier");
    }
    std::array<uint8_t, 16> m_bytes{};
};

}  // namespace fz::com
