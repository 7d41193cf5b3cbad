#include "platform/sys/text_case.h"

#include <QChar>

#include "base/utf8.h"

namespace fz::sys {

namespace {

// The folded code point at text[pos], advancing pos; a broken byte stands for itself, beyond
// every code point.
char32_t nextFolded(std::string_view text, std::size_t& pos) {
    if (const auto c = nextCodePoint(text, pos))
        return QChar::toCaseFolded(*c);
    return 0x110000 + static_cast<unsigned char>(text[pos++]);
}

}  // namespace

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
        if (nextFolded(a, i) != nextFolded(b, j))
            return false;
    return i == a.size() && j == b.size();
}

}  // namespace fz::sys
