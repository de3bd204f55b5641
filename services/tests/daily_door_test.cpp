/*
 * Tests the daily reward programme, first by calling DailyDoor directly with made-up times and
 * then through the HTTPS server of LocalServices. Time is passed in or supplied by a clock
 * function, so days go by without waiting. The helpers read the status to learn which day can be
 * claimed, build the claim from it and send it, so the tests follow the path a client would take.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>

#include "engine/core/value.h"
#include "engine/net/http.h"
#include "services/daily_door.h"
#include "services/local_services.h"

using tivra::Value;
using tivra_services::DailyDoor;

namespace {

// Times are in milliseconds. Starting at 10:00 UTC, an offset of 1 hour stays on the same day, 15
// hours gives 01:00 on 2 January, and 40 hours gives 02:00 on 3 January.
constexpr int64_t kHour = 3600000;
constexpr int64_t kStart = 1893456000000 + 10 * kHour;  // 2030-01-01 10:00 UTC

Value StatusAt(DailyDoor& door, int64_t now) {
    return tivra::ParseJson(door.Status(now).body);
}

// Claims whatever day the status offers, with the second option of that day. The streak serves as
// the index: with a streak of 0 the day is daily_rewards[0]. After today's claim the offered day
// id is "", and that is what gets sent.
DailyDoor::Answer ClaimToday(DailyDoor& door, int64_t now, bool withId = true) {
    Value status = StatusAt(door, now);
    Value request = Value::MakeObject();
    request["day_id"] = status["claimable_day_id"];
    int64_t day = status["current_streak"].AsInt();
    const Value& option = status["daily_rewards"][size_t(day)]["options"][size_t(1)];
    // The reward id is left out when the caller asks for that or when the option has no tournament
    // value.
    if (withId && option.Has("tournament_value")) {
        request["daily_door_reward_id"] = option["tournament_value"]["daily_door_reward_id"];
    }
    return door.Claim(tivra::ToJson(request), now);
}

// Sends a GET without a body and a POST with one. The callback sets done while the loop drives
// tivra::Http; after 2000 rounds without an answer the untouched response is returned, and the
// caller's status check fails.
tivra::HttpResponse Fetch(const std::string& url, const std::string& token, const std::string& body = "") {
    tivra::HttpRequest request;
    request.method = body.empty() ? "GET" : "POST";
    request.url = url;
    request.body = body;
    request.headers.emplace_back("Authorization", "Token " + token);
    auto response = std::make_shared<tivra::HttpResponse>();
    bool done = false;
    tivra::Http::Send(request, [&](const tivra::HttpResponse& r) {
        *response = r;
        done = true;
    });
    for (int i = 0; i < 2000 && !done; ++i) {
        tivra::Http::Wait(5);
        tivra::Http::Step();
    }
    return *response;
}

}  // namespace

TEST(DailyDoor, OneClaimADayAndAllThreeKindsOfReward) {
    DailyDoor door;
    Value first = StatusAt(door, kStart);
    ASSERT_EQ(first["daily_rewards"].Size(), 28u);
    EXPECT_EQ(first["current_streak"].AsInt(), 0);
    EXPECT_EQ(first["claimable_day_id"].AsString(), "day-1");
    bool cash = false, free = false, discounted = false;
    for (const Value& day : first["daily_rewards"].AsArray()) {
        EXPECT_EQ(day["options"].Size(), 3u);
        for (const Value& option : day["options"].AsArray()) {
            // An option without a discount gives -1, which counts as neither free nor discounted.
            double percent = option["tournament_value"]["discount_percent"].DoubleOr(-1);
            cash |= option["type"].AsString() != "FREE_GAME_ENTRY";
            free |= percent == 100;
            discounted |= percent > 0 && percent < 100;
        }
    }
    EXPECT_TRUE(cash && free && discounted);

    DailyDoor::Answer claimed = ClaimToday(door, kStart);
    ASSERT_EQ(claimed.status, 200) << claimed.body;
    Value claim = tivra::ParseJson(claimed.body);
    // The next reward opens at midnight UTC, 14 hours after this claim, not a full 24 hours later.
    EXPECT_EQ(claim["next_reward_at"].AsString(), "2030-01-02T00:00:00.0000000Z");
    EXPECT_TRUE(claim["claimed_option"].IsObject());

    // The same day again is refused; the next day it opens, and the won option is the one shown as claimed.
    EXPECT_EQ(ClaimToday(door, kStart + kHour).status, 409);
    Value later = StatusAt(door, kStart + kHour);
    EXPECT_EQ(later["claimable_day_id"].AsString(), "");
    EXPECT_EQ(later["daily_rewards"][size_t(0)]["claimed_option"], claim["claimed_option"]);
    EXPECT_EQ(StatusAt(door, kStart + 15 * kHour)["claimable_day_id"].AsString(), "day-2");

    // A wrong day, an unknown reward or a body that is no JSON change nothing.
    int64_t tomorrow = kStart + 15 * kHour;
    // Day 2 is open at this time, so the three refusals are due to the claims themselves. The
    // streak of 1 afterwards shows that none of them counted.
    EXPECT_EQ(door.Claim(R"({"day_id":"day-5"})", tomorrow).status, 400);
    EXPECT_EQ(door.Claim(R"({"day_id":"day-2","daily_door_reward_id":"reward-9-9"})", tomorrow).status, 400);
    EXPECT_EQ(door.Claim("{", tomorrow).status, 400);
    EXPECT_EQ(StatusAt(door, tomorrow)["current_streak"].AsInt(), 1);

    // A whole day missed loses the streak.
    EXPECT_EQ(StatusAt(door, kStart + 40 * kHour)["current_streak"].AsInt(), 0);
}

// The inner block destroys the first DailyDoor before the second one reads the file, so what the
// second one knows comes from disk.
TEST(DailyDoor, ClaimsOutliveTheServerInTheDataFolder) {
    auto folder = std::filesystem::temp_directory_path() / ("daily-door-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    int64_t now = kStart;
    {
        DailyDoor door;
        door.UseFile(folder / "claims.json");
        // Claims 28 days in a row, 24 hours apart, with a reward id on every other day to show
        // that a claim without one is accepted too.
        for (int day = 0; day < 28; ++day, now += 24 * kHour) {
            ASSERT_EQ(ClaimToday(door, now, day % 2 == 0).status, 200) << "day " << day + 1;
        }
    }
    DailyDoor again;
    again.UseFile(folder / "claims.json");
    // A finished programme is not lost by missing days: 100 days later the streak is still 28 and
    // there is nothing to claim.
    Value status = StatusAt(again, now + 100 * 24 * kHour);
    EXPECT_EQ(status["current_streak"].AsInt(), 28);
    EXPECT_EQ(status["claimable_day_id"].AsString(), "");
    std::filesystem::remove_all(folder);
}

TEST(DailyDoor, AnswersOnlyThePlayersTokenOverHttps) {
    tivra_services::LocalServices services;
    // Atomic because the clock runs on the server's thread while the test owns the value.
    std::atomic<int64_t> now = kStart;
    services.SetClock([&now] { return now.load(); });
    services.Start();
    std::string url = services.BaseUrl() + "/api/public/daily-door/";
    EXPECT_EQ(Fetch(url + "status", "guess").status, 401);
    EXPECT_EQ(Fetch(url + "rewards", "", R"({"day_id":"day-1"})").status, 401);
    tivra::HttpResponse status = Fetch(url + "status", services.PlayerToken());
    ASSERT_EQ(status.status, 200) << status.error;
    // Day 1 is still open, so the claim refused with 401 above was not booked.
    EXPECT_EQ(tivra::ParseJson(status.body)["claimable_day_id"].AsString(), "day-1");
    EXPECT_EQ(Fetch(url + "rewards", services.PlayerToken(), R"({"day_id":"day-1"})").status, 200);
    EXPECT_EQ(tivra::ParseJson(Fetch(url + "status", services.PlayerToken()).body)["current_streak"].AsInt(), 1);
}
