#pragma once
// The daily reward records as the backend sends and takes them (status, days, reward options, their tournaments,
// the claim answer and the claim bodies), and the texts of a reward that the screen and the lockers show.
// Dates travel as ISO 8601 texts; every derived time is UTC milliseconds.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/api/record_fields.h"

namespace Container {

// An ISO 8601 date to UTC milliseconds: "2030-01-02T03:04:05.1234567Z", with an offset, or without one (read as
// the device's local time). False for anything else, the empty text included.
bool ParseIsoTime(const std::string& text, int64_t& utcMilliseconds);
// "2030-01-02T03:04:05.0000000Z"
std::string FormatIsoTime(int64_t utcMilliseconds);

struct TournamentData {
    std::string id;
    std::string daily_door_reward_id;
    std::string game_id;
    std::string game_name;
    std::string game_display_name;
    std::string game_mode_name;
    double prizes = 0;
    double entry_fee = 0;
    double discount_percent = 0;
    double discount_amount = 0;
    std::string ticket_expires_at;
    std::string reward_type;
    std::string starts_at;

    static const std::vector<Tivra3PrimeAPI::RecordField<TournamentData>>& Fields();
    bool IsBonusCash() const { return reward_type == "TORVANE"; }
    float discounted_fee() const;
    std::string GetWinUpToDescription() const;
};

struct RewardOption {
    enum class RewardType : int32_t { Unknown = -1, TorvaneBonusCash = 0, FreeEntry = 1, DiscountedEntry = 2 };
    static constexpr const char* FreeGameEntry = "FREE_GAME_ENTRY";

    std::string type;
    double value = 0;
    double cash_value = 0;
    std::optional<TournamentData> tournament_value;

    static const std::vector<Tivra3PrimeAPI::RecordField<RewardOption>>& Fields();
    RewardType rewardType() const;
    bool isTournamentReward() const;

    std::string GetUIDescription() const;
    std::string GetUIDescription_2() const;
    std::string GetLockerOpeningDescription(const std::string& colorHex = "#FFDC2E") const;
    std::string GetLockerTitle() const;
    // Two options with the same key are the same reward.
    std::string MakeKey() const;
};

struct DayRewardData {
    std::string title;
    bool claimed = false;
    std::optional<RewardOption> claimed_option;
    std::vector<RewardOption> options;

    static const std::vector<Tivra3PrimeAPI::RecordField<DayRewardData>>& Fields();
    std::string GetDescription() const;
    std::string GetLine2Description() const;
    RewardOption::RewardType GetRewardType() const;
    // The claimed option when claimed, else the first of the options; none without either.
    const RewardOption* ShownOption() const;
};

struct DailyRewardsData {
    int32_t current_streak = 0;
    std::string next_reward_at;
    std::string streak_expires_at;
    std::string claimable_day_id;
    std::vector<DayRewardData> daily_rewards;

    // Parsed by Read(); 0 when the text is absent or no date.
    int64_t nextRewardTime = 0;
    int64_t streakExpireTime = 0;

    static const std::vector<Tivra3PrimeAPI::RecordField<DailyRewardsData>>& Fields();
    // Reads a status body. Throws std::runtime_error for a body that is no JSON object, or whose days can't be
    // shown: fewer than seven, a streak outside them, a day without options, an entry reward without its
    // tournament. Such a status would index or divide past what it holds.
    static DailyRewardsData Read(const std::string& json);

    bool HasClaimableDay() const { return !claimable_day_id.empty(); }
    int32_t GetCurrentWeek() const { return current_streak / 7; }
    int32_t GetTotalWeeks() const { return int32_t(daily_rewards.size() / 7); }
    int32_t DayCount() const { return int32_t(daily_rewards.size()); }
    // Today's day; none once the whole programme is claimed.
    DayRewardData* GetCurrentDay();
    const DayRewardData* GetCurrentDay() const;
};

struct ClaimResponse {
    std::string id;
    std::string next_reward_at;
    std::string streak_expires_at;
    std::optional<RewardOption> claimed_option;

    static const std::vector<Tivra3PrimeAPI::RecordField<ClaimResponse>>& Fields();
    // Throws std::runtime_error for a body that is no JSON object or an entry reward without its tournament.
    static ClaimResponse Read(const std::string& json);
};

struct DailyDoorClaimRequest {
    std::string day_id;
    static const std::vector<Tivra3PrimeAPI::RecordField<DailyDoorClaimRequest>>& Fields();
};

struct DailyDoorClaimRequest_WithRewardId {
    std::string day_id;
    std::string daily_door_reward_id;
    static const std::vector<Tivra3PrimeAPI::RecordField<DailyDoorClaimRequest_WithRewardId>>& Fields();
};

// The claim body: {"day_id"} alone without a reward id, else {"day_id", "daily_door_reward_id"}.
std::string ClaimBody(const std::string& dayId, const std::string& rewardId);

// The analytics event of a claim ("Reward Claimed", "Daily Locker Claimed"), members in their fixed order.
tivra::Value ClaimAnalytics(const RewardOption& option, int32_t streakBeforeClaim);

}  // namespace Container
