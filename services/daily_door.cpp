/*
 * Runs a 28-day reward programme in which the number of stored claims is the streak and also the
 * index of the next day to claim. Status and claim requests take the lock, load the stored claims
 * on first use and drop an expired streak before they answer. A successful claim is appended and
 * written back to the file. Times are UTC milliseconds passed in by the caller, so the code never
 * reads a clock itself.
 */
#include "services/daily_door.h"

#include <array>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/timezone.h"

namespace tivra_services {

using tivra::Value;

namespace {

constexpr int64_t kDayMs = 86400000;

struct Game {
    const char* name;
    const char* display;
    const char* mode;
};
constexpr std::array<Game, 8> kGames = {{
    {"klondiketivra3prime", "Klondike", "Timed"},
    {"spidertivra3prime", "Spider Solitaire", "Classic"},
    {"pooltivra3prime", "Pool", "8-Ball"},
    {"bubblestivra3prime", "Bubble Shooter", "Arcade"},
    {"blockstivra3prime", "Blocks", "Classic"},
    {"golftivra3prime", "Golf", "Nine Holes"},
    {"freecelltivra3prime", "FreeCell", "Classic"},
    {"basketballtivra3prime", "Basketball", "Shoot-out"},
}};

// Three digits of milliseconds and four fixed zeros make seven decimals. A time of 0 comes out as
// 1970-01-01T00:00:00.0000000Z.
std::string Iso(int64_t ms) {
    tivra::CalendarTime t = tivra::ToZone(ms, "UTC");
    return tivra::Format("{0:D4}-{1:D2}-{2:D2}T{3:D2}:{4:D2}:{5:D2}.{6:D3}0000Z", t.year, t.month, t.day, t.hour,
                         t.minute, t.second, t.millisecond);
}

// A time exactly on midnight gives the following midnight, not itself.
int64_t NextMidnight(int64_t ms) {
    return (ms / kDayMs + 1) * kDayMs;
}

Value Cash(double value) {
    Value o = Value::MakeObject();
    o["type"] = "TORVANE_BONUS";
    o["value"] = value;
    o["cash_value"] = value;
    return o;
}

// Day and slot count from 0, the ids from 1. Day 4, slot 1 takes game (4 * 3 + 1) % 8 = 5, Golf,
// with game id 6, reward id reward-5-2, a fee of 2 and a prize of 20. On the last day of a week
// the fee is the same for all slots and grows by 5 a week: day 13 costs 10.
Value Entry(int day, int slot, double percent) {
    const Game& game = kGames[size_t(day * 3 + slot) % kGames.size()];
    int week = day / 7;
    double fee = day % 7 == 6 ? 5.0 + 5.0 * week : 1.0 + slot;
    Value t = Value::MakeObject();
    t["id"] = tivra::Format("tournament-{0}-{1}", day + 1, slot + 1);
    t["daily_door_reward_id"] = tivra::Format("reward-{0}-{1}", day + 1, slot + 1);
    t["game_id"] = tivra::Format("{0}", (day * 3 + slot) % int(kGames.size()) + 1);
    t["game_name"] = game.name;
    t["game_display_name"] = game.display;
    t["game_mode_name"] = game.mode;
    t["prizes"] = fee * 10;
    t["entry_fee"] = fee;
    t["discount_percent"] = percent;
    t["discount_amount"] = fee * percent / 100;
    t["ticket_expires_at"] = "";
    t["reward_type"] = slot == 2 ? "TORVANE" : "CASH";
    t["starts_at"] = "";
    Value o = Value::MakeObject();
    o["type"] = "FREE_GAME_ENTRY";
    o["value"] = 0.0;
    o["cash_value"] = fee;
    o["tournament_value"] = t;
    return o;
}

}  // namespace

// Each branch must give exactly three options, because a claim without a reward id picks one by an
// index modulo 3. The values are built anew on each call, so dates that a claim writes into its
// option don't show in later listings.
Value DailyDoor::DayOptions(int day) {
    Value options = Value::MakeArray();
    int inWeek = day % 7;
    int week = day / 7;
    if (inWeek == 6 || inWeek == 4) {
        for (int slot = 0; slot < 3; ++slot) {
            options.Push(Entry(day, slot, 100));
        }
    } else if (inWeek == 2) {
        for (int slot = 0; slot < 3; ++slot) {
            options.Push(Entry(day, slot, 50));
        }
    } else {
        options.Push(Cash(0.5 + 0.25 * week));
        options.Push(Cash(0));
        options.Push(Cash(0.25));
    }
    return options;
}

// Nothing is read here; clearing the flag makes the next status or claim load the new file.
void DailyDoor::UseFile(std::filesystem::path path) {
    std::lock_guard lock(mutex);
    file = std::move(path);
    loaded = false;
    claims.clear();
}

void DailyDoor::Forget() {
    std::lock_guard lock(mutex);
    claims.clear();
    // Marking the claims as loaded keeps the next request from reading the old file again should
    // the save fail.
    loaded = true;
    Save();
}

// The caller must hold the mutex, as for the other private helpers; it isn't recursive, so they
// must not lock it themselves.
void DailyDoor::Load() {
    if (loaded) {
        return;
    }
    // Set before reading, so a missing or damaged file is tried once and not on each request.
    loaded = true;
    claims.clear();
    std::string text;
    if (file.empty() || !tivra::ReadWholeFile(file, text)) {
        return;
    }
    try {
        Value stored = tivra::ParseJson(text);
        for (const Value& c : stored["claims"].AsArray()) {
            if (claims.size() >= size_t(kDays) || !c["option"].IsObject()) {
                // Stops at the first bad entry instead of skipping it: a claim's position is its
                // day, and a gap would shift the later claims to wrong days.
                break;
            }
            claims.push_back({c["at"].AsInt(), c["option"]});
        }
    } catch (const std::exception& e) {
        // A damaged file starts the programme again rather than stopping the backend.
        tivra::Log::Warning(std::string("[DailyDoor] stored claims unreadable, starting afresh: ") + e.what());
        claims.clear();
    }
}

// A failed write is logged and not passed on; the claims stay in memory and the next save writes
// the whole list again.
void DailyDoor::Save() const {
    if (file.empty()) {
        return;
    }
    Value stored = Value::MakeObject();
    Value list = Value::MakeArray();
    for (const Claimed& c : claims) {
        Value entry = Value::MakeObject();
        entry["at"] = c.at;
        entry["option"] = c.option;
        list.Push(entry);
    }
    stored["claims"] = list;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    try {
        tivra::WriteFileAtomically(file, tivra::ToJson(stored));
    } catch (const std::exception& e) {
        tivra::Log::Warning(std::string("[DailyDoor] claims not stored: ") + e.what());
    }
}

// With no claims the answer is 0, so the first day can be claimed at once.
int64_t DailyDoor::NextRewardAt() const {
    return claims.empty() ? 0 : NextMidnight(claims.back().at);
}

// A claim on Monday at 15:00 opens the next day on Tuesday at 00:00 and lapses on Wednesday at
// 00:00.
int64_t DailyDoor::StreakExpiresAt() const {
    return claims.empty() ? 0 : NextMidnight(claims.back().at) + kDayMs;
}

void DailyDoor::Expire(int64_t now) {
    // A finished programme of 28 claims is kept, so it doesn't start over.
    if (!claims.empty() && claims.size() < size_t(kDays) && now >= StreakExpiresAt()) {
        claims.clear();
        Save();
    }
}

DailyDoor::Answer DailyDoor::Status(int64_t now) {
    std::lock_guard lock(mutex);
    Load();
    Expire(now);
    int streak = int(claims.size());
    bool claimable = streak < kDays && now >= NextRewardAt();
    Value status = Value::MakeObject();
    status["current_streak"] = streak;
    int64_t next = claimable ? now : NextRewardAt();
    status["next_reward_at"] = Iso(next);
    // When nothing can be claimed the field holds the time 0, the start of 1970. With no claims
    // yet it shows the coming midnight.
    status["streak_expires_at"] = Iso(claimable ? (claims.empty() ? NextMidnight(now) : StreakExpiresAt()) : 0);
    status["claimable_day_id"] = claimable ? tivra::Format("day-{0}", streak + 1) : "";
    Value days = Value::MakeArray();
    for (int i = 0; i < kDays; ++i) {
        Value day = Value::MakeObject();
        // Index 6 reads WEEK 1, while index 7 reads DAY 8.
        day["title"] = i % 7 == 6 ? tivra::Format("WEEK {0}", i / 7 + 1) : tivra::Format("DAY {0}", i + 1);
        day["claimed"] = i < streak;
        day["claimed_option"] = i < streak ? claims[size_t(i)].option : Value();
        day["options"] = DayOptions(i);
        days.Push(day);
    }
    status["daily_rewards"] = days;
    return {200, tivra::ToJson(status)};
}

DailyDoor::Answer DailyDoor::Claim(const std::string& body, int64_t now) {
    std::lock_guard lock(mutex);
    Load();
    Expire(now);
    // Every refusal returns before a claim is appended, so it costs the player nothing.
    auto refuse = [](int status, const std::string& code, const std::string& message) {
        Value error = Value::MakeObject();
        error["code"] = code;
        error["message"] = message;
        Value answer = Value::MakeObject();
        answer["general_error"] = error;
        return Answer{status, tivra::ToJson(answer)};
    };
    Value request;
    try {
        request = tivra::ParseJson(body);
    } catch (const std::exception&) {
        return refuse(400, "BAD_REQUEST", "the claim is no JSON");
    }
    int streak = int(claims.size());
    if (streak >= kDays || now < NextRewardAt()) {
        return refuse(409, "NOT_CLAIMABLE", "nothing can be claimed now");
    }
    // The day id must match what the status announced. A repeated request for a day already
    // claimed fails here or at the check above.
    if (!request.IsObject() || request["day_id"].StringOr("") != tivra::Format("day-{0}", streak + 1)) {
        return refuse(400, "WRONG_DAY", "that day can't be claimed");
    }
    Value options = DayOptions(streak);
    std::string rewardId = request["daily_door_reward_id"].StringOr("");
    Value won;
    if (!rewardId.empty()) {
        // Just today's options are searched, so a reward id from another day is refused.
        for (const Value& option : options.AsArray()) {
            if (option["tournament_value"]["daily_door_reward_id"].StringOr("") == rewardId) {
                won = option;
            }
        }
        if (won.IsNull()) {
            return refuse(400, "UNKNOWN_REWARD", "no such reward today");
        }
    } else {
        // The backend picks the cash reward; the same day always gives the same one.
        won = options[size_t((streak + 2) % 3)];
    }
    if (won.Has("tournament_value")) {
        won["tournament_value"]["ticket_expires_at"] = Iso(now + 3 * kDayMs);
        // The second entry of the fifth day opens tomorrow evening, so that the announcement shows.
        if (streak % 7 == 4 && rewardId.ends_with("-2")) {
            // This is 19:30 UTC on the next day, at most 43.5 hours away and so well before the
            // ticket's three days run out.
            won["tournament_value"]["starts_at"] = Iso(NextMidnight(now) + 19 * 3600000 + 30 * 60000);
        }
    }
    // Must come before the two times below, which are worked out from the last claim.
    claims.push_back({now, won});
    Save();
    Value answer = Value::MakeObject();
    answer["id"] = tivra::Format("claim-{0}", streak + 1);
    answer["next_reward_at"] = Iso(NextRewardAt());
    answer["streak_expires_at"] = Iso(StreakExpiresAt());
    answer["claimed_option"] = won;
    return {200, tivra::ToJson(answer)};
}

}  // namespace tivra_services
