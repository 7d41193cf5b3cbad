#include "util/tagged_text.h"

#include "util/blanks.h"

namespace fz {

std::string GetTaggedText(std::string_view text, std::string_view key, std::string_view endMark, bool toEnd,
                          std::string_view defaultText) {
    std::string result;
    if (const std::size_t keyAt = text.find(key); keyAt != std::string_view::npos) {
        const std::size_t start = keyAt + key.size();
        const std::size_t end = endMark.empty() ? std::string_view::npos : text.find(endMark, start);
        if (end != std::string_view::npos || toEnd)
            result = TrimLineBreaks(text.substr(start, end - start));
    }
    if (!defaultText.empty() && result.empty())
        result = defaultText;
    return result;
}

std::string TrimLineBreaks(std::string_view text) {
    text = trimBlanks(text);
    while (!text.empty() && (text.front() == '\r' || text.front() == '\n' || text.front() == ' '))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return std::string(text);
}

}  // namespace fz
