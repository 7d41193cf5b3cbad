// Dates as the component stores them: days since 30 December 1899 00:00 in local time, the
// fraction being the time of day (for days before the epoch the fraction still counts forward).
#pragma once

#include "platform/sys/locale.h"

namespace fz::sys {

// A local calendar date and time of day, to the second.
struct LocalDateTime {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const LocalDateTime&) const = default;
};

// Rounded to the nearest second; 23:59:59.6 becomes midnight of the next day. A date outside the
// years 100 to 9999, or not a number, raises Overflow as the platform's conversion did.
LocalDateTime toLocalDateTime(OleDate date);
OleDate toOleDate(const LocalDateTime& local);

}  // namespace fz::sys
