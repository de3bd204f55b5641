#pragma once
// Calendar time in a named time zone, from the system's zone database.

#include <cstdint>
#include <string>

namespace tivra {

struct CalendarTime {
    int year = 1970, month = 1, day = 1;  // month 1 to 12
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int weekday = 4;  // 0 Sunday to 6 Saturday
    int64_t utcOffsetSeconds = 0;
};

// The calendar time of a UTC instant in the zone ("America/New_York", "UTC"). An unknown zone id reads as UTC
// and sets known to false.
CalendarTime ToZone(int64_t utcMilliseconds, const std::string& zoneId, bool* known = nullptr);
// Days since 1970-01-01 of a calendar date, for counting days apart.
int64_t DaysSinceEpoch(int year, int month, int day);

}  // namespace tivra
