#include "platform/sys/fixed_locale.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>
#include <cctype>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/sys/double_text.h"
#include "platform/sys/ole_date.h"

namespace fz::sys {

namespace {

// [sign] digits [. digits] [(e|E) [sign] digits], with at least one digit before the exponent.
bool isDecimalNumber(std::string_view text) {
    std::size_t i = 0;
    auto digitsFrom = [&text, &i] {
        const std::size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i;
        return i - start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t mantissaDigits = digitsFrom();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissaDigits += digitsFrom();
    }
    if (mantissaDigits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digitsFrom() == 0)
            return false;
    }
    return i == text.size();
}

// Out of range either way: overflow gives no value, underflow the nearest representable value.
std::optional<double> outOfRange(const std::string& text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const double value = strtod_l(text.c_str(), nullptr, cLocale);
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

QString formatted(const LocalDateTime& local, const std::string& dateForm, const std::string& timeForm) {
    // Date and time apart: a local time that a clock change skips must still be written as stored.
    QString out;
    if (!dateForm.empty())
        out += QLocale::c().toString(QDate(local.year, local.month, local.day),
                                     QString::fromStdString(dateForm));
    if (!dateForm.empty() && !timeForm.empty())
        out += u' ';
    if (!timeForm.empty())
        out += QLocale::c().toString(QTime(local.hour, local.minute, local.second),
                                     QString::fromStdString(timeForm));
    return out;
}

}  // namespace

FixedLocale::FixedLocale(char decimalSeparator, std::string shortDateForm, std::string longTimeForm)
    : m_decimalSeparator(decimalSeparator),
      m_shortDateForm(std::move(shortDateForm)),
      m_longTimeForm(std::move(longTimeForm)) {}

std::optional<double> FixedLocale::toDouble(std::string_view text) const {
    std::string plain;
    plain.reserve(text.size());
    for (char ch : text) {
        if (ch == m_decimalSeparator)
            plain += '.';
        else if (ch == '.')
            return std::nullopt;  // a period that is not this locale's separator
        else
            plain += ch;
    }
    if (!isDecimalNumber(plain))
        return std::nullopt;
    const char* first = plain.data() + (plain.front() == '+' ? 1 : 0);
    double value = 0;
    const auto [end, ec] = std::from_chars(first, plain.data() + plain.size(), value);
    if (ec == std::errc::result_out_of_range)
        return outOfRange(plain);
    if (ec != std::errc() || end != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

std::string FixedLocale::formatDouble(double value) const {
    return doubleToText(value, m_decimalSeparator);
}

std::string FixedLocale::formatDateTime(OleDate when) const {
    return formatted(toLocalDateTime(when), m_shortDateForm, m_longTimeForm).toStdString();
}

std::string FixedLocale::formatGeneralDate(OleDate when) const {
    const LocalDateTime local = toLocalDateTime(when);
    const bool midnight = local.hour == 0 && local.minute == 0 && local.second == 0;
    return formatted(local, m_shortDateForm, midnight ? std::string() : m_longTimeForm).toStdString();
}

}  // namespace fz::sys
