#include "platform/sys/locale.h"

#include <algorithm>
#include <ctime>

#include "platform/sys/environment_locale.h"
#include "platform/sys/ole_date.h"

namespace fz::sys {

namespace {

const Locale& environment() {
    static const std::unique_ptr<Locale> fromEnvironment = localeFromEnvironment();
    return *fromEnvironment;
}

const Locale* g_installed = nullptr;

}  // namespace

const Locale& locale() {
    return g_installed ? *g_installed : environment();
}

const Locale* installLocale(const Locale* locale) {
    const Locale* previous = g_installed ? g_installed : &environment();
    g_installed = locale;
    return previous;
}

OleDate now() {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    return toOleDate({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                      std::min(local.tm_sec, 59)});
}

}  // namespace fz::sys
