#include "platform/sys/ole_date.h"

#include <chrono>
#include <cmath>

#include "base/app_error.h"

namespace fz::sys {

namespace {

using namespace std::chrono;

constexpr sys_days kEpoch = year{1899} / December / 30;
constexpr long long kSecondsPerDay = 86400;
// The platform's calendar runs from 1 January 100 to 31 December 9999. Before the epoch the whole
// part is the day and the fraction counts forward, so all of day -657434 lies above -657435.
constexpr OleDate kBeforeFirstDay = -657435;
constexpr OleDate kAfterLastDay = 2958466;

}  // namespace

LocalDateTime toLocalDateTime(OleDate date) {
    if (!(date > kBeforeFirstDay && date < kAfterLastDay))
        throw runtimeError(errc::Overflow);
    // The whole part counts days (towards zero), the absolute fraction is the time of that day.
    const double wholeDays = std::trunc(date);
    long long seconds = std::llround(std::fabs(date - wholeDays) * kSecondsPerDay);
    auto dayNumber = static_cast<long long>(wholeDays);
    if (seconds >= kSecondsPerDay) {
        seconds -= kSecondsPerDay;
        dayNumber += 1;  // the next calendar day, on either side of the epoch
    }
    const year_month_day ymd{kEpoch + days{dayNumber}};
    LocalDateTime local;
    local.year = static_cast<int>(ymd.year());
    local.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    local.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    local.hour = static_cast<int>(seconds / 3600);
    local.minute = static_cast<int>(seconds / 60 % 60);
    local.second = static_cast<int>(seconds % 60);
    return local;
}

OleDate toOleDate(const LocalDateTime& local) {
    const sys_days day = year{local.year} / local.month / local.day;
    const auto dayNumber = static_cast<double>((day - kEpoch).count());
    const double time = (local.hour * 3600.0 + local.minute * 60.0 + local.second) / kSecondsPerDay;
    return dayNumber >= 0 ? dayNumber + time : dayNumber - time;
}

}  // namespace fz::sys
