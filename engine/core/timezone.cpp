/*
 * Turns UTC instants into calendar fields by adding the zone's offset at that instant and
 * splitting the sum into day and time of day.
 */
#include "engine/core/timezone.h"

#include <date/tz.h>

#include <chrono>

namespace tivra {

namespace {

const date::time_zone* Zone(const std::string& zoneId, bool* known) {
    try {
        // Throws for an id it doesn't know, which leads to UTC below.
        const date::time_zone* zone = date::locate_zone(zoneId);
        if (known)
            *known = true;
        return zone;
    } catch (const std::exception&) {
        if (known)
            *known = false;
        return date::locate_zone("UTC");
    }
}

}  // namespace

CalendarTime ToZone(int64_t utcMilliseconds, const std::string& zoneId, bool* known) {
    using namespace std::chrono;
    const date::time_zone* zone = Zone(zoneId, known);
    date::sys_time<milliseconds> instant{milliseconds(utcMilliseconds)};
    auto info = zone->get_info(instant);
    auto local = instant + info.offset;
    // Floor rounds down before 1970 too: -1 ms in UTC falls on day -1, so it reads 1969-12-31
    // 23:59:59.999 and the time of day stays positive.
    auto day = date::floor<date::days>(local);
    date::year_month_day ymd{day};
    date::hh_mm_ss<milliseconds> clock{local - day};
    CalendarTime out;
    out.year = int(ymd.year());
    out.month = int(unsigned(ymd.month()));
    out.day = int(unsigned(ymd.day()));
    out.hour = int(clock.hours().count());
    out.minute = int(clock.minutes().count());
    out.second = int(clock.seconds().count());
    out.millisecond = int(clock.subseconds().count());
    out.weekday = int(date::weekday{day}.c_encoding());
    out.utcOffsetSeconds = info.offset.count();
    return out;
}

// Dates before 1970 count negative; 1970-02-01 gives 31.
int64_t DaysSinceEpoch(int year, int month, int day) {
    return date::sys_days{date::year{year} / month / day}.time_since_epoch().count();
}

}  // namespace tivra
