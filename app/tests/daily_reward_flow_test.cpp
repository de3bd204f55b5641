// The daily reward screen end to end: the runtime asks the local backend over HTTPS, a player taps through it,
// and the host sees the analytics and the hand-back.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "engine/core/clock.h"
#include "engine/core/preferences.h"
#include "engine/gfx/texture.h"
#include "engine/gfx/vector_animation.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "sdk/container/daily_reward_ui.h"
#include "sdk/testing/player.h"
#include "services/local_services.h"

using tivra::Value;
using Tivra3PrimeAPI::Testing::Player;

namespace {

class DailyRewardFlow : public ::testing::Test {
protected:
    void SetUp() override {
        services.SetClock([this] { return backendNow.load(); });
        services.Start();
    }

    std::string Action(const std::string& token = "") const {
        Value action = Value::MakeObject();
        action["Type"] = "daily";
        action["ApplicationVersionId"] = "7";
        action["DeviceNativeId"] = "device";
        action["AuthToken"] = token.empty() ? services.PlayerToken() : token;
        action["ApiHostname"] = services.HostName();
        return tivra::ToJson(action);
    }
    // Steps until something with that label or text is on screen and, for a control, takes touches.
    bool WaitFor(Player& player, const std::string& label, double seconds, bool control = true) {
        for (int frame = 0; frame < int(seconds * 60); frame += 6) {
            Value node = player.Find(label);
            if (!node.IsNull() && (!control || node.Has("control"))) {
                return true;
            }
            player.Step(6);
        }
        ADD_FAILURE() << label << " did not come within " << seconds << " s\n" << tivra::ToJson(player.Nodes());
        for (const auto& [level, text] : player.Logs()) {
            ADD_FAILURE() << level << ": " << text;
        }
        return false;
    }
    // With DAILY_REWARD_SHOTS=folder set, each state is drawn to a PNG there, to be looked at.
    static void Shot(Player& player, const std::string& name) {
        const char* folder = std::getenv("DAILY_REWARD_SHOTS");
        if (!folder) {
            return;
        }
        std::string error;
        EXPECT_TRUE(player.Session().Screenshot(std::string(folder) + "/" + name + ".png", error)) << error;
    }
    void Open(Player& player, bool introSeen = true) {
        player.Boot();
        if (introSeen) {
            tivra::Preferences::Get().SetString("IsFirstTimeShowingDailyRewards", "false");
        }
        player.ClearCalls();
        player.Session().Proxy("appAction", Action());
    }

    std::atomic<int64_t> backendNow{tivra::Clock::kVirtualEpoch};
    tivra_services::LocalServices services;
};

std::string StatusWith(const std::function<void(Value&)>& change) {
    Value status = Value::MakeObject();
    status["current_streak"] = 1;
    status["claimable_day_id"] = "day-2";
    Value days = Value::MakeArray();
    for (int i = 0; i < 14; ++i) {
        Value cash = Value::MakeObject();
        cash["type"] = "TORVANE_BONUS";
        cash["value"] = 0.5;
        Value day = Value::MakeObject();
        day["title"] = "DAY";
        day["claimed"] = i == 0;
        day["claimed_option"] = i == 0 ? cash : Value();
        day["options"] = Value::MakeArray();
        for (int k = 0; k < 3; ++k) {
            day["options"].Push(cash);
        }
        days.Push(day);
    }
    status["daily_rewards"] = days;
    change(status);
    return tivra::ToJson(status);
}

// The screen as the runtime holds it, wherever its scene lies.
Container::DailyReward_UI* Screen() {
    auto& scenes = tivra::Engine::Get().Scenes();
    std::vector<tivra::Scene*> all = scenes.Loaded();
    all.push_back(&scenes.KeptScene());
    for (tivra::Scene* scene : all) {
        if (auto found = scene->FindComponents<Container::DailyReward_UI>(); !found.empty()) {
            return found.front();
        }
    }
    return nullptr;
}

// The body of a day card, by its place in the week.
tivra::BoxLook CardLook(int place) {
    Container::DailyReward_UI* ui = Screen();
    tivra::RoundedBox* body = ui ? ui->days[size_t(place)].body.TryGet() : nullptr;
    return body ? body->look : tivra::BoxLook{};
}

}  // namespace

TEST_F(DailyRewardFlow, APlayerClaimsALockerByTouchesOverHttps) {
    Player player;
    player.Boot();
    player.ClearCalls();
    player.Session().Proxy("appAction", Action());
    // The first visit shows the introduction; its play button goes on to the lockers.
    ASSERT_TRUE(WaitFor(player, "PLAY", 10));
    Shot(player, "1_intro");
    EXPECT_EQ(player.Find("DAILY LOCKERS").IsNull(), false);
    player.Tap("PLAY");
    ASSERT_TRUE(WaitFor(player, "Locker 2", 10));
    EXPECT_FALSE(player.Find("CHOOSE A LOCKER").IsNull());
    Shot(player, "2_lockers");
    player.Tap("Locker 2");
    player.Step(40);
    Shot(player, "3_shaking");

    // The claim goes out at once; the locker opens no sooner than three seconds after the tap.
    ASSERT_NE(player.Until("analyticsQueueEvent", 10), nullptr);
    auto claims = services.Received("/api/public/daily-door/rewards");
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].body, R"({"day_id":"day-1"})");
    EXPECT_EQ(claims[0].Header("Authorization"), "Token " + services.PlayerToken());
    auto analytics = player.Called("analyticsQueueEvent");
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0]->args[0].AsString(), "Reward Claimed");
    Value event = tivra::ParseJson(analytics[0]->args[1].AsString());
    EXPECT_EQ(event["Reward Selection"].AsString(), "Daily Rewards");
    EXPECT_EQ(event["Reward Name"].AsString(), "torvane_bonus");
    EXPECT_EQ(event["Reward Title"].AsString(), "Day 1");
    // The backend's pick for day 1 is its third option, a quarter.
    EXPECT_EQ(event["Reward Amount"].AsString(), "0.25");
    ASSERT_EQ(player.Called("brazeEvent").size(), 1u);
    EXPECT_EQ(player.Called("brazeEvent")[0]->args[0].AsString(), "Daily Locker Claimed");
    EXPECT_EQ(player.Called("brazeEvent")[0]->args[1], analytics[0]->args[1]);

    player.Step(200);
    Shot(player, "4_opened");

    ASSERT_TRUE(WaitFor(player, "Continue", 12));
    EXPECT_TRUE(WaitFor(player, "TAP TO CONTINUE", 1, false));
    Shot(player, "5_revealed");
    player.Tap("Continue");
    player.Step(90);
    // Back on the calendar: the claimed day shows its reward, the streak and the countdown to tomorrow.
    EXPECT_FALSE(player.Find("1-day Streak").IsNull());
    EXPECT_FALSE(player.Find("$0.25").IsNull());
    EXPECT_FALSE(player.Find("CLAIM AGAIN: 24H 0M").IsNull());
    EXPECT_TRUE(player.Called("hideEngine").empty());
    Shot(player, "6_calendar");

    player.ClearCalls();
    ASSERT_TRUE(WaitFor(player, "Close", 2));
    player.Tap("Close");
    player.Step(2);
    ASSERT_EQ(player.Called("analyticsQueueEvent").size(), 1u);
    EXPECT_EQ(player.Called("analyticsQueueEvent")[0]->args[0].AsString(), "Daily Reward Closed");
    auto hidden = player.Called("hideEngine");
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_EQ(hidden[0]->args[0].AsString(), R"({"navigationType":"rewards","skippedDailyRewardClaim":false})");
    EXPECT_EQ(hidden[0]->args[1].AsString(), "");

    // The next visit the same day shows the calendar at once, and nothing to claim.
    player.ClearCalls();
    player.Session().Proxy("appAction", Action());
    ASSERT_TRUE(WaitFor(player, "COME BACK EVERY DAY\nTO PLAY FOR FREE!", 10, false));
    EXPECT_TRUE(player.Find("Locker 1").IsNull());
}

TEST_F(DailyRewardFlow, BadAnswersEndTheVisitWithAnErrorToTheHost) {
    struct Case {
        const char* name;
        std::string body;
        const char* error;
    } cases[] = {
        {"fewer than 7 days", StatusWith([](Value& s) { s["daily_rewards"].AsArray().resize(6); }), "6 days"},
        {"a streak past the end", StatusWith([](Value& s) { s["current_streak"] = 20; }), "outside"},
        {"a day with no options",
         StatusWith([](Value& s) { s["daily_rewards"][size_t(3)]["options"] = Value::MakeArray(); }), "no options"},
        {"an entry reward without its tournament",
         StatusWith([](Value& s) { s["daily_rewards"][size_t(1)]["options"][size_t(0)]["type"] = "FREE_GAME_ENTRY"; }),
         "without its tournament"},
        {"a body that is not JSON", "<html>Bad gateway</html>", "no JSON"},
    };
    for (const Case& c : cases) {
        Player player;
        services.FailNext(200, 1, c.body);
        Open(player);
        ASSERT_NE(player.Until("hideEngine", 10), nullptr) << c.name;
        const Value& args = player.Called("hideEngine")[0]->args;
        EXPECT_EQ(args[0].AsString(), "") << c.name;
        EXPECT_NE(args[1].AsString().find(c.error), std::string::npos) << c.name << ": " << args[1].AsString();
        EXPECT_TRUE(player.Find("Locker 1").IsNull()) << c.name;
    }

    // A claim answer that is no JSON ends the visit too.
    Player player;
    Open(player);
    ASSERT_TRUE(WaitFor(player, "Locker 1", 10));
    services.FailNext(200, 1, "not json");
    player.Tap("Locker 1");
    ASSERT_NE(player.Until("hideEngine", 10), nullptr);
    EXPECT_NE(player.Called("hideEngine")[0]->args[1].AsString().find("claim response"), std::string::npos);
    EXPECT_TRUE(player.Called("analyticsQueueEvent").empty());

    // A failed request hands back the transport's error and the body.
    Player refused;
    services.FailNext(503, 1, "down");
    Open(refused);
    ASSERT_NE(refused.Until("hideEngine", 10), nullptr);
    EXPECT_EQ(refused.Called("hideEngine")[0]->args[1].AsString(), "HTTP/1.1 503|down");
}

TEST_F(DailyRewardFlow, OddButShowableAnswersAreShown) {
    // Ten weeks over four week pictures, and a claimed entry of a game without an icon.
    std::string status = StatusWith([](Value& s) {
        Value& days = s["daily_rewards"];
        while (days.Size() < 70) {
            days.Push(days[size_t(1)]);
        }
        Value tournament = Value::MakeObject();
        tournament["game_name"] = "unknowngametivra3prime";
        tournament["game_display_name"] = "Mystery";
        tournament["discount_percent"] = 100.0;
        tournament["prizes"] = 40.0;
        Value entry = Value::MakeObject();
        entry["type"] = "FREE_GAME_ENTRY";
        entry["tournament_value"] = tournament;
        days[size_t(0)]["claimed_option"] = entry;
        s["claimable_day_id"] = "";
    });
    Player player;
    services.FailNext(200, 1, status);
    Open(player);
    player.Step(60);
    Shot(player, "7_ten_weeks");
    ASSERT_TRUE(WaitFor(player, "Week 10", 10));
    EXPECT_TRUE(player.Called("hideEngine").empty());
    EXPECT_TRUE(player.Logged("MISSING ASSET!! SHOWING RANDOM FOR NOW"));
    EXPECT_FALSE(player.Find("$40.00 in Prizes").IsNull());
}

TEST_F(DailyRewardFlow, OnlyARealLongPauseReloadsTheScreen) {
    Player player;
    Open(player);
    ASSERT_TRUE(WaitFor(player, "Locker 1", 10));
    auto statusRequests = [&] { return services.Received("/api/public/daily-door/status").size(); };
    size_t before = statusRequests();

    // Focus that comes with no pause before it leaves a claim in flight alone.
    services.StallNext(1.0);
    player.Tap("Locker 1");
    player.Step(2);
    tivra::Engine::Get().SetFocus(true);
    ASSERT_NE(player.Until("analyticsQueueEvent", 10), nullptr);
    EXPECT_EQ(statusRequests(), before);
    EXPECT_TRUE(player.Called("hideEngine").empty());

    // Four minutes away keep the screen; six reload it.
    player.Session().Background(240);
    player.Step(30);
    EXPECT_EQ(statusRequests(), before);
    player.Session().Background(360);
    for (int i = 0; i < 100 && statusRequests() == before; ++i) {
        player.Step(6);
    }
    EXPECT_EQ(statusRequests(), before + 1);
}

TEST_F(DailyRewardFlow, AWonFreeEntryLeadsToItsTournamentList) {
    const char* games[] = {"pooltivra3prime", "golftivra3prime", "spidertivra3prime"};
    auto entry = [](const std::string& game, int slot) {
        Value t = Value::MakeObject();
        t["id"] = "tournament-" + std::to_string(slot);
        t["daily_door_reward_id"] = "reward-" + std::to_string(slot);
        t["game_name"] = game;
        t["game_display_name"] = "Game " + std::to_string(slot);
        t["prizes"] = 50.0;
        t["entry_fee"] = 5.0;
        t["discount_percent"] = 100.0;
        t["discount_amount"] = 5.0;
        t["ticket_expires_at"] = "2030-01-03T00:00:00Z";
        Value o = Value::MakeObject();
        o["type"] = "FREE_GAME_ENTRY";
        o["tournament_value"] = t;
        return o;
    };
    std::string status = StatusWith([&](Value& s) {
        Value options = Value::MakeArray();
        for (int slot = 0; slot < 3; ++slot) {
            options.Push(entry(games[slot], slot));
        }
        s["daily_rewards"][size_t(1)]["options"] = options;
    });
    Player player;
    services.FailNext(200, 1, status);
    Open(player);
    ASSERT_TRUE(WaitFor(player, "Locker 3", 10));
    player.Step(30);
    Shot(player, "8_game_lockers");

    Value claim = Value::MakeObject();
    claim["id"] = "claim-2";
    claim["next_reward_at"] = "2030-01-02T00:00:00Z";
    claim["streak_expires_at"] = "2030-01-03T00:00:00Z";
    claim["claimed_option"] = entry(games[2], 2);
    services.FailNext(200, 1, tivra::ToJson(claim));
    player.Tap("Locker 3");
    ASSERT_NE(player.Until("brazeEvent", 10), nullptr);
    // (A planned answer is given before the body is read, so the body itself is checked where the backend
    // answers for real.)
    ASSERT_EQ(services.Received("/api/public/daily-door/rewards").size(), 1u);
    Value event = tivra::ParseJson(player.Called("analyticsQueueEvent")[0]->args[1].AsString());
    EXPECT_EQ(event["Reward Name"].AsString(), "torvane_free_entry");
    EXPECT_EQ(event["Reward Amount"].AsString(), "5.00");
    EXPECT_EQ(event["Reward Title"].AsString(), "Day 2");

    // Leaving is allowed a little before the texts have faded in.
    ASSERT_TRUE(WaitFor(player, "Continue", 12));
    EXPECT_TRUE(WaitFor(player, "FREE ENTRY EXPIRES IN 2 DAYS\nLOCATION RESTRICTIONS MAY APPLY.", 1, false));
    Shot(player, "9_won_entry");
    player.Tap("Continue");
    player.Step(90);
    EXPECT_FALSE(player.Find("$50.00 in Prizes").IsNull());
    // The claimed days' shields at their size and their rewards' texts in their own colours (the cash of day 1,
    // the entry of day 2); the days still to come hold a larger secret shield.
    ASSERT_NE(Screen(), nullptr);
    auto& days = Screen()->days;
    auto scale = [&](int place) { return days[size_t(place)].shield->Owner().LocalScale().x; };
    EXPECT_FLOAT_EQ(scale(0), 1);
    EXPECT_FLOAT_EQ(scale(1), 1);
    EXPECT_GT(scale(2), 1.1f);
    EXPECT_EQ(days[1].description->color, tivra::Color::White());
    EXPECT_NE(days[0].description->color, days[1].description->color);
    Shot(player, "9_won_entry_calendar");
    player.ClearCalls();
    player.Tap("Close");
    player.Step(2);
    ASSERT_EQ(player.Called("hideEngine").size(), 1u);
    Value nav = tivra::ParseJson(player.Called("hideEngine")[0]->args[0].AsString());
    EXPECT_EQ(nav["navigationType"].AsString(), "game");
    EXPECT_EQ(nav["gameName"].AsString(), "spidertivra3prime");
    EXPECT_EQ(nav["tournamentID"].AsString(), "tournament-2");
}

TEST_F(DailyRewardFlow, TheSeventhDayKeepsItsPrizeSecretUntilClaimed) {
    auto status = [](bool claimed) {
        return StatusWith([claimed](Value& s) {
            Value tournament = Value::MakeObject();
            tournament["game_name"] = "spidertivra3prime";
            tournament["game_display_name"] = "Spider Rush";
            tournament["discount_percent"] = 100.0;
            tournament["prizes"] = 75.0;
            Value entry = Value::MakeObject();
            entry["type"] = "FREE_GAME_ENTRY";
            entry["tournament_value"] = tournament;
            Value& day7 = s["daily_rewards"][size_t(6)];
            day7["options"] = Value::MakeArray();
            day7["options"].Push(entry);
            if (claimed) {
                for (size_t d = 0; d < 7; ++d) {
                    Value& day = s["daily_rewards"][d];
                    day["claimed"] = true;
                    day["claimed_option"] = day["options"][size_t(0)];
                }
                s["current_streak"] = 7;
            }
            s["claimable_day_id"] = "";
        });
    };
    {
        Player player;
        services.FailNext(200, 1, status(false));
        Open(player);
        ASSERT_TRUE(WaitFor(player, "Build a 7-DAY STREAK\nto reveal a bigger prize!", 10, false));
        Shot(player, "9_day7_secret");
        EXPECT_TRUE(player.Find("RANDOM GAME").IsNull());
        EXPECT_TRUE(player.Find("SPIDER RUSH").IsNull());
        EXPECT_TRUE(player.Find("$75.00 in Prizes").IsNull());
        EXPECT_TRUE(player.Find("???").IsNull());
        ASSERT_NE(Screen(), nullptr);
        EXPECT_EQ(CardLook(6), Screen()->assetsConfig.Day7UnclaimedBG);
        EXPECT_NE(CardLook(6).top, CardLook(5).top);  // its own background, not the other days'
    }
    Player player;
    services.FailNext(200, 1, status(true));
    Open(player);
    // The calendar opens on the running week, the second; the first holds the claimed seventh day.
    ASSERT_TRUE(WaitFor(player, "Week 1", 10));
    player.Step(90);  // the calendar slides in
    ASSERT_TRUE(player.Tap("Week 1"));
    ASSERT_TRUE(WaitFor(player, "SPIDER RUSH", 2, false));
    Shot(player, "10_day7_claimed");
    EXPECT_TRUE(player.Find("RANDOM GAME").IsNull());
    EXPECT_TRUE(player.Find("Build a 7-DAY STREAK\nto reveal a bigger prize!").IsNull());
    EXPECT_EQ(CardLook(6), Screen()->assetsConfig.Day7ClaimedBG);
    EXPECT_NE(CardLook(6), Screen()->assetsConfig.Day7UnclaimedBG);
    EXPECT_NE(CardLook(6).top, CardLook(5).top);
}

// The last day claimed: back on the calendar the countdown, written after the streak's texts, congratulates and
// counts down to the next reward the backend named; the next visit opens on "ALL REWARDS CLAIMED!", the streak's
// texts then being written last.
TEST_F(DailyRewardFlow, TheLastDayClaimedCongratulatesAndTheNextVisitSaysAllIsClaimed) {
    auto status = [](int claimed) {
        return StatusWith([claimed](Value& s) {
            for (int d = 0; d < claimed; ++d) {
                Value& day = s["daily_rewards"][size_t(d)];
                day["claimed"] = true;
                day["claimed_option"] = day["options"][size_t(0)];
            }
            s["current_streak"] = claimed;
            s["claimable_day_id"] = claimed < 14 ? "day-14" : "";
            s["next_reward_at"] = "2030-01-02T00:00:00Z";
        });
    };
    Player player;
    services.FailNext(200, 1, status(13));
    Open(player);
    ASSERT_TRUE(WaitFor(player, "Locker 1", 10));
    player.Step(30);
    Value claim = Value::MakeObject();
    claim["id"] = "claim-14";
    claim["next_reward_at"] = "2030-01-02T00:00:00Z";
    claim["streak_expires_at"] = "2030-01-03T00:00:00Z";
    claim["claimed_option"] = tivra::ParseJson(status(13))["daily_rewards"][size_t(13)]["options"][size_t(0)];
    services.FailNext(200, 1, tivra::ToJson(claim));
    player.Tap("Locker 1");
    ASSERT_TRUE(WaitFor(player, "Continue", 12));
    player.Tap("Continue");
    player.Step(90);
    Shot(player, "11_last_day_claimed");
    EXPECT_FALSE(player.Find("CONGRATS! YOU'VE CLAIMED ALL\nOF THE DAILY REWARDS").IsNull());
    EXPECT_FALSE(player.Find("CLAIM AGAIN: 24H 0M").IsNull());
    EXPECT_TRUE(player.Find("ALL REWARDS CLAIMED!").IsNull());
    EXPECT_TRUE(player.Find("14-day Streak").IsNull());

    player.ClearCalls();
    ASSERT_TRUE(WaitFor(player, "Close", 2));
    player.Tap("Close");
    player.Step(2);
    services.FailNext(200, 1, status(14));
    player.Session().Proxy("appAction", Action());
    ASSERT_TRUE(WaitFor(player, "ALL REWARDS CLAIMED!", 10, false));
    EXPECT_FALSE(player.Find("CONGRATS! YOU'VE CLAIMED ALL\nOF THE DAILY REWARDS").IsNull());
    EXPECT_TRUE(player.Find("CLAIM AGAIN: 24H 0M").IsNull());
}

// The screen's two vector animations: the dots run while the status is on its way and stop with the overlay; the
// day claimed ticks itself once the lockers are gone, and its still tick comes back when the animation ends.
// An entry that never visits the screen never reads its pictures; a visit reads them on the host's call, and the
// screen shows a frame later, with every picture on hand.
TEST_F(DailyRewardFlow, ItsPicturesAreReadOnlyForAVisitAndBeforeTheScreenShows) {
    Player player;
    player.Boot();
    tivra::Preferences::Get().SetString("IsFirstTimeShowingDailyRewards", "false");
    player.Step(10);
    Container::DailyReward_UI* ui = Screen();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->background && ui->background->sprite && ui->assetsConfig.CashIcon);
    EXPECT_FALSE(ui->PicturesReady());
    EXPECT_FALSE(ui->background->sprite->texture->Prepared());
    EXPECT_FALSE(ui->assetsConfig.CashIcon->texture->Prepared());

    // The host's call is taken in the next frame, which reads the pictures and leaves the screen hidden.
    player.Session().Proxy("appAction", Action());
    player.Step(1);
    EXPECT_TRUE(ui->PicturesReady());
    EXPECT_TRUE(ui->background->sprite->texture->Prepared());
    EXPECT_FALSE(ui->root->ActiveInHierarchy());
    player.Step(1);
    EXPECT_TRUE(ui->root->ActiveInHierarchy());
    EXPECT_TRUE(ui->loading->ActiveInHierarchy());
    // The background covers the screen, as it did when it was read at start.
    EXPECT_TRUE(ui->background->sprite->opaque);
    ASSERT_TRUE(WaitFor(player, "Locker 1", 10));
}

TEST_F(DailyRewardFlow, TheLoadingDotsRunUntilTheStatusAndAClaimedDayTicksItself) {
    Player player;
    services.StallNext(1.0);
    Open(player);
    player.Step(20);
    Container::DailyReward_UI* ui = Screen();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->vectorAnimManager);
    EXPECT_TRUE(ui->loading->ActiveInHierarchy());
    EXPECT_EQ(ui->vectorAnimManager->Count(), 1u);
    Shot(player, "11_loading");
    auto* dots = ui->loadingDots->GetComponent<tivra::Image>();
    ASSERT_NE(dots, nullptr);
    ASSERT_TRUE(dots->sprite);
    ASSERT_TRUE(WaitFor(player, "Locker 1", 10));
    EXPECT_FALSE(ui->loading->ActiveInHierarchy());
    EXPECT_EQ(ui->vectorAnimManager->Count(), 0u);

    player.Tap("Locker 1");
    ASSERT_TRUE(WaitFor(player, "Continue", 12));
    // Today's card has no tick until the lockers have gone, 0.8 s after the tap.
    ASSERT_NE(ui->currentDayUI, nullptr);
    tivra::Image* tick = ui->currentDayUI->check.TryGet();
    ASSERT_NE(tick, nullptr);
    EXPECT_FALSE(tick->Owner().ActiveInHierarchy());
    player.Tap("Continue");
    int frames = 0;
    for (; frames < 240 && !tick->Owner().ActiveInHierarchy(); ++frames) {
        player.Step(1);
    }
    ASSERT_TRUE(tick->Owner().ActiveInHierarchy());
    EXPECT_GE(frames, 40);
    // Never the still tick before the animation's first frame.
    EXPECT_TRUE(!tick->Enabled() || tick->sprite != ui->assetsConfig.checkMark);
    player.Step(1);
    EXPECT_TRUE(tick->Enabled());
    EXPECT_EQ(ui->vectorAnimManager->Count(), 1u);
    EXPECT_NE(tick->sprite, ui->assetsConfig.checkMark);
    player.Step(12);
    Shot(player, "12_ticking");
    player.Step(28);
    Shot(player, "13_ticked");
    player.Step(20);
    EXPECT_EQ(ui->vectorAnimManager->Count(), 0u);
    EXPECT_EQ(tick->sprite, ui->assetsConfig.checkMark);

    // The tick starts from nothing and ends as the still one: a white stroke over a green badge.
    auto tickAnimation =
        tivra::VectorAnimation::FromJson(ui->assetsConfig.checkMarkVectorAnim->animationJson, "", 88, 88);
    ASSERT_NE(tickAnimation, nullptr);
    auto pixel = [&](int x, int y) { return &tickAnimation->Pixels()[size_t((y * 88 + x) * 4)]; };
    tickAnimation->DrawFrame(0);
    EXPECT_EQ(pixel(44, 42)[3], 0);
    tickAnimation->DrawFrame(tickAnimation->TotalFrames() - 1);
    const uint8_t* stroke = pixel(38, 53);
    EXPECT_GT(stroke[0], 230);
    EXPECT_GT(stroke[2], 230);
    const uint8_t* badge = pixel(44, 66);
    EXPECT_LT(badge[0], 120);
    EXPECT_GT(badge[1], 140);
    EXPECT_GT(badge[3], 250);
}

// The lockers and the calendar at the shapes of phones and tablets: every text and control lies on the screen.
TEST_F(DailyRewardFlow, ItsScreensFitEveryShape) {
    struct Shape {
        int width, height;
        const char* name;
    };
    for (Shape shape : {Shape{540, 960, "9x16"}, Shape{540, 1260, "9x21"}, Shape{720, 960, "3x4"}}) {
        SCOPED_TRACE(shape.name);
        Tivra3PrimeAPI::HostSession::Options options;
        options.width = shape.width;
        options.height = shape.height;
        auto onScreen = [&](Player& player, const std::string& screen) {
            for (const Value& node : player.Nodes()) {
                const Value& r = node["rect"];
                std::string what = screen + ": " + node["path"].StringOr("");
                EXPECT_GE(r[size_t(0)].AsDouble(), -0.5) << what;
                EXPECT_GE(r[size_t(1)].AsDouble(), -0.5) << what;
                EXPECT_LE(r[size_t(0)].AsDouble() + r[size_t(2)].AsDouble(), shape.width + 0.5) << what;
                EXPECT_LE(r[size_t(1)].AsDouble() + r[size_t(3)].AsDouble(), shape.height + 0.5) << what;
            }
            Shot(player, std::string(shape.name) + "_" + screen);
        };
        {
            Player player(options);
            Open(player);
            ASSERT_TRUE(WaitFor(player, "Locker 3", 10));
            player.Step(120);
            onScreen(player, "lockers");
        }
        Player player(options);
        services.FailNext(200, 1, StatusWith([](Value& s) { s["claimable_day_id"] = ""; }));
        Open(player);
        ASSERT_TRUE(WaitFor(player, "Week 1", 10));
        player.Step(120);
        onScreen(player, "calendar");
        // The streak marker and the bar's end stand at the progress of a 1-day streak over two weeks, 8 of 100,
        // however wide this shape's track is.
        Container::DailyReward_UI* screen = Screen();
        ASSERT_NE(screen, nullptr);
        ASSERT_FLOAT_EQ(screen->progressValue, 8);
        auto* fill = screen->progressFill->GetComponent<tivra::RectTransform>();
        tivra::RectF track = screen->progressFill->Parent()->GetComponent<tivra::RectTransform>()->ScreenRect();
        tivra::RectF line = screen->currentStreakLine->GetComponent<tivra::RectTransform>()->ScreenRect();
        EXPECT_NEAR(line.x + line.width / 2, track.x + 0.08f * track.width, 1.0f);
        EXPECT_NEAR(fill->ScreenRect().width, 0.08f * track.width, 1.0f);
    }
}

TEST_F(DailyRewardFlow, EachPopupClosesByItsOwnCloseButton) {
    // The control labelled so that takes touches now, with the path of its object.
    auto control = [](Player& player, const std::string& label) {
        for (const Value& node : player.Nodes()) {
            if (node["label"].StringOr("") == label && node.Has("control")) {
                return node;
            }
        }
        return Value();
    };
    auto endsWith = [](const Value& node, const std::string& name) {
        return node["path"].StringOr("").ends_with("/" + name);
    };
    // A first visit on a day with nothing to claim: the introduction's close button, not its play button, goes on
    // to the calendar, and the introduction is seen for good.
    Player player;
    services.FailNext(200, 1, StatusWith([](Value& s) { s["claimable_day_id"] = ""; }));
    Open(player, false);
    ASSERT_TRUE(WaitFor(player, "PLAY", 10));
    Value introClose = control(player, "Close");
    ASSERT_FALSE(introClose.IsNull());
    EXPECT_TRUE(endsWith(introClose, "IntroPopup/IntroCloseButton")) << introClose["path"].StringOr("");
    player.Tap(Player::Centre(introClose));
    ASSERT_TRUE(WaitFor(player, "Week 1", 5));
    EXPECT_TRUE(player.Find("PLAY").IsNull());
    EXPECT_EQ(tivra::Preferences::Get().GetString("IsFirstTimeShowingDailyRewards", ""), "false");
    EXPECT_TRUE(player.Called("hideEngine").empty());

    // The information popup opens over the calendar and its own close button shuts it, leaving the screen up.
    ASSERT_TRUE(WaitFor(player, "How it works", 2));
    EXPECT_TRUE(endsWith(control(player, "How it works"), "GeneralInfoButton"));
    player.Tap("How it works");
    // While the panel grows into place, its backdrop already dims the whole screen.
    tivra::Scene* app = tivra::Engine::Get().Scenes().Find("ZW_App");
    ASSERT_NE(app, nullptr);
    tivra::SceneObject* backdrop = app->Find("DailyRewards/Root/GeneralInfoContainer");
    tivra::SceneObject* panel = app->Find("DailyRewards/Root/GeneralInfoContainer/GIPopup");
    ASSERT_TRUE(backdrop && panel);
    EXPECT_TRUE(backdrop->ActiveInHierarchy());
    EXPECT_EQ(backdrop->LossyScale().x, 1.0f);
    EXPECT_LT(panel->LossyScale().x, 1.0f);
    ASSERT_TRUE(WaitFor(player, "HOW IT WORKS", 2, false));
    player.Step(20);
    EXPECT_EQ(panel->LossyScale().x, 1.0f);
    Value infoClose = control(player, "Close");
    ASSERT_FALSE(infoClose.IsNull());
    EXPECT_TRUE(endsWith(infoClose, "GIPopup/GICloseButton")) << infoClose["path"].StringOr("");
    player.Tap(Player::Centre(infoClose));
    // It fades and shrinks as it opened, taking no touch, and is gone 0.4 s after the close.
    ASSERT_TRUE(backdrop->ActiveSelf());
    EXPECT_LT(backdrop->GetComponent<tivra::CanvasGroup>()->alpha, 1.0f);
    EXPECT_LT(panel->LossyScale().x, 1.0f);
    EXPECT_TRUE(control(player, "Close").IsNull());
    player.Step(24);
    EXPECT_FALSE(backdrop->ActiveSelf());
    EXPECT_TRUE(player.Find("HOW IT WORKS").IsNull());
    EXPECT_TRUE(player.Called("hideEngine").empty());
    // The calendar's own close button now hands the screen back.
    Value close = control(player, "Close");
    ASSERT_FALSE(close.IsNull());
    EXPECT_TRUE(endsWith(close, "CloseButton"));
    player.Tap(Player::Centre(close));
    player.Step(2);
    EXPECT_EQ(player.Called("hideEngine").size(), 1u);
}
