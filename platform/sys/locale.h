// The user's regional settings, as the component uses them: the decimal separator, reading a
// double from text, and writing doubles and date-times as the platform writes them for the user.
// Passed to whoever needs it, so that tests run under "," and "." without installing system locales.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace fz::sys {

// A date-time as days since 30 December 1899 00:00, local time; the fraction is the time of day.
using OleDate = double;

class Locale {
  public:
    virtual ~Locale() = default;

    // The character the user's locale writes between the units and the decimals.
    virtual char decimalSeparator() const = 0;
    // Locale-aware text to double: optional sign, the locale's decimal separator, optional
    // exponent; the whole text must be consumed. No value when it does not convert.
    virtual std::optional<double> toDouble(std::string_view text) const = 0;
    // The platform's standard double to text: up to 15 significant digits, the locale's
    // separator, no grouping, exponent form for very large or very small magnitudes.
    virtual std::string formatDouble(double value) const = 0;
    // Short date, a space, long time.
    virtual std::string formatDateTime(OleDate when) const = 0;
    // The general date form: as formatDateTime, but the time is left out at exactly midnight.
    virtual std::string formatGeneralDate(OleDate when) const = 0;
};

// The current local date and time.
OleDate now();

}  // namespace fz::sys
