#include "platform/sys/locale.h"

#include <algorithm>
#include <ctime>

#include "platform/sys/ole_date.h"

namespace fz::sys {

OleDate now() {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    return toOleDate({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                      std::min(local.tm_sec, 59)});
}

}  // namespace fz::sys
