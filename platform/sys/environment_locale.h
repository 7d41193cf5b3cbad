// The user's locale as the environment names it: LC_ALL, then LC_NUMERIC (numbers) or LC_TIME
// (dates and times), then LANG. C, POSIX and unknown names give "." and ISO-like dates.
#pragma once

#include <memory>
#include <string_view>

#include "platform/sys/locale.h"

namespace fz::sys {

// Names as the environment holds them ("fr_FR.UTF-8", "en_US@euro", "C"); empty means C.
std::unique_ptr<Locale> localeFromNames(std::string_view numericName, std::string_view timeName);
std::unique_ptr<Locale> localeFromEnvironment();

}  // namespace fz::sys
