/*
 * Reads a field's text as a number after trimming blanks and a leading plus, or else yields a Text
 * value holding only the field's position.
 */
#include "platform/script/value.h"

#include <charconv>
#include <cmath>

namespace fz::script {

Value fromFieldText(std::string_view text, int32_t field) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // from_chars takes a minus but no plus; the language takes both.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    double number = 0;
    auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), number, std::chars_format::general);
    // Leftover characters mean text: "12 kg" parses as 12 but stops at the space. from_chars also
    // accepts "inf" and "nan", hence isfinite.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
        return Value::text(field);
    }
    return Value::of(number);
}

}  // namespace fz::script
