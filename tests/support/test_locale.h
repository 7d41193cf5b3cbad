// A locale with the given decimal separator and day-first date forms, for tests under "," and ".".
#pragma once

#include "platform/sys/fixed_locale.h"

namespace fz::test {

inline sys::FixedLocale localeWith(char separator) {
    return sys::FixedLocale(separator, "dd/MM/yyyy", "HH:mm:ss");
}

}  // namespace fz::test
