// The engine's errors, with the numbers and texts that its callers were written against.
#pragma once

#include <cstdint>
#include <string>

#include "base/app_error.h"

namespace fz::jet {

namespace jeterr {
inline constexpr int32_t NoCurrentRecord = 3021;
inline constexpr int32_t FileNotFound = 3024;
inline constexpr int32_t CorruptFile = 3049;
inline constexpr int32_t CannotOpenFile = 3051;
inline constexpr int32_t TooFewParameters = 3061;
inline constexpr int32_t MissingOperator = 3075;
inline constexpr int32_t InputTableNotFound = 3078;
inline constexpr int32_t InvalidBracketing = 3126;
inline constexpr int32_t InvalidStatement = 3129;
inline constexpr int32_t FromClauseSyntax = 3131;
inline constexpr int32_t SelectSyntax = 3141;
inline constexpr int32_t CharactersAfterEnd = 3142;
inline constexpr int32_t NotSupported = 3251;
inline constexpr int32_t ItemNotFound = 3265;
inline constexpr int32_t UnrecognizedFormat = 3343;
inline constexpr int32_t ObjectInvalid = 3420;
}  // namespace jeterr

// An error of the engine; argument fills the name or text that the description quotes.
AppError engineError(int32_t number, const std::string& source, const std::string& argument = {});

}  // namespace fz::jet
