// The one error type of the component: a number, a source, a description and a line, as the
// original platform's error object carried them.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace fz {

// Run-time error numbers of the original platform, kept so that reports read as users know them.
namespace errc {
inline constexpr int32_t InvalidProcedureCall = 5;
inline constexpr int32_t Overflow = 6;
inline constexpr int32_t SubscriptOutOfRange = 9;
inline constexpr int32_t DivisionByZero = 11;
inline constexpr int32_t TypeMismatch = 13;
inline constexpr int32_t BadFileNameOrNumber = 52;
inline constexpr int32_t FileNotFound = 53;
inline constexpr int32_t DeviceIoError = 57;
inline constexpr int32_t BadRecordLength = 59;
inline constexpr int32_t DiskFull = 61;
inline constexpr int32_t InputPastEndOfFile = 62;
inline constexpr int32_t PathFileAccessError = 75;
inline constexpr int32_t PathNotFound = 76;
inline constexpr int32_t ObjectNotSet = 91;
inline constexpr int32_t InvalidUseOfNull = 94;
}  // namespace errc

// The component's name: default source of its own errors and default title of its message boxes.
inline constexpr const char* kComponentName = "Sarvik_fuzzy";

class AppError : public std::runtime_error {
public:
    AppError(int32_t number, std::string source, std::string description, int32_t line = 0);

    int32_t number() const { return m_number; }
    const std::string& source() const { return m_source; }
    const std::string& description() const { return m_description; }
    int32_t line() const { return m_line; }

private:
    int32_t m_number;
    std::string m_source;
    std::string m_description;
    int32_t m_line;
};

// The platform's standard description of a run-time error number ("Overflow" for 6).
std::string runtimeErrorDescription(int32_t number);

// A run-time error of the platform with its standard description.
AppError runtimeError(int32_t number, std::string source = kComponentName);

}  // namespace fz
