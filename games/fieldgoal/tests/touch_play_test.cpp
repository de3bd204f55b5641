// Whole games by touches alone through the host's side of the protocol, each score checked against arithmetic done
// by hand from the kicks as they fell: a standard game from the title with makes, a miss, a streak and clean kicks;
// three kicks run out with their time bonus; the daily kick; the clock run out; the game ended from the pause.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "games/common/services/stored_settings.h"
#include "games/fieldgoal/tests/host_fixture.h"
#include "games/fieldgoal/world/powerup_cards.h"
#include "games/fieldgoal/world/powerup_mgr.h"

namespace Tivra3PrimeFieldGoalKicker {
namespace {

using namespace Testing;
using tivra::Value;

struct FieldGoalTouch : ::testing::Test {
    void SetUp() override { Register(); }
};

int SubScore(const Value& score, const std::string& name) {
    for (const Value& line : score["expandedResults"]["subScores"].AsArray()) {
        if (line["name"].AsString() == name) {
            return int(line["value"].AsInt());
        }
    }
    ADD_FAILURE() << "no sub-score " << name;
    return -1;
}

// The time bonus as the record pays it: the clock cut to tenths, ten points a second, in single precision.
int TimeBonusOf(float secondsLeft) {
    const float tenths = std::floor(std::max(secondsLeft, 0.0f) * 10.0f) / 10.0f;
    return int(std::floor(tenths * 10.0f));
}

TEST_F(FieldGoalTouch, AStandardGameFromTheTitleScoresAsWorkedByHand) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Value::MakeObject(), Record({{"Seed", 1234}, {"KC", 6}})));
    ASSERT_TRUE(PlayFromTitle(player));
    FGWorld* world = Find<FGWorld>();
    ASSERT_NE(world, nullptr);
    // The launch turned the frame-rate warning off for the launches after it.
    EXPECT_EQ(Tivra3PrimeCommon::StoredSettings::GetInt("FrameRateWarningEnabled", 1), 0);
    const GameState& s = world->gameState;
    Kicker kicker{player, *world};
    // A kick made from each spot, each clean through the middle of the posts; one weak kick falls short.
    struct Kick {
        float pull;
        double spot;
        bool made;
    };
    const Kick kicks[] = {{1, 20, true}, {1, 25, true}, {0.1f, 30, false}, {1, 25, true}, {1, 30, true}, {1, 35, true}};
    float timeBeforeLast = 0;
    for (const Kick& k : kicks) {
        ASSERT_TRUE(kicker.AwaitReady());
        EXPECT_EQ(s.CurrentShotYards, k.spot);
        const int made = s.KicksMade;
        timeBeforeLast = s.TimeRemaining();
        ASSERT_TRUE(kicker.Kick(k.pull));
        kicker.AwaitResult();
        EXPECT_EQ(s.KicksMade - made, k.made ? 1 : 0) << "from " << k.spot;
    }
    EXPECT_GT(timeBeforeLast, 0);
    ASSERT_NE(player.Until("scoreUpdate", 20), nullptr);
    const Value score = player.Score();
    // Distance: 300 + 350, the miss, 350 + 400 + 450; streaks: 100 for the second in a row, then 100 + 100 after
    // the miss broke it; every make clean (50) and through the dead centre (50).
    EXPECT_EQ(SubScore(score, "Kick Points"), 300 + 350 + 350 + 400 + 450);
    EXPECT_EQ(SubScore(score, "Streak Points"), 100 + 100 + 100);
    EXPECT_EQ(SubScore(score, "Bonus Points"), 5 * (50 + 50));
    const int bonus = SubScore(score, "Time Bonus");
    EXPECT_EQ(bonus, TimeBonusOf(s.TimeRemaining()));
    EXPECT_EQ(score["score"].AsInt(), 1850 + 300 + 500 + bonus);
    EXPECT_EQ(score["aborted"].AsString(), "False");
    EXPECT_EQ(s.TotalStrikes, 1);
    EXPECT_EQ(s.LongestStreak, 3);
    // The results come up and their submit hands the game back.
    ASSERT_NE(player.Until("scoreUpdate", 1), nullptr);
    player.Step(240);
    ASSERT_TRUE(TapTop(player, "SUBMIT"));
    EXPECT_NE(player.Until("returnToContainer", 10), nullptr);
}

// A card offered in the goal is collected by a kick through it, flies to a slot, and is spent from its button.
TEST_F(FieldGoalTouch, ACardKickedThroughFillsASlotThatIsSpentFromItsButton) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 2024}})));
    player.Step(30);
    FGWorld* world = Find<FGWorld>();
    ASSERT_NE(world, nullptr);
    GameController& c = *world->controller;
    Kicker kicker{player, *world};
    int held = -1;
    for (int kick = 0; kick < 8 && held < 0; ++kick) {
        ASSERT_TRUE(kicker.AwaitReady());
        const PowerupCard* offered = nullptr;
        for (const PowerupCard& card : c.cards->Targets) {
            if (card.active && !card.tuning.ActivateOnPickup) {
                offered = &card;
            }
        }
        if (!offered) {
            ASSERT_TRUE(kicker.Kick());
            kicker.AwaitResult();
            continue;
        }
        const tivra::Vec3 at = offered->object->Position();
        const auto [pull, aim] = kicker.PlanThrough(at.x, at.y);
        ASSERT_TRUE(kicker.Kick(pull, aim));
        kicker.AwaitResult();
        player.Step(90);
        for (int slot = 0; slot < PowerupMgr::kSlots; ++slot) {
            if (c.powerups->Slot(slot).state == PowerupSlot::EState::Idle) {
                held = slot;
            }
        }
    }
    ASSERT_GE(held, 0) << "no card was collected";
    const EPowerupType type = c.powerups->Slot(held).Type;
    const std::string caption = world->powerupLibrary->GetTuning(EGameMode::Standard, type).ButtonTxt;
    ASSERT_TRUE(TapTop(player, caption));
    player.Step(5);
    EXPECT_EQ(c.powerups->Slot(held).state, PowerupSlot::EState::Active);
    EXPECT_TRUE(c.IsPowerupActive(type));
}

TEST_F(FieldGoalTouch, ThreeKicksRunOutPayTheTimeLeft) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}, {"SKIPEND", 1}}),
                         Record({{"Seed", 77}, {"KC", 3}, {"T", 60}})));
    player.Step(30);
    FGWorld* world = Find<FGWorld>();
    ASSERT_NE(world, nullptr);
    Kicker kicker{player, *world};
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(kicker.Kick());
        kicker.AwaitResult();
    }
    ASSERT_NE(player.Until("scoreUpdate", 20), nullptr);
    const Value score = player.Score();
    const int bonus = SubScore(score, "Time Bonus");
    EXPECT_EQ(world->controller->Ending(), EEndgameType::OutOfKicks);
    EXPECT_GT(bonus, 0);
    EXPECT_EQ(bonus, TimeBonusOf(world->gameState.TimeRemaining()));
    // 300, 350 + 100, 400 + 100, each with its 100 of clean and centred kicks.
    EXPECT_EQ(score["score"].AsInt(), 300 + 450 + 500 + 300 + bonus);
    EXPECT_NE(player.Until("returnToContainer", 10), nullptr);
}

TEST_F(FieldGoalTouch, TheDailyKickMadeIsWorthAThousand) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"DAILYKICK", 1}}), Record({{"Seed", 5150}, {"KC", 1}})));
    player.Step(30);
    FGWorld* world = Find<FGWorld>();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->UIState(), EUIState::Game);
    Kicker kicker{player, *world};
    ASSERT_TRUE(kicker.Kick());
    kicker.AwaitResult();
    EXPECT_EQ(world->gameState.KicksMade, 0);
    ASSERT_NE(player.Until("scoreUpdate", 20), nullptr);
    EXPECT_EQ(player.Score()["score"].AsInt(), 1000);
    EXPECT_NE(player.Until("returnToContainer", 10), nullptr);
}

TEST_F(FieldGoalTouch, TheClockRunOutEndsWithoutATimeBonus) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}, {"SKIPEND", 1}}),
                         Record({{"Seed", 9}, {"T", 5}, {"FSBFK", 1}})));
    player.Step(30);
    FGWorld* world = Find<FGWorld>();
    ASSERT_NE(world, nullptr);
    Kicker kicker{player, *world};
    ASSERT_TRUE(kicker.Kick());
    kicker.AwaitResult();
    ASSERT_NE(player.Until("scoreUpdate", 20), nullptr);
    EXPECT_EQ(world->controller->Ending(), EEndgameType::OutOfTime);
    EXPECT_EQ(SubScore(player.Score(), "Time Bonus"), 0);
    EXPECT_EQ(player.Score()["score"].AsInt(), 400);
}

TEST_F(FieldGoalTouch, EndingFromThePauseWhileTheBallFliesSubmitsAnAbortedGame) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 31}})));
    player.Step(30);
    FGWorld* world = Find<FGWorld>();
    ASSERT_NE(world, nullptr);
    Kicker kicker{player, *world};
    ASSERT_TRUE(kicker.Kick());
    for (int i = 0; i < 60 && !IsShotState(world->controller->State()); ++i) {
        player.Step();
    }
    ASSERT_TRUE(IsShotState(world->controller->State()));
    ASSERT_TRUE(player.Tap("II"));
    player.Step(10);
    EXPECT_EQ(world->UIState(), EUIState::InGameSettings);
    ASSERT_TRUE(player.Tap("End Game"));
    ASSERT_NE(player.Until("scoreUpdate", 20), nullptr);
    EXPECT_EQ(player.Score()["aborted"].AsString(), "True");
    EXPECT_EQ(world->controller->Ending(), EEndgameType::Incomplete);
    EXPECT_EQ(world->gameState.KicksMade, 0);
}

// Time away from the game comes out of the pause allowance first, then off the clock; more than a second charged
// opens the pause.
TEST_F(FieldGoalTouch, TimeAwayIsChargedToThePauseAllowanceThenTheClock) {
    const struct {
        double away;
        float allowanceLeft, clockTaken;
        bool paused;
    } cases[] = {{30, 30, 0, true}, {70, 0, 10, true}, {60.5, 0, 0.5f, false}};
    for (const auto& c : cases) {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 8}})));
        player.Step(30);
        FGWorld* world = Find<FGWorld>();
        ASSERT_NE(world, nullptr);
        const float before = world->gameState.TimeRemaining();
        player.Session().Background(c.away);
        player.Step(2);
        EXPECT_NEAR(world->gameState.PauseTimeRemaining, c.allowanceLeft, 0.05f) << c.away;
        EXPECT_NEAR(before - world->gameState.TimeRemaining(), c.clockTaken, 0.05f) << c.away;
        EXPECT_EQ(world->UIState() == EUIState::InGameSettings, c.paused) << c.away;
    }
}

// While the title waits for the start record there is nothing to pause or to end: the HUD's button opens nothing, so
// no score is sent before play.
TEST_F(FieldGoalTouch, ThePauseIsBlockedWhileTheStartRecordIsAwaited) {
    Player player;
    player.Boot();
    player.Launch(kGame, Record({{"SKIPRULES", 1}}), Value());
    ASSERT_NE(player.Until("gameReady", 20), nullptr);
    player.Step(90);
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(20);
    FGWorld* world = Find<FGWorld>();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->controller->GameStateValue(), EGameState::Intro);
    EXPECT_TRUE(world->controller->BlockSettingsScreen());
    world->SettingsPressed();
    player.Step(5);
    EXPECT_EQ(world->UIState(), EUIState::Game);
    EXPECT_TRUE(player.Called("scoreUpdate").empty());
}

TEST_F(FieldGoalTouch, BadStartRecordsEndTheLaunchOrTakeTheirDefaults) {
    // No seed, and a clock of longer than a day: the launch ends with the error, and no score.
    for (const Value& start : {Record({{"T", 60}}), Record({{"Seed", 4}, {"T", 1e12}})}) {
        Player player;
        player.Boot();
        player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), start);
        EXPECT_NE(player.Until("containerError", 20), nullptr);
        player.Step(120);
        EXPECT_TRUE(player.Called("scoreUpdate").empty());
    }
    {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}),
                             Record({{"Seed", 4}, {"T", "later"}, {"FSY", 500}, {"KC", -3}, {"PT", -1}})));
        player.Step(40);
        FGWorld* world = Find<FGWorld>();
        ASSERT_NE(world, nullptr);
        EXPECT_EQ(world->controller->GameStateValue(), EGameState::Game);
        EXPECT_EQ(world->gameState.CurrentShotYards, 20);
        EXPECT_EQ(world->gameState.KickCount, -3);
        EXPECT_NEAR(world->gameState.TimeRemaining(), 120, 0.01f);
        EXPECT_FLOAT_EQ(world->gameState.PauseTimeRemaining, 60);
        EXPECT_TRUE(player.Called("containerError").empty());
    }
}

}  // namespace
}  // namespace Tivra3PrimeFieldGoalKicker
