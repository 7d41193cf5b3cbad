// Cell conversions, kept allocation-free for numbers since they run once per row.
#include "platform/gis/dbf_cell.h"

#include <locale.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/app_error.h"
#include "platform/gis/host_error.h"

namespace fz::gis::dbf {

namespace {

bool isNumeric(char type) {
    return type == 'N' || type == 'F';
}

void trim(const char*& begin, const char*& end) {
    while (begin < end && (*begin == ' ' || *begin == '\0'))
        ++begin;
    while (end > begin && (end[-1] == ' ' || end[-1] == '\0'))
        --end;
}

// A numeric field without decimals up to 18 wide holds whole numbers, and GDAL gives it a whole
// number type: its cell is the whole number at its start ("1.5" is 1).
bool holdsWholeNumbers(const FieldDescriptor& f) {
    return f.decimals == 0 && f.length <= 18;
}

// What the C library's strtod reads at the start of the cell, as GDAL reads it: out of range is
// infinity, hexadecimal is taken. The cell is at most 255 bytes.
std::optional<double> readWithStrtod(const char* begin, const char* end) {
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    char text[256];
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(end - begin), sizeof text - 1);
    std::memcpy(text, begin, n);
    text[n] = '\0';
    char* stop = nullptr;
    const double value = strtod_l(text, &stop, c);
    if (stop == text)
        return std::nullopt;
    return value;
}

// The whole number at the start: digits after an optional sign.
std::optional<double> readWhole(const char* begin, const char* end) {
    const bool negative = *begin == '-';
    if (*begin == '-' || *begin == '+')
        ++begin;
    if (begin == end || *begin < '0' || *begin > '9')
        return std::nullopt;
    int64_t value = 0;  // at most 18 digits: no overflow
    for (; begin < end && *begin >= '0' && *begin <= '9'; ++begin)
        value = value * 10 + (*begin - '0');
    return static_cast<double>(negative ? -value : value);
}

// The forms in which Windows writes infinities and not-a-numbers, read as GDAL reads them: after
// the cell's blanks, in any case.
std::optional<double> readWindowsNonFinite(const char* begin, const char* end) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    static constexpr std::pair<std::string_view, double> kForms[] = {{"-1.#INF", -inf}, {"1.#INF", inf},
                                                                     {"-1.#QNAN", nan}, {"1.#QNAN", nan},
                                                                     {"-1.#IND", nan},  {"1.#SNAN", nan}};
    const std::string_view cell(begin, static_cast<std::size_t>(end - begin));
    for (const auto& [form, value] : kForms)
        if (cell.size() >= form.size() &&
            std::equal(form.begin(), form.end(), cell.begin(),
                       [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); }))
            return value;
    return std::nullopt;
}

// A cell holding no number at all is missing: GDAL reads it as 0 and warns that it is not a number.
host::FieldValue readNumber(const FieldDescriptor& f, const char* begin, const char* end) {
    trim(begin, end);
    if (begin == end || *begin == '*')
        return std::monostate{};
    // GDAL looks for the Windows forms right after the blanks; the C library's readers pass over
    // other white space too.
    const char* const afterBlanks = begin;
    while (begin < end && std::isspace(static_cast<unsigned char>(*begin)))
        ++begin;
    if (begin == end)
        return std::monostate{};
    std::optional<double> value;
    if (holdsWholeNumbers(f)) {
        value = readWhole(begin, end);
    } else {
        const char* digits = *begin == '+' ? begin + 1 : begin;
        double number = 0;
        const auto r = std::from_chars(digits, end, number);
        const char next = r.ptr < end ? *r.ptr : ' ';
        // The quick reading, unless the text is out of range, hexadecimal ("0x1A", read as "0") or
        // in a Windows form ("-1.#INF", read as "-1.").
        if (r.ec == std::errc{} && next == '#')
            value = readWindowsNonFinite(afterBlanks, end).value_or(number);
        else if (r.ec == std::errc{} && next != 'x' && next != 'X')
            value = number;
        else
            value = readWithStrtod(begin, end);
    }
    if (!value)
        return std::monostate{};
    return *value;
}

host::FieldValue readDate(const char* begin, const char* end) {
    trim(begin, end);
    const std::string digits(begin, end);
    if (digits.size() != 8 || digits == "00000000")
        return std::monostate{};
    return digits.substr(0, 4) + "-" + digits.substr(4, 2) + "-" + digits.substr(6, 2);
}

// Right-aligned in the cell, blanks before.
bool placeRight(const char* text, std::size_t n, const FieldDescriptor& f, char* cell) {
    if (n > f.length)
        return false;
    std::memset(cell, ' ', f.length - n);
    std::memcpy(cell + (f.length - n), text, n);
    return true;
}

std::string shortest(double value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

}  // namespace

host::FieldValue readCell(const FieldDescriptor& f, const char* record, const TextCodec& codec) {
    const char* begin = record + f.offset;
    // A cell ends at its first NUL byte, as GDAL reads it.
    const void* nul = std::memchr(begin, '\0', f.length);
    const char* end = nul ? static_cast<const char*>(nul) : begin + f.length;
    if (isNumeric(f.type))
        return readNumber(f, begin, end);
    if (f.type == 'D')
        return readDate(begin, end);
    // Every other kind, logical fields included, is a text, as GDAL reads it ("T" stays "T").
    trim(begin, end);
    // OGR reads an empty text as missing; we do the same so that both agree.
    if (begin == end)
        return std::monostate{};
    return codec.toUtf8(std::string_view(begin, static_cast<std::size_t>(end - begin)));
}

bool formatNumber(double value, const FieldDescriptor& f, char* cell) {
    if (!std::isfinite(value))
        return false;
    char text[64];
    if (f.decimals > 0) {
        // Plain digits when they fit, the exponent form otherwise: both read back exactly.
        for (auto format : {std::chars_format::fixed, std::chars_format::scientific}) {
            const auto r = std::to_chars(text, text + sizeof text, value, format);
            if (r.ec == std::errc{} && placeRight(text, static_cast<std::size_t>(r.ptr - text), f, cell))
                return true;
        }
    }
    const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, f.decimals);
    return r.ec == std::errc{} && placeRight(text, static_cast<std::size_t>(r.ptr - text), f, cell);
}

void writeCell(const FieldDescriptor& f, char* record, const host::FieldValue& value, const TextCodec& codec,
               const std::string& fieldName) {
    char* cell = record + f.offset;
    if (std::holds_alternative<std::monostate>(value)) {
        std::memset(cell, ' ', f.length);
        return;
    }
    if (isNumeric(f.type)) {
        double number = 0;
        if (const auto* d = std::get_if<double>(&value)) {
            number = *d;
        } else {
            const std::string& text = std::get<std::string>(value);
            const auto r = std::from_chars(text.data(), text.data() + text.size(), number);
            if (r.ec != std::errc{} || r.ptr != text.data() + text.size())
                throw runtimeError(errc::TypeMismatch);
        }
        if (!formatNumber(number, f, cell))
            throw hostError(hosterr::BadValue, "The value " + shortest(number) +
                                                   " does not fit in the field " + fieldName + " (" +
                                                   std::to_string(f.length) + " characters)");
        return;
    }
    if (f.type != 'C')
        throw hostError(hosterr::NotSupported, "The field " + fieldName + " cannot be written here");
    std::string text;
    if (const auto* d = std::get_if<double>(&value)) {
        text = shortest(*d);
    } else {
        const auto stored = codec.fromUtf8(std::get<std::string>(value));
        if (!stored)
            throw hostError(hosterr::BadValue, "The text cannot be stored in the field " + fieldName +
                                                   " in the table's encoding " + codec.encoding());
        text = *stored;
    }
    if (text.size() > f.length)
        throw hostError(hosterr::BadValue, "The text is longer than the field " + fieldName + " (" +
                                               std::to_string(f.length) + " characters)");
    std::memcpy(cell, text.data(), text.size());
    std::memset(cell + text.size(), ' ', f.length - text.size());
}

}  // namespace fz::gis::dbf
