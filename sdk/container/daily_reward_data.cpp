/*
 * Turns the backend's JSON into the daily reward records and the records into texts, claim bodies
 * and analytics. The Fields() tables name the JSON members and drive both reading and writing. A
 * status or claim answer passes through ParseObject, ReadRecord and then the checks, so that a
 * body the calendar can't show throws before it is used; the status also gets its two dates
 * parsed. The reward texts branch on rewardType(), which is worked out from the type text and the
 * discount on each call.
 */
#include "sdk/container/daily_reward_data.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <stdexcept>

#include "engine/core/format.h"
#include "engine/core/timezone.h"

namespace Container {

using tivra::Value;
using Tivra3PrimeAPI::RecordField;

namespace {

// The record table's reading rules for the members it has no overload for.
template <typename T>
RecordField<T> Number(std::string name, double T::* member) {
    // A value that is no number leaves the member as it was, so a freshly built record keeps its
    // default 0.
    return RecordField<T>{std::move(name),
                          [member](T& record, const Value& v) {
                              if (v.IsNumber()) {
                                  record.*member = v.AsDouble();
                              }
                          },
                          [member](const T& record) { return Value(record.*member); }};
}

// An object replaces the whole member through a fresh record, so nothing of an earlier value mixes
// in. Null empties it, and a value of another kind leaves it unchanged.
template <typename T, typename R>
RecordField<T> Optional(std::string name, std::optional<R> T::* member) {
    return RecordField<T>{std::move(name),
                          [member](T& record, const Value& v) {
                              if (v.IsObject()) {
                                  R read{};
                                  Tivra3PrimeAPI::ReadRecord(read, v);
                                  record.*member = std::move(read);
                              } else if (v.IsNull()) {
                                  (record.*member).reset();
                              }
                          },
                          [member](const T& record) {
                              return record.*member ? Tivra3PrimeAPI::WriteRecord(*(record.*member)) : Value();
                          }};
}

std::string Dollars(double amount) {
    return "$" + tivra::FormatNumber(amount, "0.00");
}

// Reads exactly count digits, with no sign or blank allowed: "07" gives 0 and then 0 * 10 + 7 = 7.
// After a failure out may hold the digits read so far, so callers must not use it.
bool Digits(const std::string& text, size_t at, size_t count, int& out) {
    if (at + count > text.size()) {
        return false;
    }
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        // std::isdigit is undefined for negative values, which a plain char can have for bytes
        // above 127.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// Both failures become a std::runtime_error that starts with the name of the body, so one catch at
// the caller handles them and the message tells which body was bad.
Value ParseObject(const std::string& json, const char* what) {
    Value parsed;
    try {
        parsed = tivra::ParseJson(json);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(what) + " is no JSON: " + e.what());
    }
    if (!parsed.IsObject()) {
        throw std::runtime_error(std::string(what) + " is no JSON object");
    }
    return parsed;
}

// Works because isTournamentReward() looks at the type text and is true even when the tournament
// is absent.
void CheckTournament(const RewardOption& option, const std::string& where) {
    if (option.isTournamentReward() && !option.tournament_value) {
        throw std::runtime_error(where + " is an entry reward without its tournament");
    }
}

}  // namespace

// The result is written only on success. DailyRewardsData::Read relies on that: a text that is no
// date leaves its time at 0.
bool ParseIsoTime(const std::string& text, int64_t& utcMilliseconds) {
    // yyyy-MM-ddTHH:mm:ss[.fffffff][Z|±hh:mm]
    int year, month, day, hour, minute, second;
    // The length check has to stand first, as the separators are then indexed directly up to
    // position 16.
    if (text.size() < 19 || !Digits(text, 0, 4, year) || text[4] != '-' || !Digits(text, 5, 2, month) ||
        text[7] != '-' || !Digits(text, 8, 2, day) || (text[10] != 'T' && text[10] != ' ') ||
        !Digits(text, 11, 2, hour) || text[13] != ':' || !Digits(text, 14, 2, minute) || text[16] != ':' ||
        !Digits(text, 17, 2, second)) {
        return false;
    }
    // Digits yields nothing negative, so hour, minute and second need an upper bound only. A
    // second of 60 is let through and carries over: 23:59:60 becomes 00:00:00 of the next day.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) {
        return false;
    }
    size_t at = 19;
    int64_t millis = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        // The scale runs 100, 10, 1 and then 0, so digits past the third add nothing: ".1234567"
        // gives 100 + 20 + 3 = 123, and ".5" gives 500.
        int64_t scale = 100;
        size_t start = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            millis += (text[at] - '0') * scale;
            scale /= 10;
            ++at;
        }
        // A dot has to be followed by at least one digit.
        if (at == start) {
            return false;
        }
    }
    int64_t offsetMinutes = 0;
    // Stays true only when the text ends after the seconds or their fraction.
    bool local = true;
    if (at < text.size()) {
        local = false;
        char c = text[at];
        if (c == 'Z' || c == 'z') {
            ++at;
        } else if (c == '+' || c == '-') {
            int oh = 0, om = 0;
            if (!Digits(text, at + 1, 2, oh)) {
                return false;
            }
            size_t next = at + 3;
            if (next < text.size() && text[next] == ':') {
                ++next;
            }
            // The offset's minutes may be left out and the colon is optional, so "+05", "+0530"
            // and "+05:30" are all read.
            if (next < text.size()) {
                if (!Digits(text, next, 2, om)) {
                    return false;
                }
                next += 2;
            }
            // The sign covers hours and minutes together: "-05:30" gives -(5 * 60 + 30) = -330.
            offsetMinutes = (oh * 60 + om) * (c == '-' ? -1 : 1);
            at = next;
        }
    }
    // Refuses text left over after the zone, such as a second "Z".
    if (at != text.size()) {
        return false;
    }
    if (local) {
        // A time without a zone is the device's own clock time, daylight saving as it falls on that date.
        std::tm wall{};
        // std::tm counts years from 1900 and months from 0, so 2030 is stored as 130 and January
        // as 0.
        wall.tm_year = year - 1900;
        wall.tm_mon = month - 1;
        wall.tm_mday = day;
        wall.tm_hour = hour;
        wall.tm_min = minute;
        wall.tm_sec = second;
        wall.tm_isdst = -1;
        utcMilliseconds = int64_t(std::mktime(&wall)) * 1000 + millis;
        return true;
    }
    int64_t days = tivra::DaysSinceEpoch(year, month, day);
    // The offset is subtracted because a zone ahead of UTC reaches the same clock time earlier:
    // 1970-01-02T00:00:00+01:00 is 86400 - 3600 = 82800 seconds, or 82800000 milliseconds. days is
    // 64 bits wide, which keeps the sum from overflowing an int.
    int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second - offsetMinutes * 60;
    utcMilliseconds = seconds * 1000 + millis;
    return true;
}

std::string FormatIsoTime(int64_t utcMilliseconds) {
    tivra::CalendarTime t = tivra::ToZone(utcMilliseconds, "UTC");
    // Three digits of milliseconds and four fixed zeros make the seven-digit fraction;
    // ParseIsoTime drops those zeros again and gets the same millisecond back.
    return tivra::Format("{0:D4}-{1:D2}-{2:D2}T{3:D2}:{4:D2}:{5:D2}.{6:D3}0000Z", t.year, t.month, t.day, t.hour,
                         t.minute, t.second, t.millisecond);
}

// ---- TournamentData

const std::vector<RecordField<TournamentData>>& TournamentData::Fields() {
    using Tivra3PrimeAPI::Field;
    using T = TournamentData;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The other Fields() tables work the same way.
    static const std::vector<RecordField<T>> fields = {
        Field("id", &T::id),
        Field("daily_door_reward_id", &T::daily_door_reward_id),
        Field("game_id", &T::game_id),
        Field("game_name", &T::game_name),
        Field("game_display_name", &T::game_display_name),
        Field("game_mode_name", &T::game_mode_name),
        Number("prizes", &T::prizes),
        Number("entry_fee", &T::entry_fee),
        Number("discount_percent", &T::discount_percent),
        Number("discount_amount", &T::discount_amount),
        Field("ticket_expires_at", &T::ticket_expires_at),
        Field("reward_type", &T::reward_type),
        Field("starts_at", &T::starts_at),
    };
    return fields;
}

// Takes off discount_amount and leaves discount_percent aside: a fee of 5 with an amount of 2
// gives 3. An amount larger than the fee gives 0, not a negative price.
float TournamentData::discounted_fee() const {
    float fee = float(entry_fee) - float(discount_amount);
    return fee > 0.0f ? fee : 0.0f;
}

std::string TournamentData::GetWinUpToDescription() const {
    return tivra::Format("<size=70%><color=#FFFFFF>Earn up to ${0:0.00}{1}</color>\n\n</size>", prizes,
                         IsBonusCash() ? " in \nTORVANE BONUS!" : "!");
}

// ---- RewardOption

const std::vector<RecordField<RewardOption>>& RewardOption::Fields() {
    using Tivra3PrimeAPI::Field;
    using T = RewardOption;
    static const std::vector<RecordField<T>> fields = {
        Field("type", &T::type),
        Number("value", &T::value),
        Number("cash_value", &T::cash_value),
        Optional("tournament_value", &T::tournament_value),
    };
    return fields;
}

// A type other than FREE_GAME_ENTRY counts as bonus cash, the empty text included. An entry is
// free only at exactly 100 percent; at 99.9, or without a tournament, it is a discounted one.
// Unknown is not returned here but by DayRewardData::GetRewardType.
RewardOption::RewardType RewardOption::rewardType() const {
    if (type != FreeGameEntry) {
        return RewardType::TorvaneBonusCash;
    }
    return tournament_value && tournament_value->discount_percent == 100.0 ? RewardType::FreeEntry
                                                                           : RewardType::DiscountedEntry;
}

bool RewardOption::isTournamentReward() const {
    RewardType kind = rewardType();
    return kind == RewardType::FreeEntry || kind == RewardType::DiscountedEntry;
}

std::string RewardOption::GetUIDescription() const {
    if (!isTournamentReward()) {
        return Dollars(value);
    }
    // An entry type doesn't prove that the tournament is there, so the text functions check it
    // themselves before using it.
    if (!tournament_value) {
        return "UNKNOWN";
    }
    return tivra::Format("${0:0.00} in Prizes", tournament_value->prizes);
}

std::string RewardOption::GetUIDescription_2() const {
    if (!isTournamentReward()) {
        return "";
    }
    if (!tournament_value) {
        return "UNKNOWN";
    }
    const TournamentData& t = *tournament_value;
    if (rewardType() == RewardType::FreeEntry) {
        // Without a fee there is no price to strike out, so the text is just "FREE Entry".
        return t.entry_fee > 0 ? tivra::Format("<s> ${0:0.00} </s>FREE Entry", t.entry_fee) : "FREE Entry";
    }
    // A fee of 5 with a discount amount of 2 shows a struck $5.00 followed by "$3.00 Entry".
    return tivra::Format("<s> ${0:0.00} </s>${1:0.00} Entry", t.entry_fee, t.discounted_fee());
}

// colorHex colours the cash amount only; the tournament text brings its own colour.
std::string RewardOption::GetLockerOpeningDescription(const std::string& colorHex) const {
    if (!isTournamentReward()) {
        return "<color=" + colorHex + ">" + Dollars(value) + "</color>";
    }
    if (!tournament_value) {
        return "UNKNOWN";
    }
    return tournament_value->GetWinUpToDescription();
}

std::string RewardOption::GetLockerTitle() const {
    if (!isTournamentReward()) {
        return "<color=#FFFFFF><size=50%>TORVANE BONUS</size></color>";
    }
    if (!tournament_value) {
        return "UNKNOWN";
    }
    const TournamentData& t = *tournament_value;
    const char* grey = "<color=#6485B7>";
    // Alpha 00 makes the dot invisible, yet it stands inside the struck text and takes up room
    // after the price. It closes its own colour tag, while grey and gold are closed in the format
    // texts below.
    const char* invisibleDot = "<color=#00000000>.</color>";
    const char* gold = "<color=#FFDC2E>";
    if (rewardType() == RewardType::FreeEntry) {
        if (t.entry_fee <= 0) {
            return "<color=#FFDC2E>FREE ENTRY</color>";
        }
        return tivra::Format("<size=70%><s> {0}${1:0.00}</color>{2}</s></size>\n{3}FREE ENTRY</color>", grey,
                             t.entry_fee, invisibleDot, gold);
    }
    return tivra::Format("<size=70%><s> {0}${1:0.00}</color>{2}</s></size>\n{3}{4}% DISCOUNT</color>", grey,
                         t.entry_fee, invisibleDot, gold, t.discount_percent);
}

// Ids, fees, discounts and cash_value are left out, so options that differ only in these share a
// key. Without a tournament the last four parts are empty: type X with value 5 gives
// "X:5.0000::::".
std::string RewardOption::MakeKey() const {
    const TournamentData* t = tournament_value ? &*tournament_value : nullptr;
    return tivra::Format("{0}:{1:0.0000}:{2}:{3}:{4}:{5}", type, value, t ? t->game_name : "",
                         t ? t->game_display_name : "", t ? t->game_mode_name : "",
                         t ? tivra::ShortestDouble(t->prizes) : "");
}

// ---- DayRewardData

const std::vector<RecordField<DayRewardData>>& DayRewardData::Fields() {
    using Tivra3PrimeAPI::Field;
    using T = DayRewardData;
    static const std::vector<RecordField<T>> fields = {
        Field("title", &T::title),
        Field("claimed", &T::claimed),
        Optional("claimed_option", &T::claimed_option),
        Field("options", &T::options),
    };
    return fields;
}

std::string DayRewardData::GetDescription() const {
    return claimed && claimed_option ? claimed_option->GetUIDescription() : "???";
}

std::string DayRewardData::GetLine2Description() const {
    return claimed && claimed_option ? claimed_option->GetUIDescription_2() : "";
}

RewardOption::RewardType DayRewardData::GetRewardType() const {
    const RewardOption* shown = ShownOption();
    return shown ? shown->rewardType() : RewardOption::RewardType::Unknown;
}

// The pointer leads into this record, so it must not be kept across a change of claimed_option or
// options. A claimed day without a claimed option falls back to the first of its options.
const RewardOption* DayRewardData::ShownOption() const {
    if (claimed && claimed_option) {
        return &*claimed_option;
    }
    return options.empty() ? nullptr : &options.front();
}

// ---- DailyRewardsData

const std::vector<RecordField<DailyRewardsData>>& DailyRewardsData::Fields() {
    using Tivra3PrimeAPI::Field;
    using T = DailyRewardsData;
    // nextRewardTime and streakExpireTime are not listed, as they are no JSON members; Read()
    // fills them from the two date texts.
    static const std::vector<RecordField<T>> fields = {
        Field("current_streak", &T::current_streak),       Field("next_reward_at", &T::next_reward_at),
        Field("streak_expires_at", &T::streak_expires_at), Field("claimable_day_id", &T::claimable_day_id),
        Field("daily_rewards", &T::daily_rewards),
    };
    return fields;
}

DailyRewardsData DailyRewardsData::Read(const std::string& json) {
    DailyRewardsData data;
    Tivra3PrimeAPI::ReadRecord(data, ParseObject(json, "the daily reward status"));
    int32_t days = data.DayCount();
    // At least one full week must exist, because the calendar clamps the chosen week to
    // GetTotalWeeks() - 1.
    if (days < 7) {
        throw std::runtime_error(tivra::Format("the daily reward status holds {0} days, less than a week", days));
    }
    // A streak may stand at the end only once everything is claimed; a claimable day must be one of the days.
    int32_t last = data.HasClaimableDay() ? days - 1 : days;
    // With 28 days and one of them claimable, a streak of 27 passes and 28 is refused, so
    // GetCurrentDay() has a day to return whenever a claim is open.
    if (data.current_streak < 0 || data.current_streak > last) {
        throw std::runtime_error(
            tivra::Format("the daily reward streak {0} lies outside its {1} days", data.current_streak, days));
    }
    for (int32_t i = 0; i < days; ++i) {
        const DayRewardData& day = data.daily_rewards[size_t(i)];
        std::string where = tivra::Format("day {0} of the daily rewards", i + 1);
        // Ensures that ShownOption() finds something for each day of an accepted status.
        if (day.options.empty()) {
            throw std::runtime_error(where + " has no options");
        }
        for (const RewardOption& option : day.options) {
            CheckTournament(option, where);
        }
        if (day.claimed_option) {
            CheckTournament(*day.claimed_option, where);
        }
    }
    // The results are ignored on purpose: a missing or unreadable date is no reason to refuse the
    // status, and its time stays 0.
    ParseIsoTime(data.next_reward_at, data.nextRewardTime);
    ParseIsoTime(data.streak_expires_at, data.streakExpireTime);
    return data;
}

// The number of claimed days is the index of the next one, so a streak of 3 returns the fourth
// day. The pointer leads into daily_rewards and is lost when that list changes.
DayRewardData* DailyRewardsData::GetCurrentDay() {
    if (current_streak < 0 || current_streak >= DayCount()) {
        return nullptr;
    }
    return &daily_rewards[size_t(current_streak)];
}

// Shares the range check with the other overload, which modifies nothing; the return type makes
// the day const again.
const DayRewardData* DailyRewardsData::GetCurrentDay() const {
    return const_cast<DailyRewardsData*>(this)->GetCurrentDay();
}

// ---- ClaimResponse and the claim bodies

const std::vector<RecordField<ClaimResponse>>& ClaimResponse::Fields() {
    using Tivra3PrimeAPI::Field;
    using T = ClaimResponse;
    static const std::vector<RecordField<T>> fields = {
        Field("id", &T::id),
        Field("next_reward_at", &T::next_reward_at),
        Field("streak_expires_at", &T::streak_expires_at),
        Optional("claimed_option", &T::claimed_option),
    };
    return fields;
}

// An answer without a claimed option is let through here, and
// DailyRewardDataManager::OnClaimRecieved has to check for it.
ClaimResponse ClaimResponse::Read(const std::string& json) {
    ClaimResponse claim;
    Tivra3PrimeAPI::ReadRecord(claim, ParseObject(json, "the claim response"));
    if (claim.claimed_option) {
        CheckTournament(*claim.claimed_option, "the claimed option");
    }
    return claim;
}

const std::vector<RecordField<DailyDoorClaimRequest>>& DailyDoorClaimRequest::Fields() {
    static const std::vector<RecordField<DailyDoorClaimRequest>> fields = {
        Tivra3PrimeAPI::Field("day_id", &DailyDoorClaimRequest::day_id)};
    return fields;
}

const std::vector<RecordField<DailyDoorClaimRequest_WithRewardId>>& DailyDoorClaimRequest_WithRewardId::Fields() {
    using T = DailyDoorClaimRequest_WithRewardId;
    static const std::vector<RecordField<T>> fields = {
        Tivra3PrimeAPI::Field("day_id", &T::day_id),
        Tivra3PrimeAPI::Field("daily_door_reward_id", &T::daily_door_reward_id),
    };
    return fields;
}

std::string ClaimBody(const std::string& dayId, const std::string& rewardId) {
    if (rewardId.empty()) {
        // This record's table lists day_id alone, which keeps the reward id's key out of the body
        // altogether.
        return tivra::ToJson(Tivra3PrimeAPI::WriteRecord(DailyDoorClaimRequest{dayId}));
    }
    return tivra::ToJson(Tivra3PrimeAPI::WriteRecord(DailyDoorClaimRequest_WithRewardId{dayId, rewardId}));
}

// Needs the streak from before the claim is counted, so callers must build the event before
// raising current_streak.
Value ClaimAnalytics(const RewardOption& option, int32_t streakBeforeClaim) {
    Value event = Value::MakeObject();
    event["Reward Selection"] = "Daily Rewards";
    const TournamentData* t = option.tournament_value ? &*option.tournament_value : nullptr;
    switch (option.rewardType()) {
        case RewardOption::RewardType::FreeEntry:
            event["Reward Amount"] = tivra::FormatNumber(t ? t->entry_fee : 0.0, "0.00");
            event["Reward Name"] = "torvane_free_entry";
            break;
        case RewardOption::RewardType::DiscountedEntry:
            // Stored as a number, whereas the other two cases store a text with two decimals.
            event["Reward Amount"] = t ? t->discount_amount : 0.0;
            event["Reward Name"] = "torvane_discounted_entries";
            break;
        default:
            event["Reward Amount"] = tivra::FormatNumber(option.value, "0.00");
            event["Reward Name"] = "torvane_bonus";
            break;
    }
    // The streak before the claim is zero-based: 6 earlier claims make this "Day 7".
    event["Reward Title"] = tivra::Format("Day {0}", streakBeforeClaim + 1);
    return event;
}

}  // namespace Container
