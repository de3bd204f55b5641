#pragma once
// What the daily reward screen shows of a status, worked out apart from its elements: the week shield pictures,
// the progress over the weeks, the streak and countdown texts, and the texts of an opened locker (expiry of the
// granted entry, or the tournament's start in US Eastern time). Times are UTC milliseconds.

#include <cstdint>
#include <string>

#include "engine/core/timezone.h"
#include "sdk/container/daily_reward_data.h"

namespace Container::DailyRewardCalendar {

enum class WeekIconKind { Week, WeekSelected, WeekHighlight, FinalWeek, FinalWeekCompleted };
struct WeekIcon {
    WeekIconKind kind = WeekIconKind::Week;
    // Into the list of that kind; clamped to its last picture when there are more weeks than pictures.
    int index = 0;
};
WeekIcon GetWeekIcon(int week, int maxWeeks, bool claimed, bool selected, int iconsPerList);

// The bar's value, 0 to 100, for a streak over a programme of `days` (at least one week).
float WeekProgressValue(int days, int streak);
// The streak label's left edge along the bar, in percent (−50 to 50).
float StreakLabelLeft(float progressValue);

// "3-day Streak", or empty with no streak (the marker line is then hidden too).
std::string StreakText(int streak);

struct Countdown {
    std::string title;  // "CountdownTitle"
    std::string value;  // "CountdownValue"
};
Countdown NextRewardsCountdown(int64_t timeUtc, int64_t nowUtc, bool isClaimable, int streak, int days);
// Everything claimed: the texts that replace the countdown.
Countdown AllClaimedTexts();

// Whether the entry's tournament is open now; its start when it is not.
bool IsTournamentLive(const RewardOption& prize, int64_t nowUtc, int64_t* startsUtc = nullptr);
// "2 DAYS", "24 HOURS", "45 MINUTES", or "1 DAY" without an expiry.
std::string GetExpiresInHoursText(const RewardOption& prize, int64_t nowUtc);
// US Eastern civil time of a UTC instant: the system's zone when it knows one, else the fixed US rule.
tivra::CalendarTime ConvertUTCToEastern(int64_t utc);
// The same by the fixed rule alone (second Sunday of March 07:00 UTC to first Sunday of November 06:00 UTC).
tivra::CalendarTime EasternByRule(int64_t utc);
bool IsUSEasternDaylightTime(int64_t utc);
// Day of the month of the n-th Sunday.
int NthSundayOfMonth(int year, int month, int n);
// "3/7 @ 7:30PM", or "3/7 @ 7PM" on the hour.
std::string NonLiveTournFormatDateTime(const tivra::CalendarTime& eastern);

struct ChestOpenText {
    std::string text;     // "TournamentExpiresLabel"
    bool fadeIn = false;  // shown at once with "fade-text-in-bottom"
};
ChestOpenText OnChestOpen(const RewardOption* prize, int64_t nowUtc);

}  // namespace Container::DailyRewardCalendar
