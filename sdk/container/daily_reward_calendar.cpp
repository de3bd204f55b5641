/*
 * Works out icons, progress values and texts for the daily reward screen from the data and the
 * current time passed in, and keeps no state. Remaining times are rounded up, so a started minute,
 * hour or day counts as a whole one. OnChestOpen joins the tournament helpers: IsTournamentLive
 * picks between an expiry text and a start time, and the latter goes through ConvertUTCToEastern
 * and NonLiveTournFormatDateTime.
 */
#include "sdk/container/daily_reward_calendar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"

namespace Container::DailyRewardCalendar {

namespace {

constexpr int64_t kMinute = 60 * 1000;
constexpr int64_t kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;

// Rounds up for a positive unit: 61,000 ms in minutes is (61,000 + 59,999) / 60,000 = 2. For
// negative amounts, integer division toward zero already is the ceiling, so -61,000 gives -1.
int64_t CeilDiv(int64_t amount, int64_t unit) {
    return amount > 0 ? (amount + unit - 1) / unit : -((-amount) / unit);
}

int64_t UtcAt(int year, int month, int day, int hour) {
    return (tivra::DaysSinceEpoch(year, month, day) * 24 + hour) * kHour;
}

}  // namespace

WeekIcon GetWeekIcon(int week, int maxWeeks, bool claimed, bool selected, int iconsPerList) {
    WeekIcon icon;
    // The final week has no picture list to choose from, so index stays 0.
    if (week >= maxWeeks) {
        icon.kind = claimed || selected ? WeekIconKind::FinalWeekCompleted : WeekIconKind::FinalWeek;
        return icon;
    }
    // Claimed takes precedence over selected.
    icon.kind = claimed ? WeekIconKind::WeekHighlight : selected ? WeekIconKind::WeekSelected : WeekIconKind::Week;
    // With 4 pictures, week 6 uses index 3. The inner max keeps the upper bound at 0 for an empty
    // list, since std::clamp is undefined when the upper bound is below the lower.
    icon.index = std::clamp(week, 0, std::max(iconsPerList - 1, 0));
    return icon;
}

float WeekProgressValue(int days, int streak) {
    int weeks = days / 7;
    // Fewer than 7 days make no whole week, and the division below would be by zero.
    if (weeks <= 0) {
        return 0;
    }
    float perWeek = 100.0f / float(weeks);
    // A streak at or past the programme's end stays in the last week instead of running into one
    // that doesn't exist.
    int week = streak / 7 < weeks ? streak / 7 : weeks - 1;
    float fraction = float(streak % 7) / 7.0f;
    float value;
    // Full weeks land exactly on a segment boundary. Over 14 days a streak of 7 gives 50, while a
    // streak of 3 gives 2 + 3/7 * 46 = 21.7, cut to 21.
    if (fraction == 0) {
        value = perWeek * float(week);
    } else {
        // A point inside the week's segment that keeps 2 units from both of its ends.
        float from = perWeek * float(week) + 2;
        float to = perWeek * float(week + 1) - 2;
        value = std::trunc(from + fraction * (to - from));
    }
    // Needed for the complete streak: 14 of 14 days is held in the last week with fraction 0,
    // which would give 50.
    if (streak >= days) {
        value = 100;
    }
    return std::min(value, 100.0f);
}

float StreakLabelLeft(float progressValue) {
    // A value of 75 gives 25; values outside 0 to 100 stop at the ends.
    return std::clamp(progressValue / 100.0f, 0.0f, 1.0f) * 100.0f - 50.0f;
}

std::string StreakText(int streak) {
    return streak > 0 ? std::to_string(streak) + "-day Streak" : "";
}

Countdown AllClaimedTexts() {
    return {"CONGRATS! YOU'VE CLAIMED ALL\nOF THE DAILY REWARDS", "ALL REWARDS CLAIMED!"};
}

Countdown NextRewardsCountdown(int64_t timeUtc, int64_t nowUtc, bool isClaimable, int streak, int days) {
    Countdown out;
    // Once the time is reached, both texts stay empty.
    if (timeUtc <= nowUtc) {
        return out;
    }
    if (!isClaimable) {
        // While a reward is claimable the title stays empty and just the value is filled.
        out.title = streak < days ? "COME BACK EVERY DAY\nTO PLAY FOR FREE!" : AllClaimedTexts().title;
    }
    if (streak > 0) {
        // The time is still ahead here, so rounding up shows at least "0H 1M". 5,400,001 ms are 91
        // minutes, shown as "1H 31M".
        int64_t minutes = CeilDiv(timeUtc - nowUtc, kMinute);
        out.value = std::string(isClaimable ? "TIME LEFT TO CLAIM: " : "CLAIM AGAIN: ") +
                    tivra::Format("{0}H {1}M", minutes / 60, minutes % 60);
    }
    return out;
}

bool IsTournamentLive(const RewardOption& prize, int64_t nowUtc, int64_t* startsUtc) {
    // An entry without a tournament, or with a missing or unreadable start, counts as open, and
    // startsUtc is then left untouched.
    if (!prize.tournament_value || prize.tournament_value->starts_at.empty()) {
        return true;
    }
    int64_t starts = 0;
    if (!ParseIsoTime(prize.tournament_value->starts_at, starts)) {
        return true;
    }
    if (startsUtc) {
        *startsUtc = starts;
    }
    return starts <= nowUtc;
}

std::string GetExpiresInHoursText(const RewardOption& prize, int64_t nowUtc) {
    int64_t expires = 0;
    if (!prize.tournament_value || !ParseIsoTime(prize.tournament_value->ticket_expires_at, expires)) {
        return "1 DAY";
    }
    int64_t left = expires - nowUtc;
    // Exactly 24 hours read "1 DAY", 25 hours round up to "2 DAYS".
    if (left >= kDay) {
        int64_t n = CeilDiv(left, kDay);
        return tivra::Format("{0} {1}", n, n == 1 ? "DAY" : "DAYS");
    }
    int64_t hours = CeilDiv(left, kHour);
    // 61 minutes round up to "2 HOURS"; at 60 or fewer the text switches to minutes, so a full
    // hour reads "60 MINUTES".
    if (hours > 1) {
        return tivra::Format("{0} HOURS", hours);
    }
    int64_t minutes = CeilDiv(left, kMinute);
    if (minutes < 1) {
        return "1 DAY";
    }
    return tivra::Format("{0} {1}", minutes, minutes == 1 ? "MINUTE" : "MINUTES");
}

int NthSundayOfMonth(int year, int month, int n) {
    // 1970-01-01 was a Thursday.
    int64_t first = tivra::DaysSinceEpoch(year, month, 1);
    // 0 is Sunday, and adding 4 places day 0 on Thursday. Adding 7 keeps the result from going
    // negative before 1970.
    int weekday = int(((first % 7) + 7 + 4) % 7);
    // 1 March 2024 was a Friday (5), so the second Sunday is 1 + 2 + 7 = 10. The remainder makes a
    // month that starts on a Sunday give day 1.
    return 1 + (7 - weekday) % 7 + 7 * (n - 1);
}

bool IsUSEasternDaylightTime(int64_t utc) {
    int year = tivra::ToZone(utc, "UTC").year;
    // The clocks change at 2:00 local time, which is 07:00 UTC while standard time (UTC-5) holds
    // and 06:00 UTC while daylight time (UTC-4) does.
    int64_t begins = UtcAt(year, 3, NthSundayOfMonth(year, 3, 2), 7);
    int64_t ends = UtcAt(year, 11, NthSundayOfMonth(year, 11, 1), 6);
    return utc >= begins && utc < ends;
}

tivra::CalendarTime EasternByRule(int64_t utc) {
    // Shifts the instant and reads it as UTC to get the local fields: on 10 March 2024, 06:59 UTC
    // becomes 01:59 and 07:00 becomes 03:00. The offset is then set by hand, since the conversion
    // was done for UTC.
    tivra::CalendarTime t = tivra::ToZone(utc - (IsUSEasternDaylightTime(utc) ? 4 : 5) * kHour, "UTC");
    t.utcOffsetSeconds = IsUSEasternDaylightTime(utc) ? -4 * 3600 : -5 * 3600;
    return t;
}

tivra::CalendarTime ConvertUTCToEastern(int64_t utc) {
    // Systems name the zone differently: the IANA name, the Windows name, which covers daylight
    // time too, and an older alias. The first one known is used.
    for (const char* zone : {"America/New_York", "Eastern Standard Time", "US/Eastern"}) {
        bool known = false;
        tivra::CalendarTime t = tivra::ToZone(utc, zone, &known);
        if (known) {
            return t;
        }
    }
    return EasternByRule(utc);
}

std::string NonLiveTournFormatDateTime(const tivra::CalendarTime& eastern) {
    // Hours 0 and 12 both show as 12, so five past midnight is "12:05AM".
    int hour = eastern.hour % 12 == 0 ? 12 : eastern.hour % 12;
    const char* half = eastern.hour < 12 ? "AM" : "PM";
    if (eastern.minute == 0) {
        return tivra::Format("{0}/{1} @ {2}{3}", eastern.month, eastern.day, hour, half);
    }
    return tivra::Format("{0}/{1} @ {2}:{3:D2}{4}", eastern.month, eastern.day, hour, eastern.minute, half);
}

ChestOpenText OnChestOpen(const RewardOption* prize, int64_t nowUtc) {
    ChestOpenText out;
    if (!prize) {
        return out;
    }
    const char* restrictions = "\nLOCATION RESTRICTIONS MAY APPLY.";
    RewardOption::RewardType kind = prize->rewardType();
    int64_t starts = 0;
    // A false result means the start was parsed, so the branch for a tournament that isn't open
    // can rely on starts.
    bool live = IsTournamentLive(*prize, nowUtc, &starts);
    if (kind == RewardOption::RewardType::FreeEntry || kind == RewardOption::RewardType::DiscountedEntry) {
        if (live) {
            out.text = std::string(kind == RewardOption::RewardType::FreeEntry ? "FREE ENTRY EXPIRES IN "
                                                                               : "DISCOUNTED ENTRY EXPIRES IN ") +
                       GetExpiresInHoursText(*prize, nowUtc) + restrictions;
        } else {
            out.text = "TOURNAMENT AVAILABLE " + NonLiveTournFormatDateTime(ConvertUTCToEastern(starts)) + restrictions;
        }
    } else if (prize->value == 0) {
        // Reached for kinds other than the two entries when the value is 0. With any other value
        // the text stays empty.
        out.text = "BETTER LUCK TOMORROW!";
        out.fadeIn = true;
    }
    return out;
}

}  // namespace Container::DailyRewardCalendar
