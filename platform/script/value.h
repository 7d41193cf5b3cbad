// A value of the calculator language: Empty (a variable never assigned), Null (a missing field
// value), a number, or the text of a text field that does not read as a number.
#pragma once

#include <cstdint>
#include <string_view>

namespace fz::script {

// 32 bits wide, so that a value has no padding and copies as two words; Number is 0, so that
// "all of these are numbers" is one test of their kinds or-ed together.
enum class Kind : uint32_t { Number = 0, Empty, Null, Text };

// Comparisons give the language's True and False, which are the numbers -1 and 0.
inline constexpr double kTrue = -1.0;
inline constexpr double kFalse = 0.0;

struct Value {
    double number = 0;
    // Text only: the position, in the program's field list, of the field the text came from. The
    // language has no text operations, so the text itself stays with the caller.
    int32_t field = -1;
    Kind kind = Kind::Empty;

    static constexpr Value empty() { return {}; }
    static constexpr Value null() { return {0, -1, Kind::Null}; }
    static constexpr Value of(double number) { return {number, -1, Kind::Number}; }
    static constexpr Value text(int32_t field) { return {0, field, Kind::Text}; }
    static constexpr Value boolean(bool b) { return of(b ? kTrue : kFalse); }
};

// A text field's value: a number when the text reads as one (blanks around it, optional sign,
// a period for decimals, optional exponent), otherwise a text that raises a type mismatch at use.
Value fromFieldText(std::string_view text, int32_t field);

}  // namespace fz::script
