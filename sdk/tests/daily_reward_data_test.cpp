/*
 * Feeds hand-built JSON through DailyRewardsData::Read and ReadRecord, then checks the derived
 * values, the texts and the calendar helpers. Cash, Entry and Status build valid or deliberately
 * broken input, Option turns one reward into a RewardOption, and ReadError turns a refusal into
 * its message. Times are 64-bit milliseconds, and the current time is passed in as an argument, so
 * results do not depend on when the tests run. One test changes the process's time zone and has to
 * put it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/value.h"
#include "sdk/container/daily_reward_calendar.h"
#include "sdk/container/daily_reward_data.h"

using namespace Container;
namespace Cal = Container::DailyRewardCalendar;
using tivra::Value;

namespace {

int64_t At(const std::string& iso) {
    int64_t t = 0;
    EXPECT_TRUE(ParseIsoTime(iso, t)) << iso;
    return t;
}

Value Cash(double value) {
    Value o = Value::MakeObject();
    o["type"] = "TORVANE_BONUS";
    o["value"] = value;
    return o;
}

// A percent of 100 makes a free entry and less makes a discounted one; Entry(4, 50) gets a
// discount_amount of 4 * 50 / 100 = 2. No start or expiry is set, so tests that need these add
// them to tournament_value.
Value Entry(double fee, double percent, const std::string& game = "spider") {
    Value t = Value::MakeObject();
    t["id"] = "t-" + game;
    t["daily_door_reward_id"] = "r-" + game;
    t["game_name"] = game;
    t["game_display_name"] = "Spider";
    t["game_mode_name"] = "Classic";
    t["prizes"] = 25.0;
    t["entry_fee"] = fee;
    t["discount_percent"] = percent;
    t["discount_amount"] = fee * percent / 100;
    Value o = Value::MakeObject();
    o["type"] = "FREE_GAME_ENTRY";
    o["tournament_value"] = t;
    return o;
}

// Days before the streak count as claimed, and the claimable id names the day after it: a streak
// of 3 gives day-4. Nothing is checked against days, which lets tests ask for impossible input
// such as day-15 of 14.
Value Status(int days, int streak, bool claimable) {
    Value s = Value::MakeObject();
    s["current_streak"] = streak;
    s["claimable_day_id"] = claimable ? "day-" + std::to_string(streak + 1) : "";
    Value list = Value::MakeArray();
    for (int i = 0; i < days; ++i) {
        Value day = Value::MakeObject();
        day["title"] = "DAY " + std::to_string(i + 1);
        day["claimed"] = i < streak;
        Value options = Value::MakeArray();
        options.Push(Cash(0.5));
        options.Push(Cash(1));
        options.Push(Cash(0));
        day["options"] = options;
        list.Push(day);
    }
    s["daily_rewards"] = list;
    return s;
}

std::string ReadError(const std::string& json) {
    try {
        DailyRewardsData::Read(json);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

RewardOption Option(const Value& v) {
    RewardOption o;
    Tivra3PrimeAPI::ReadRecord(o, v);
    return o;
}

}  // namespace

TEST(DailyRewardData, StatusThatCantBeShownIsRefused) {
    Value noOptions = Status(14, 3, true);
    noOptions["daily_rewards"][size_t(9)]["options"] = Value::MakeArray();
    Value noTournament = Status(7, 0, true);
    noTournament["daily_rewards"][size_t(2)]["options"][size_t(1)] = Value::MakeObject();
    noTournament["daily_rewards"][size_t(2)]["options"][size_t(1)]["type"] = "FREE_GAME_ENTRY";
    // A claimed_option is held to the same rule as an offered one, so this day fails although its
    // own options are all cash.
    Value claimedNoTournament = Status(7, 1, true);
    claimedNoTournament["daily_rewards"][size_t(0)]["claimed_option"] = Entry(2, 100);
    claimedNoTournament["daily_rewards"][size_t(0)]["claimed_option"].AsObject().erase("tournament_value");
    struct Case {
        const char* name;
        std::string json;
        const char* error;  // a fragment; empty for a status that reads
    } cases[] = {
        {"no days", tivra::ToJson(Status(0, 0, false)), "0 days"},
        {"six days", tivra::ToJson(Status(6, 0, true)), "6 days"},
        {"streak past the end", tivra::ToJson(Status(14, 15, false)), "outside"},
        {"claimable day past the end", tivra::ToJson(Status(14, 14, true)), "outside"},
        {"negative streak", tivra::ToJson(Status(7, -1, true)), "outside"},
        {"day with no options", tivra::ToJson(noOptions), "day 10"},
        {"entry without tournament", tivra::ToJson(noTournament), "without its tournament"},
        {"claimed entry without tournament", tivra::ToJson(claimedNoTournament), "without its tournament"},
        {"no JSON", "<html>502</html>", "no JSON"},
        {"a JSON array", "[1,2]", "no JSON object"},
        {"everything claimed", tivra::ToJson(Status(28, 28, false)), ""},
        {"first day", tivra::ToJson(Status(7, 0, true)), ""},
    };
    for (const Case& c : cases) {
        std::string error = ReadError(c.json);
        // An empty fragment would be found in any message, so cases that should read need an exact
        // comparison.
        if (*c.error == 0) {
            EXPECT_EQ(error, "") << c.name;
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        }
    }
}

TEST(DailyRewardData, ReadsStatusAndDerivedValues) {
    Value s = Status(28, 9, true);
    s["next_reward_at"] = "2030-01-02T00:00:00.0000000Z";
    s["streak_expires_at"] = "2030-01-01T20:30:00-05:00";
    s["daily_rewards"][size_t(0)]["claimed_option"] = Entry(2.5, 100);
    DailyRewardsData data = DailyRewardsData::Read(tivra::ToJson(s));
    // 28 days make 28 / 7 = 4 weeks. With 9 days claimed, the current day is index 9, the tenth,
    // and the week counts from zero: 9 / 7 = 1, the second week.
    EXPECT_EQ(data.GetTotalWeeks(), 4);
    EXPECT_EQ(data.GetCurrentWeek(), 1);
    EXPECT_EQ(data.GetCurrentDay(), &data.daily_rewards[9]);
    EXPECT_EQ(data.nextRewardTime, At("2030-01-02T00:00:00Z"));
    EXPECT_EQ(data.streakExpireTime, At("2030-01-02T01:30:00Z"));
    EXPECT_EQ(data.daily_rewards[0].GetDescription(), "$25.00 in Prizes");
    EXPECT_EQ(data.daily_rewards[0].GetLine2Description(), "<s> $2.50 </s>FREE Entry");
    EXPECT_EQ(data.daily_rewards[1].GetDescription(), "???");
    EXPECT_EQ(data.daily_rewards[1].GetRewardType(), RewardOption::RewardType::TorvaneBonusCash);
    EXPECT_EQ(DayRewardData{}.GetRewardType(), RewardOption::RewardType::Unknown);

    int64_t t = 0;
    for (const char* bad : {"", "2030-01-02", "2030-13-01T00:00:00Z", "2030-01-02T00:00:00Zjunk", "tomorrow"}) {
        EXPECT_FALSE(ParseIsoTime(bad, t)) << bad;
    }
    EXPECT_EQ(FormatIsoTime(At("2030-03-07T19:30:05.25Z")), "2030-03-07T19:30:05.2500000Z");

    // A time without a zone is the device's clock time: on a device in US Eastern time, midnight is 05:00 UTC in
    // winter and 04:00 in summer.
    const char* zone = std::getenv("TZ");
    // The text is copied before setenv, which may invalidate the pointer that getenv returned.
    std::string saved = zone ? zone : "";
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    tzset();
    EXPECT_TRUE(ParseIsoTime("2030-01-01T00:00:00", t));
    EXPECT_EQ(t, At("2030-01-01T05:00:00Z"));
    EXPECT_TRUE(ParseIsoTime("2030-07-01T00:00:00.5", t));
    EXPECT_EQ(t, At("2030-07-01T04:00:00.5Z"));
    EXPECT_TRUE(ParseIsoTime("2030-07-01T00:00:00Z", t));
    EXPECT_EQ(t, At("2030-07-01T00:00:00Z"));
    // An unset TZ is not the same as an empty one, so it is removed rather than set to nothing.
    if (zone) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST(DailyRewardData, RewardKindsAndTheirTexts) {
    RewardOption free = Option(Entry(2.5, 100));
    // A discount of 99.99 percent leaves 4 - 3.9996 = 0.0004, which prints as $0.00 but is still a
    // discounted entry; the word FREE is kept for a full 100 percent.
    RewardOption almost = Option(Entry(4, 99.99));
    RewardOption cash = Option(Cash(0.75));
    // The type decides the kind, not the presence of a tournament: this reward has one and is
    // still cash.
    Value cashWithTournament = Entry(1, 100);
    cashWithTournament["type"] = "BONUS";
    EXPECT_EQ(free.rewardType(), RewardOption::RewardType::FreeEntry);
    EXPECT_EQ(almost.rewardType(), RewardOption::RewardType::DiscountedEntry);
    EXPECT_EQ(Option(cashWithTournament).rewardType(), RewardOption::RewardType::TorvaneBonusCash);
    EXPECT_FALSE(cash.isTournamentReward());

    EXPECT_EQ(cash.GetUIDescription(), "$0.75");
    EXPECT_EQ(cash.GetUIDescription_2(), "");
    EXPECT_EQ(cash.GetLockerOpeningDescription(), "<color=#FFDC2E>$0.75</color>");
    EXPECT_EQ(cash.GetLockerTitle(), "<color=#FFFFFF><size=50%>TORVANE BONUS</size></color>");
    EXPECT_EQ(almost.GetUIDescription_2(), "<s> $4.00 </s>$0.00 Entry");
    EXPECT_EQ(free.GetLockerTitle(),
              "<size=70%><s> <color=#6485B7>$2.50</color><color=#00000000>.</color></s>"
              "</size>\n<color=#FFDC2E>FREE ENTRY</color>");
    EXPECT_EQ(Option(Entry(0, 100)).GetLockerTitle(), "<color=#FFDC2E>FREE ENTRY</color>");
    EXPECT_EQ(Option(Entry(0, 100)).GetUIDescription_2(), "FREE Entry");
    EXPECT_EQ(almost.GetLockerTitle(),
              "<size=70%><s> <color=#6485B7>$4.00</color><color=#00000000>.</color></s>"
              "</size>\n<color=#FFDC2E>99.99% DISCOUNT</color>");
    EXPECT_EQ(free.GetLockerOpeningDescription(), "<size=70%><color=#FFFFFF>Earn up to $25.00!</color>\n\n</size>");
    // The key joins type, value to four places, game, display name, mode and prizes; without a
    // tournament the last four stay empty. Ids and fee are left out, so offers that differ just in
    // those share a key.
    EXPECT_EQ(free.MakeKey(), "FREE_GAME_ENTRY:0.0000:spider:Spider:Classic:25");
    EXPECT_EQ(cash.MakeKey(), "TORVANE_BONUS:0.7500::::");

    // The claim body and the analytics event keep their members in order.
    EXPECT_EQ(ClaimBody("d1", ""), R"({"day_id":"d1"})");
    EXPECT_EQ(ClaimBody("d1", "r9"), R"({"day_id":"d1","daily_door_reward_id":"r9"})");
    // The day is passed as a zero-based index, so 3 becomes "Day 4". The amount of a free or cash
    // reward is text with two decimals, while a discounted entry sends a number.
    EXPECT_EQ(tivra::ToJson(ClaimAnalytics(free, 3)),
              R"({"Reward Selection":"Daily Rewards","Reward Amount":"2.50","Reward Name":"torvane_free_entry",)"
              R"("Reward Title":"Day 4"})");
    Value discounted = ClaimAnalytics(almost, 0);
    EXPECT_TRUE(discounted["Reward Amount"].IsNumber());
    EXPECT_EQ(discounted["Reward Name"].AsString(), "torvane_discounted_entries");
    EXPECT_EQ(ClaimAnalytics(cash, 0)["Reward Amount"].AsString(), "0.75");
}

TEST(DailyRewardCalendar, ProgressBarAndWeekIcons) {
    EXPECT_EQ(Cal::WeekProgressValue(28, 0), 0);
    EXPECT_EQ(Cal::WeekProgressValue(28, 3), 11);
    EXPECT_EQ(Cal::WeekProgressValue(28, 7), 25);
    // 27 of 28 days is 96.4 percent, but 95 is expected here: the bar departs from plain
    // proportion (3 / 28 = 10.7, shown as 11) near the end, and 28 days give the full 100.
    EXPECT_EQ(Cal::WeekProgressValue(28, 27), 95);
    EXPECT_EQ(Cal::WeekProgressValue(28, 28), 100);
    EXPECT_EQ(Cal::StreakLabelLeft(25), -25);

    using K = Cal::WeekIconKind;
    EXPECT_EQ(Cal::GetWeekIcon(1, 4, false, false, 4).kind, K::Week);
    EXPECT_EQ(Cal::GetWeekIcon(1, 4, false, true, 4).kind, K::WeekSelected);
    EXPECT_EQ(Cal::GetWeekIcon(1, 4, true, true, 4).kind, K::WeekHighlight);
    EXPECT_EQ(Cal::GetWeekIcon(4, 4, false, false, 4).kind, K::FinalWeek);
    EXPECT_EQ(Cal::GetWeekIcon(4, 4, true, false, 4).kind, K::FinalWeekCompleted);
    // Ten weeks over four pictures: the later weeks keep the last one.
    EXPECT_EQ(Cal::GetWeekIcon(7, 10, false, false, 4).index, 3);
    // With no pictures the index is 0 rather than -1.
    EXPECT_EQ(Cal::GetWeekIcon(7, 10, false, false, 0).index, 0);
}

TEST(DailyRewardCalendar, CountdownAndStreakTexts) {
    int64_t now = At("2030-01-01T00:00:00Z");
    // 90 minutes and 10 seconds: the countdown rounds up to whole minutes, so 91 of them show as
    // 1H 31M.
    int64_t later = now + (90 * 60 + 10) * 1000;
    Cal::Countdown after = Cal::NextRewardsCountdown(later, now, false, 4, 28);
    EXPECT_EQ(after.value, "CLAIM AGAIN: 1H 31M");
    EXPECT_EQ(after.title, "COME BACK EVERY DAY\nTO PLAY FOR FREE!");
    Cal::Countdown open = Cal::NextRewardsCountdown(later, now, true, 4, 28);
    EXPECT_EQ(open.value, "TIME LEFT TO CLAIM: 1H 31M");
    EXPECT_EQ(open.title, "");
    EXPECT_EQ(Cal::NextRewardsCountdown(later, now, false, 0, 28).value, "");
    EXPECT_EQ(Cal::NextRewardsCountdown(now, now, false, 4, 28).title, "");
    EXPECT_EQ(Cal::NextRewardsCountdown(later, now, false, 28, 28).title,
              "CONGRATS! YOU'VE CLAIMED ALL\nOF THE DAILY REWARDS");
    EXPECT_EQ(Cal::StreakText(3), "3-day Streak");
    EXPECT_EQ(Cal::StreakText(0), "");
}

TEST(DailyRewardCalendar, ExpiryAndStartTexts) {
    int64_t now = At("2030-01-01T00:00:00Z");
    auto expiring = [&](int64_t minutes) {
        Value e = Entry(2, 100);
        e["tournament_value"]["ticket_expires_at"] = FormatIsoTime(now + minutes * 60000);
        return Cal::GetExpiresInHoursText(Option(e), now);
    };
    // Units round up: 47 hours are 2 days, 23 hours 10 minutes are 24 hours, 61 minutes are 2
    // hours. Days begin at exactly 24 hours. A ticket already expired and one without an expiry
    // both read 1 DAY.
    EXPECT_EQ(expiring(47 * 60), "2 DAYS");
    EXPECT_EQ(expiring(24 * 60), "1 DAY");
    EXPECT_EQ(expiring(23 * 60 + 10), "24 HOURS");
    EXPECT_EQ(expiring(61), "2 HOURS");
    EXPECT_EQ(expiring(45), "45 MINUTES");
    EXPECT_EQ(expiring(1), "1 MINUTE");
    EXPECT_EQ(expiring(-5), "1 DAY");
    EXPECT_EQ(Cal::GetExpiresInHoursText(Option(Entry(2, 100)), now), "1 DAY");

    // Daylight saving time began at 07:00 UTC on 2026-03-08; the rule and the zone database agree.
    for (auto convert : {&Cal::ConvertUTCToEastern, &Cal::EasternByRule}) {
        // Eastern time is four hours behind UTC after the change and five before it. Midnight UTC
        // therefore falls on the previous day, and full hours drop their minutes.
        EXPECT_EQ(Cal::NonLiveTournFormatDateTime(convert(At("2026-03-08T18:30:00Z"))), "3/8 @ 2:30PM");
        EXPECT_EQ(Cal::NonLiveTournFormatDateTime(convert(At("2026-03-08T06:30:00Z"))), "3/8 @ 1:30AM");
        EXPECT_EQ(Cal::NonLiveTournFormatDateTime(convert(At("2026-03-08T00:00:00Z"))), "3/7 @ 7PM");
        // One minute apart in UTC, these go from 1:59 back to 1:00, because summer time ends at
        // 06:00 UTC.
        EXPECT_EQ(Cal::NonLiveTournFormatDateTime(convert(At("2026-11-01T05:59:00Z"))), "11/1 @ 1:59AM");
        EXPECT_EQ(Cal::NonLiveTournFormatDateTime(convert(At("2026-11-01T06:00:00Z"))), "11/1 @ 1AM");
        EXPECT_EQ(Cal::NonLiveTournFormatDateTime(convert(At("2026-07-04T16:05:00Z"))), "7/4 @ 12:05PM");
    }
    // Both months start on a Sunday in 2026, so the 1st itself has to count as the first Sunday.
    EXPECT_EQ(Cal::NthSundayOfMonth(2026, 3, 2), 8);
    EXPECT_EQ(Cal::NthSundayOfMonth(2026, 11, 1), 1);

    Value later = Entry(2, 100);
    later["tournament_value"]["starts_at"] = "2030-03-07T19:30:00-05:00";
    later["tournament_value"]["ticket_expires_at"] = "2030-03-10T00:00:00Z";
    // A start still to come takes precedence over the ticket's expiry in the text. 19:30 at -05:00
    // is 00:30 UTC on the 8th and has to come back as the 7th, Eastern time.
    RewardOption notYet = Option(later);
    Cal::ChestOpenText announced = Cal::OnChestOpen(&notYet, now);
    EXPECT_EQ(announced.text, "TOURNAMENT AVAILABLE 3/7 @ 7:30PM\nLOCATION RESTRICTIONS MAY APPLY.");
    RewardOption discounted = Option(Entry(4, 50));
    EXPECT_EQ(Cal::OnChestOpen(&discounted, now).text,
              "DISCOUNTED ENTRY EXPIRES IN 1 DAY\nLOCATION RESTRICTIONS MAY APPLY.");
    // A cash value of 0 is a loss: it gets the consolation text and fades in, while real cash and
    // a null option give no text.
    RewardOption empty = Option(Cash(0));
    Cal::ChestOpenText luck = Cal::OnChestOpen(&empty, now);
    EXPECT_EQ(luck.text, "BETTER LUCK TOMORROW!");
    EXPECT_TRUE(luck.fadeIn);
    RewardOption cash = Option(Cash(1));
    EXPECT_EQ(Cal::OnChestOpen(&cash, now).text, "");
    EXPECT_EQ(Cal::OnChestOpen(nullptr, now).text, "");
}
