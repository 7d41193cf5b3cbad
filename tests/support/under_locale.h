// Runs a test under a locale with the given decimal separator and day-first date forms.
#pragma once

#include "platform/sys/fixed_locale.h"

namespace fz::test {

class UnderLocale {
  public:
    explicit UnderLocale(char separator)
        : m_locale(separator, "dd/MM/yyyy", "HH:mm:ss"), m_previous(sys::installLocale(&m_locale)) {}
    ~UnderLocale() { sys::installLocale(m_previous); }
    UnderLocale(const UnderLocale&) = delete;
    UnderLocale& operator=(const UnderLocale&) = delete;

  private:
    sys::FixedLocale m_locale;
    const sys::Locale* m_previous;
};

}  // namespace fz::test
