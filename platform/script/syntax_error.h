// Syntax errors of the calculator language, each with the compiler error number that users of the
// calculator know it by (1006 a ")" expected, 1017 a "Then" expected, ...), and the source that
// every error of the language carries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/app_error.h"

namespace fz::script {

inline constexpr const char* kErrorSource = "Calculator";

namespace syntax {
inline constexpr int32_t ExpectedRightParen = 1006;
inline constexpr int32_t ExpectedRightBracket = 1007;
inline constexpr int32_t ExpectedIdentifier = 1010;
inline constexpr int32_t ExpectedEqual = 1011;
inline constexpr int32_t ExpectedIf = 1012;
inline constexpr int32_t ExpectedEnd = 1014;
inline constexpr int32_t ExpectedThen = 1017;
inline constexpr int32_t ExpectedExpression = 1023;
inline constexpr int32_t ExpectedStatement = 1024;
inline constexpr int32_t ExpectedEndOfStatement = 1025;
inline constexpr int32_t InvalidNumber = 1031;
inline constexpr int32_t InvalidCharacter = 1032;
inline constexpr int32_t NameRedefined = 1041;
// Code nested too deeply to compile, refused before any row runs.
inline constexpr int32_t OutOfStackSpace = 28;
}  // namespace syntax

// "Expected 'Then' (pre-expression, line 3)", with the line also in AppError::line.
AppError syntaxError(int32_t number, std::string_view what, std::string_view part, int32_t line);

}  // namespace fz::script
