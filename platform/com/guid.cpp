#include "platform/com/guid.h"

namespace fz::com {

std::string Guid::toString() const {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < m_bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            out += '-';
        out += kHex[m_bytes[i] >> 4];
        out += kHex[m_bytes[i] & 0xF];
    }
    return out;
}

}  // namespace fz::com
