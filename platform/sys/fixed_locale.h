// A locale given outright: its decimal separator and its short date and long time forms. Tests
// use it to run under "," and "."; the environment's locale is one of these too.
#pragma once

#include <string>

#include "platform/sys/locale.h"

namespace fz::sys {

class FixedLocale final : public Locale {
  public:
    // Forms use the letters d, dd, M, MM, yy, yyyy (date) and h, hh, H, HH, m, mm, s, ss, AP, ap
    // (time); text between single quotes is copied as it is.
    FixedLocale(char decimalSeparator, std::string shortDateForm, std::string longTimeForm);

    char decimalSeparator() const override { return m_decimalSeparator; }
    std::optional<double> toDouble(std::string_view text) const override;
    std::string formatDouble(double value) const override;
    std::string formatDateTime(OleDate when) const override;
    std::string formatGeneralDate(OleDate when) const override;

  private:
    char m_decimalSeparator;
    std::string m_shortDateForm;
    std::string m_longTimeForm;
};

}  // namespace fz::sys
