// The record keys and their bad values, the seeded set-up by mode, the shot's decision at release and the score,
// each checked against arithmetic done by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "games/basketball/core/bb_time_mgr.h"
#include "games/basketball/play/bb_shot_decision.h"
#include "games/basketball/tests/rules_fixture.h"

namespace Tivra3PrimeBasketball {
namespace {

using Made = BBShotParams::EShotMadeType;
using Testing::BasketballRules;
using Testing::RulesGame;
using Testing::Start;

TEST_F(BasketballRules, RecordKeysTakeTheirDefaultsAndRefuseValuesThatCannotBePlayed) {
    BBDataLocker plain;
    plain.OverrideStartRecordDefaults(tivra::Value::MakeObject());
    EXPECT_EQ(plain.GameTime.Get(), 90);
    EXPECT_EQ(plain.PauseTime.Get(), 1800);
    EXPECT_EQ(plain.MaxSwishesToReachMaxHype.Get(), 3);
    EXPECT_EQ(plain.TimeBonusPointsPerSecond.Get(), 20);
    EXPECT_EQ(plain.RandomRackCountPerBucket.GetAsList(), (std::vector<int32_t>{2, 3, 1}));
    EXPECT_EQ(plain.SkinName.Get(), "ZW");
    EXPECT_TRUE(plain.EnableQuickPickup.Get());

    struct Case {
        const char* key;
        tivra::Value value;
    };
    const Case bad[] = {{"T", "soon"}, {"T", -5},   {"T", 0},      {"T", 1e12},  {"T", "nan"}, {"NS", 0},
                        {"NS", -2},    {"NS", 1e9}, {"SC", 0},     {"SC", -1},   {"SC", 5000}, {"PT", -1},
                        {"PT", "inf"}, {"QPRS", 0}, {"SWISHM", 0}, {"SWISHM", 7}};
    for (const Case& c : bad) {
        BBDataLocker config;
        config.OverrideStartRecordDefaults(Start({{c.key, c.value}}));
        EXPECT_EQ(config.GameTime.Get(), 90) << c.key;
        EXPECT_EQ(config.PowerMeterNeedleSpeedMultiplier.Get(), 1) << c.key;
        EXPECT_EQ(config.MaxSwishesToReachMaxHype.Get(), 3) << c.key;
        EXPECT_EQ(config.PauseTime.Get(), 1800) << c.key;
        EXPECT_EQ(config.AutoReloadSpeed.Get(), 1.5) << c.key;
        EXPECT_EQ(config.SwishOnlyMode_PowerMultiplier.Get(), 0.65) << c.key;
    }
    // "B" of 0 or past the cap keeps each spot's own count; "RULES" past the rule sets shows the first.
    for (int b : {0, -1, 11, 100000}) {
        BBDataLocker config;
        config.OverrideStartRecordDefaults(Start({{"B", b}}));
        EXPECT_EQ(config.BallsPerRack(5), 5) << b;
    }
    BBDataLocker three;
    three.OverrideStartRecordDefaults(Start({{"B", 3}}));
    EXPECT_EQ(three.BallsPerRack(5), 3);
    tivra::Value join = tivra::Value::MakeObject();
    join["RULES"] = 7;
    join["HM"] = 1;
    BBDataLocker joined(join);
    EXPECT_EQ(joined.RulesTemplate(), 0);
    EXPECT_TRUE(joined.ShouldSkipStartScreen());
    EXPECT_TRUE(joined.ShouldSkipEndScreen());
    // Sudden death and hard mode derive their own values.
    BBDataLocker sd;
    sd.OverrideStartRecordDefaults(Start({{"SUDDENDEATH", 1}, {"HARD", 1}}));
    EXPECT_EQ(sd.TimeBonusPointsPerSecond.Get(), 5);
    EXPECT_EQ(sd.SuddenDeathPerfectGamePoints.Get(), 1000);
    EXPECT_EQ(sd.PowerUpBonusPointsGivenScore.Get(), 250);
    EXPECT_EQ(sd.RandomRackCountPerBucket.GetAsList(), (std::vector<int32_t>{0, 3, 2}));
}

TEST_F(BasketballRules, TheFourStreamsComeFromTheSeedAndThePrimaryStartsAgain) {
    RulesGame a, b;
    Tivra3PrimeAPI::Tivra3PrimeRandom reference(12345);
    const uint32_t first = reference.GetNext();
    EXPECT_EQ(a.game->PrimaryRandomStream().GetNext(), first);
    EXPECT_EQ(a.game->ErrorRandomStream().GetNext(), b.game->ErrorRandomStream().GetNext());
    Tivra3PrimeAPI::Tivra3PrimeRandom error(first);
    EXPECT_EQ(b.game->ErrorRandomStream().GetNext(), (error.GetNext(), error.GetNext()));
}

std::vector<std::string> RackBuckets(const RulesGame& g) {
    std::vector<std::string> names;
    for (const auto& rack : g.game->gameState.Racks) {
        names.push_back(g.court.spots.GetStartPoint(rack->StartPointIndex)->Bucket->name);
    }
    return names;
}

TEST_F(BasketballRules, TheNormalGameIsSevenRacksInRisingValueWithTheHypeRackAmongThem) {
    for (uint32_t seed : {1u, 7u, 12345u, 987654u}) {
        RulesGame g(Start({}), seed);
        g.Start();
        const auto names = RackBuckets(g);
        ASSERT_EQ(names.size(), 7u) << seed;
        EXPECT_EQ(names[0], "Warmup");
        EXPECT_EQ(names[1], "HalfPoint");
        int hype = -1;
        int last = 0;
        for (int i = 1; i < 7; ++i) {
            const auto sp = g.court.spots.GetStartPoint(g.game->gameState.Racks[size_t(i)]->StartPointIndex);
            if (names[size_t(i)] == "Hype") {
                hype = i;
                continue;
            }
            EXPECT_GE(sp->Bucket->ShotValue, last) << seed;
            last = sp->Bucket->ShotValue;
        }
        EXPECT_GE(hype, 2);
        EXPECT_LE(hype, 4) << "two racks follow the hype rack";
        EXPECT_EQ(g.game->gameState.NormalRackCount, 6);
        EXPECT_EQ(g.game->gameState.PowerballRackCount, 1);
        // The same seed builds the same game.
        RulesGame again(Start({}), seed);
        again.Start();
        EXPECT_EQ(RackBuckets(again), names);
    }
}

TEST_F(BasketballRules, ModesBuildTheirOwnRacks) {
    RulesGame all(Start({{"ALL", 1}, {"THREE", 1}, {"SUDDENDEATH", 1}}));
    all.Start();
    EXPECT_EQ(all.game->gameState.Racks.size(), all.court.spots.StartPoints.size());

    RulesGame three(Start({{"THREE", 1}, {"DAILY", 1}}));
    three.Start();
    ASSERT_EQ(three.game->gameState.Racks.size(), 5u);
    for (const auto& rack : three.game->gameState.Racks) {
        ASSERT_EQ(rack->Shots.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(rack->Shots[size_t(i)]->IsMoneyball, i == 4);
            EXPECT_FALSE(rack->Shots[size_t(i)]->HasBackboardBonus);
        }
    }

    RulesGame daily(Start({{"DAILYPOWERBALL", 1}, {"SUDDENDEATH", 1}}));
    daily.Start();
    ASSERT_EQ(daily.game->gameState.Racks.size(), 1u);
    EXPECT_TRUE(daily.game->gameState.Racks[0]->Shots[0]->IsPowerball);

    RulesGame b3(Start({{"B", 3}}));
    b3.Start();
    for (const auto& rack : b3.game->gameState.Racks) {
        EXPECT_EQ(rack->Shots.size(), 3u);
    }
    // "B" 0 keeps the spots' own counts: no rack is empty.
    RulesGame b0(Start({{"B", 0}}));
    b0.Start();
    for (const auto& rack : b0.game->gameState.Racks) {
        EXPECT_FALSE(rack->Shots.empty());
    }
}

TEST_F(BasketballRules, SuddenDeathIsTwentyTwoRacksOfOneBallWithTheirBlindAndSwishCopies) {
    RulesGame g(Start({{"SUDDENDEATH", 1}}));
    g.Start();
    const auto& racks = g.game->gameState.Racks;
    ASSERT_EQ(racks.size(), 22u);
    const auto names = RackBuckets(g);
    const std::vector<std::string> order = {"SuddenDeathEasy", "SuddenDeathEasy", "SuddenDeathEasy", "SuddenDeathMid",
                                            "SuddenDeathMid",  "SuddenDeathHard", "SuddenDeathHard"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(names[size_t(i)], order[size_t(i)]);
        EXPECT_EQ(names[size_t(i + 7)], order[size_t(i)]);
        EXPECT_EQ(names[size_t(i + 14)], order[size_t(i)]);
        EXPECT_FALSE(racks[size_t(i)]->Shots[0]->IsBlind);
        EXPECT_TRUE(racks[size_t(i + 7)]->Shots[0]->IsBlind);
        EXPECT_TRUE(racks[size_t(i + 14)]->Shots[0]->IsSwish);
        if (i > 0) {
            EXPECT_NE(racks[size_t(i)]->StartPointIndex, racks[size_t(i - 1)]->StartPointIndex);
        }
    }
    EXPECT_EQ(names[21], "SuddenDeathFinal");
    EXPECT_TRUE(racks[21]->Shots[0]->IsPowerball);
    EXPECT_TRUE(racks[21]->Shots[0]->IsSwish);
    // Attempts are counted at set-up: 9 two-point balls, 12 three-point balls and the final power ball.
    EXPECT_EQ(g.game->playerState.TwoPointersTaken, 9);
    EXPECT_EQ(g.game->playerState.ThreePointersTaken, 12);
    EXPECT_EQ(g.game->playerState.PowerballAttempts, 1);
    // "B" above the spots' options gives balls past them no swish band, and nothing reads past the list.
    RulesGame wide(Start({{"SUDDENDEATH", 1}, {"B", 4}}));
    wide.Start();
    EXPECT_TRUE(wide.game->gameState.Racks[14]->Shots[0]->IsSwish);
    EXPECT_FALSE(wide.game->gameState.Racks[14]->Shots[3]->IsSwish);
}

TEST_F(BasketballRules, HardModeFindsAThreePointSpotEvenWhenThePoolHasNoneLeft) {
    // A court whose three-point spots are all taken by the drawn racks: the first rack comes from the contest's
    // spots instead of a search without end.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        RulesGame g(Start({{"HARD", 1}}), seed);
        auto& three = *g.court.spots.Buckets[1];
        three.StartPoints.resize(3);
        g.court.spots.ThreePointContestStartPoints = three.StartPoints;
        g.Start();
        const auto first = g.court.spots.GetStartPoint(g.game->gameState.Racks[0]->StartPointIndex);
        EXPECT_EQ(first->Bucket->name, "Three") << seed;
        EXPECT_NE(RackBuckets(g)[1], "Warmup");
    }
}

TEST_F(BasketballRules, ABandDecidesSwishRimOrMissAndDrawsTheErrorSideOncePerBetterOption) {
    BBStartPointBucket bucket;
    bucket.PowerBarHeight = 400;
    BBStartPoint spot;
    spot.Bucket = &bucket;
    ShotSelectionSingle o;
    o.PowerTarget = 0.5f;
    o.PowerBandWidth = 40;
    o.PerfectTargetRatio = 0.25f;
    spot.Shots = {o};
    std::vector<BBShotData> shots(1);
    struct Case {
        float power;
        Made made;
        float error;
        float score;
    };
    const Case cases[] = {{0.51f, Made::Swish, 0, 0}, {0.53f, Made::Rim, 0.4667f, 1}, {0.56f, Made::Miss, 1.2667f, 24}};
    for (const Case& c : cases) {
        Tivra3PrimeAPI::Tivra3PrimeRandom stream(99), reference(99);
        const BBShotParams p = CalcShotParams({c.power}, spot, shots, stream);
        EXPECT_EQ(p.ShotMadeType, c.made) << c.power;
        EXPECT_NEAR(std::sqrt(p.Error.x * p.Error.x + p.Error.y * p.Error.y), c.error, 1e-3f) << c.power;
        EXPECT_NEAR(p.Score, c.score, 1e-2f) << c.power;
        // One draw for the one option, also for a perfect shot.
        reference.GetNext();
        EXPECT_EQ(stream.GetNext(), reference.GetNext()) << c.power;
    }
    // A band of no width and a flight of no time neither divide by zero.
    spot.Shots[0].PowerBandWidth = 0;
    Tivra3PrimeAPI::Tivra3PrimeRandom stream(5);
    const BBShotParams none = CalcShotParams({0.7f}, spot, shots, stream);
    EXPECT_EQ(none.ShotMadeType, Made::Miss);
    EXPECT_TRUE(std::isfinite(none.Error.x) && std::isfinite(none.Error.y));
    const tivra::Vec3 v = shots[0].CalcTrajectory({0, 2, -5}, {0, 3, 0}, {0, 0}, {1, 0, 0, 0}, {0, -9.81f, 0});
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    // An optional bank option is not offered without the wide backboard.
    ShotSelectionSingle bank;
    bank.shotIndex = 1;
    bank.PowerTarget = 0.8f;
    bank.PowerBandWidth = 40;
    bank.optionalBackboardShot = true;
    spot.Shots = {o, bank};
    shots.resize(2);
    shots[1].ShotType = BBShotData::EShotType::Backboard;
    Tivra3PrimeAPI::Tivra3PrimeRandom s2(5);
    EXPECT_EQ(CalcShotParams({0.8f}, spot, shots, s2).shotSelection, &spot.Shots[0]);
    Tivra3PrimeAPI::Tivra3PrimeRandom s3(5);
    ShotDecisionInputs wide{0.81f};
    wide.wideBackboardActive = true;
    wide.backboardBonusActive = true;
    const BBShotParams banked = CalcShotParams(wide, spot, shots, s3);
    EXPECT_EQ(banked.shotSelection, &spot.Shots[1]);
    EXPECT_EQ(banked.ShotMadeType, Made::BackboardBonus);
}

// The warm-up rack of three: a swish, a rim shot, then the money ball, all made.
TEST_F(BasketballRules, APerfectWarmUpRackScoresItsShotsStreakAndBonus) {
    RulesGame g(Start({}));
    g.Start();
    auto& p = g.game->playerState;
    ASSERT_EQ(g.game->gameState.CurrentRackDescr->Shots.size(), 3u);
    ASSERT_TRUE(g.game->gameState.CurrentRackDescr->Shots[2]->IsMoneyball);
    g.Make(g.Shoot(Made::Swish));
    EXPECT_EQ(p.Score(), 20);
    g.Make(g.Shoot(Made::Rim, 0, 2));
    EXPECT_EQ(p.Score(), 20 + 20 + 10);
    g.Make(g.Shoot(Made::Rim, 0, 1));
    // The money ball doubles the 20, the streak of three adds 20 and the perfect rack 100.
    EXPECT_EQ(p.Score(), 50 + 40 + 20 + 100);
    EXPECT_EQ(p.SwishCount, 1);
    EXPECT_EQ(p.MoneyballPoints, 40);
    EXPECT_EQ(p.ShotStreakPoints, 30);
    EXPECT_EQ(p.PerfectRacks, 1);
    EXPECT_EQ(g.game->gameState.TwoPointerScore.Get(), 40);
    EXPECT_EQ(p.TwoPointersMade, 2);
    EXPECT_EQ(p.MoneyballMadeCount, 1);
    EXPECT_EQ(p.CurrentSwishCount, 1);
}

TEST_F(BasketballRules, StreaksPayUpToFiftyAndAMissStoresTheStreak) {
    RulesGame g(Start({{"ALL", 1}}));
    g.Start();
    auto& p = g.game->playerState;
    int expected = 0;
    for (int n = 1; n <= 7; ++n) {
        g.Make(g.Shoot(Made::Rim, 0, 1));
        expected += g.game->CalculateStreakScore(n);
    }
    EXPECT_EQ(expected, 10 + 20 + 30 + 40 + 50 + 50);
    EXPECT_EQ(p.ShotStreakPoints, 200);
    g.Miss(g.Shoot(Made::Miss));
    EXPECT_EQ(p.ShotStreaks, std::vector<int>{7});
    EXPECT_EQ(p.MissedStreak, 1);
}

TEST_F(BasketballRules, ABankBonusNeedsTheBoardAndADecidedMissThatDropsCounts) {
    RulesGame g(Start({{"ALL", 1}}));
    g.Start();
    auto& p = g.game->playerState;
    const int bonus = g.game->CurrentStartPoint()->Bucket->BackboardBonusValue;
    const int value = g.game->CurrentStartPoint()->Bucket->ShotValue;
    g.Make(g.Shoot(Made::BackboardBonus, 1, 1));
    EXPECT_EQ(p.Score(), value + bonus);
    EXPECT_EQ(p.BackboardBonusCount, 1);
    // Decided a bank bonus, but it never met the board: no bonus.
    g.Make(g.Shoot(Made::BackboardBonus, 0, 1));
    EXPECT_EQ(p.BackboardBonusCount, 1);
    // A shot decided as a miss that drops through counts as made.
    g.Make(g.Shoot(Made::Miss, 0, 1));
    EXPECT_EQ(p.ShotsMade(), 3);
}

// Every rack of one ball shot and made but the last: the game wraps up once all are shot and pays the clock.
TEST_F(BasketballRules, TheTimeBonusIsWorkedOutInSinglePrecision) {
    RulesGame g(Start({{"B", 1}, {"T", 12.37}}));
    g.Start();
    bool over = false;
    g.game->hub.GameOver.Add([&](bool) { over = true; });
    g.game->Update(0.016f, 0, UIScreenState::None, true);
    for (int guard = 0; guard < 100 && !over; ++guard) {
        if (g.game->gameState.HasCurrentShot()) {
            g.Make(g.Shoot(Made::Swish));
        }
        g.game->Update(0.016f, 0, UIScreenState::None, true);
    }
    ASSERT_TRUE(over);
    EXPECT_EQ(g.game->playerState.TimeBonusPoints, 246);
}

TEST_F(BasketballRules, AQuitEndsWithoutTimeBonusAndSuddenDeathPaysAPerfectGame) {
    RulesGame quit(Start({}));
    quit.Start();
    quit.game->Update(0.016f, 0, UIScreenState::None, true);
    quit.game->InjectGameOver();
    quit.game->Update(0.016f, 0, UIScreenState::None, true);
    EXPECT_TRUE(quit.game->playerState.QuitEarly);
    EXPECT_EQ(quit.game->playerState.TimeBonusPoints, 0);
    EXPECT_EQ(quit.game->GameState(), BBGameController::EGameState::GameOver);

    RulesGame sd(Start({{"SUDDENDEATH", 1}}));
    sd.Start();
    sd.game->Update(0.016f, 0, UIScreenState::None, true);
    sd.game->Update(0.016f, 1, UIScreenState::None, true);
    bool over = false;
    sd.game->hub.GameOver.Add([&](bool) { over = true; });
    int expected = 0;
    for (int guard = 0; guard < 200 && !over; ++guard) {
        if (sd.game->gameState.HasCurrentShot() && !sd.game->WrapItUp()) {
            const auto& shot = *sd.game->gameState.CurrentShotDescr();
            const int v = sd.game->CurrentStartPoint()->Bucket->ShotValue;
            expected += shot.IsPowerball ? 100 : v;
            sd.Make(sd.Shoot(Made::Swish));
        }
        sd.game->Update(0.016f, 0, UIScreenState::None, true);
    }
    ASSERT_TRUE(over);
    // Made whole: the shots, the clock at 5 a second (89 s left), and the perfect game's 1000.
    EXPECT_EQ(sd.game->playerState.SuddenDeathPerfectGamePoints, 1000);
    EXPECT_EQ(sd.game->playerState.TimeBonusPoints, 445);
    EXPECT_EQ(sd.game->playerState.Score(), expected + 445 + 1000);
    EXPECT_EQ(sd.game->playerState.ShotStreakPoints, 0);

    // One miss ends sudden death with no time bonus.
    RulesGame miss(Start({{"SUDDENDEATH", 1}}));
    miss.Start();
    miss.game->Update(0.016f, 1, UIScreenState::None, true);
    miss.Make(miss.Shoot(Made::Swish));
    miss.game->Update(0.016f, 0, UIScreenState::None, true);
    miss.Miss(miss.Shoot(Made::Miss));
    miss.game->Update(0.016f, 0, UIScreenState::None, true);
    EXPECT_EQ(miss.game->GameState(), BBGameController::EGameState::GameOver);
    EXPECT_EQ(miss.game->playerState.TimeBonusPoints, 0);
    EXPECT_EQ(miss.game->playerState.SuddenDeathPerfectGamePoints, 0);
}

TEST_F(BasketballRules, TimeAwayTakesThePauseBudgetThenTheClock) {
    RulesGame g(Start({{"PT", 4}}));
    g.Start();
    g.game->Update(0.016f, 0, UIScreenState::None, true);
    g.game->hub.AppSuspended.Raise(true, 10);
    EXPECT_FLOAT_EQ(g.game->playerState.PauseTimeRemaining(), 0);
    EXPECT_FLOAT_EQ(g.game->playerState.TimeRemaining(), 84);
}

}  // namespace
}  // namespace Tivra3PrimeBasketball

namespace Tivra3PrimeBasketball {
namespace {

TEST(BasketballTimeScale, ModifiersApplyFromTheLowestPriorityUpAndHandlesAreNeverReused) {
    BBTimeMgr mgr;
    float scale = -1;
    mgr.apply = [&](float v) { scale = v; };
    int half = 0, freeze = 0, late = 0;
    mgr.PushTimeModifier(half, {TimeModifier::EPattern::Mult, 0.5f, 10});
    mgr.PushTimeModifier(freeze, {TimeModifier::EPattern::Set, 0, 200});
    EXPECT_EQ(scale, 0);
    EXPECT_EQ(mgr.PopTimeModifier(freeze), 1);
    EXPECT_EQ(freeze, 0);
    EXPECT_EQ(scale, 0.5f);
    // A multiplier above a freeze still scales nothing back to life.
    mgr.PushTimeModifier(freeze, {TimeModifier::EPattern::Set, 0, 200});
    mgr.PushTimeModifier(late, {TimeModifier::EPattern::Mult, 0.5f, 300});
    EXPECT_EQ(scale, 0);
    EXPECT_EQ(half, 1);
    EXPECT_EQ(freeze, 3);
    EXPECT_EQ(late, 4);
    const int before = late;
    mgr.PushTimeModifier(late, {TimeModifier::EPattern::Set, 7, 1});
    EXPECT_EQ(late, before) << "a pushed handle pushes nothing more";
    int none = 0;
    EXPECT_EQ(mgr.PopTimeModifier(none), 0);
}

}  // namespace
}  // namespace Tivra3PrimeBasketball

namespace Tivra3PrimeBasketball {
namespace {

using Testing::BasketballRules;
using Testing::RulesGame;
using Testing::Start;

// The wide backboard widens the bank band, lowered to keep its top under 95 % of the bar, and ends undone; the
// infinite rack puts every ball taken back at the rack's end.
// A finished rack holds the shooter's reload while the camera follows its last ball and lingers, and lets go once
// the camera is done.
TEST_F(BasketballRules, AFinishedRackWaitsForTheCameraBeforeTheShooterReloads) {
    RulesGame g(Start({}));
    g.Start();
    BBGameController& game = *g.game;
    const size_t balls = game.gameState.CurrentRackDescr->Shots.size();
    for (size_t i = 0; i + 1 < balls; ++i) {
        g.Make(g.Shoot(BBShotParams::EShotMadeType::Rim, 0, 1));
    }
    EXPECT_FALSE(game.IsRackCompletePending());
    int completed = 0;
    game.hub.RackCompleted.Add([&completed] { ++completed; });
    game.camera.Follow(7, [] { return tivra::Vec3(0, 3, 0); }, {0, 0.15f, -1}, 3);
    g.Make(g.Shoot(BBShotParams::EShotMadeType::Rim, 0, 1));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(game.IsRackCompletePending());
    game.Update(0.1f, 0.1f, UIScreenState::None, true);
    EXPECT_TRUE(game.IsRackCompletePending()) << "the camera still follows";
    game.camera.UnfollowAndLinger(7, 0.5f);
    game.Update(0.1f, 0.1f, UIScreenState::None, true);
    EXPECT_TRUE(game.IsRackCompletePending()) << "the camera lingers";
    for (int i = 0; i < 6; ++i) {
        game.Update(0.1f, 0.1f, UIScreenState::None, true);
    }
    EXPECT_FALSE(game.camera.IsLingering());
    EXPECT_FALSE(game.IsRackCompletePending());
}

// A press asked to be ignored is swallowed whole; after the first finger the mouse is no pointer any more.
TEST_F(BasketballRules, AnIgnoredPressIsSwallowedAndAFingerRetiresTheMouse) {
    RulesGame g(Start({}));
    g.Start();
    BBGameController& game = *g.game;
    int begun = 0;
    game.hub.PlayerActionBegun.Add([&begun] { ++begun; });
    using P = BBGameController::EPointerState;
    game.PointerPressed(P::Mouse, {1, 1}, {100, 100}, 0);
    game.PointerReleased({1, 1}, {100, 100}, 0);
    EXPECT_EQ(begun, 1) << "a mouse plays while no finger has";
    game.IgnoreNextPointer();
    game.PointerPressed(P::Touch, {1, 1}, {100, 100}, 0);
    game.PointerReleased({1, 1}, {100, 100}, 0);
    EXPECT_EQ(begun, 1);
    EXPECT_TRUE(game.AreMouseEventsEnabled()) << "the swallowed press was no finger's play";
    game.PointerPressed(P::Touch, {1, 1}, {100, 100}, 0);
    game.PointerReleased({1, 1}, {100, 100}, 0);
    EXPECT_EQ(begun, 2);
    EXPECT_FALSE(game.AreMouseEventsEnabled());
    game.PointerPressed(P::Mouse, {1, 1}, {100, 100}, 0);
    game.PointerReleased({1, 1}, {100, 100}, 0);
    EXPECT_EQ(begun, 2);
}

TEST_F(BasketballRules, BandPowerupsChangeTheBandsWhileTheyLastAndTheInfiniteRackRefills) {
    RulesGame g(Start({}));
    g.Start();
    BBStartPoint& spot = *g.game->CurrentStartPoint();
    spot.Bucket->PowerBarHeight = 400;
    spot.Shots[1].PowerTarget = 0.9f;
    spot.Shots[1].PowerBandWidth = 40;
    spot.Shots[1].optionalBackboardShot = false;
    auto& slot = g.game->playerState.powerupSlot;
    slot.Clear();
    slot.Assign(EPowerupType::WideBackboard, g.game->powerups);
    slot.Enable();
    ASSERT_TRUE(g.game->ActivatePowerup());
    EXPECT_TRUE(g.game->playerState.IsBackboardBonusActive());
    // The band eases out to its goal over half a second of game time, then stands there exactly.
    EXPECT_FLOAT_EQ(spot.Shots[1].PowerBandWidth, 40);
    float width = 40;
    for (int frame = 0; frame < 40 && g.game->IsBandAnimating(); ++frame) {
        g.game->StepBandAnimations(1.0f / 60);
        EXPECT_GE(spot.Shots[1].PowerBandWidth, width);
        EXPECT_LE(spot.Shots[1].PowerBandWidth, 68.0f);
        width = spot.Shots[1].PowerBandWidth;
        if (frame == 10) {
            EXPECT_GT(width, 40.5f);
            EXPECT_LT(width, 67.5f);
        }
    }
    EXPECT_FALSE(g.game->IsBandAnimating());
    EXPECT_NEAR(spot.Shots[1].PowerTarget, 0.8685f, 1e-4f);
    EXPECT_FLOAT_EQ(spot.Shots[1].PowerBandWidth, 68);
    g.game->DeactivatePowerup();
    EXPECT_FALSE(g.game->playerState.IsBackboardBonusActive());
    for (int frame = 0; frame < 40 && g.game->IsBandAnimating(); ++frame) {
        g.game->StepBandAnimations(1.0f / 60);
    }
    EXPECT_FLOAT_EQ(spot.Shots[1].PowerTarget, 0.9f);
    EXPECT_FLOAT_EQ(spot.Shots[1].PowerBandWidth, 40);

    // An easing cut short by a change of spot never writes its spot's goals onto the next spot's band.
    slot.Clear();
    slot.Assign(EPowerupType::WideBackboard, g.game->powerups);
    slot.Enable();
    ASSERT_TRUE(g.game->ActivatePowerup());
    g.game->StepBandAnimations(1.0f / 60);
    g.game->StepBandAnimations(1.0f / 60);
    BBCourt& court = g.court;
    int other = 0;
    while (other < int(court.spots.StartPoints.size()) && (court.spots.StartPoints[size_t(other)].get() == &spot ||
                                                           court.spots.StartPoints[size_t(other)]->Shots.size() < 2)) {
        ++other;
    }
    ASSERT_LT(other, int(court.spots.StartPoints.size()));
    BBStartPoint& next = *court.spots.StartPoints[size_t(other)];
    const ShotSelectionSingle untouched = next.Shots[1];
    court.spots.SetCurrentStartPointIndex(other);
    for (int frame = 0; frame < 40; ++frame) {
        g.game->StepBandAnimations(1.0f / 60);
    }
    EXPECT_FALSE(g.game->IsBandAnimating());
    EXPECT_FLOAT_EQ(next.Shots[1].PowerBandWidth, untouched.PowerBandWidth);
    EXPECT_FLOAT_EQ(next.Shots[1].PowerTarget, untouched.PowerTarget);
    g.game->DeactivatePowerup();

    slot.Clear();
    slot.Assign(EPowerupType::InfiniteRack, g.game->powerups);
    slot.Enable();
    ASSERT_TRUE(g.game->ActivatePowerup());
    const size_t before = g.game->gameState.CurrentRackDescr->Shots.size();
    g.game->GrabBall(true);
    const auto& shots = g.game->gameState.CurrentRackDescr->Shots;
    ASSERT_EQ(shots.size(), before + 1);
    EXPECT_TRUE(shots.back()->IsLastInRack);
    EXPECT_FALSE(shots[before - 1]->IsLastInRack);
    EXPECT_FALSE(shots.back()->IsPowerball);
}

}  // namespace
}  // namespace Tivra3PrimeBasketball

namespace Tivra3PrimeBasketball {
namespace {

TEST(BasketballExcitement, EventsRaiseChannelsWithinTheirMostAndHoldsDelayTheDrain) {
    ExcitementMgr mgr(ExcitementLibrary::Shipped());
    int gained = 0;
    mgr.GetChannel(EExcitementChannel::CrowdEnergyLong).EnergyGained.Add([&](float) { ++gained; });
    mgr.PostEvent(EExcitementEvent::ShotMade);
    EXPECT_FLOAT_EQ(mgr.GetChannelEnergy(EExcitementChannel::CrowdEnergyLong), 8);
    EXPECT_EQ(gained, 1);
    mgr.Step(0.4f);  // held for half a second
    EXPECT_FLOAT_EQ(mgr.GetChannelEnergy(EExcitementChannel::CrowdEnergyLong), 8);
    mgr.Step(0.2f);
    mgr.Step(0.5f);  // 4 a second once the hold is spent
    EXPECT_FLOAT_EQ(mgr.GetChannelEnergy(EExcitementChannel::CrowdEnergyLong), 6);
    for (int i = 0; i < 10; ++i) {
        mgr.PostEvent(EExcitementEvent::PowerballMade);
    }
    EXPECT_FLOAT_EQ(mgr.GetChannelEnergy01(EExcitementChannel::CrowdEnergyShort), 1);
    mgr.BeginExcitementOverride(EExcitementChannel::CrowdEnergyLong, 80);
    EXPECT_FLOAT_EQ(mgr.GetChannelEnergy(EExcitementChannel::CrowdEnergyLong), 80);
    // The tester's readout: a line a channel, its energy as it stands (the override's) and its hold (the power
    // balls' 2 s).
    const std::string readout = mgr.DebugText();
    EXPECT_EQ(readout.substr(0, readout.find('\n') + 1), "CrowdEnergyLong->80, 2\n");
    EXPECT_EQ(std::count(readout.begin(), readout.end(), '\n'), 3);
    mgr.Reset();
    EXPECT_FLOAT_EQ(mgr.GetChannelEnergy(EExcitementChannel::CrowdEnergyLong), 0);
    // Every channel and event is in the shipped library.
    for (int e = 0; e < int(EExcitementEvent::_NUM); ++e) {
        EXPECT_NO_THROW(mgr.PostEvent(EExcitementEvent(e)));
    }
    ExcitementMgr empty(ExcitementLibrary{});
    EXPECT_THROW(empty.PostEvent(EExcitementEvent::ShotMade), std::out_of_range);
}

}  // namespace
}  // namespace Tivra3PrimeBasketball

namespace Tivra3PrimeBasketball {
namespace {

// The follow's limit counts the whole follow, so a ball that never reaches the floor still lets the camera go;
// only the followed ball's release unfollows.
TEST(BasketballCamera, AFollowEndsAtItsLimitAndOnlyItsOwnBallReleasesIt) {
    BBCameraController camera;
    camera.Cut({0, 2.5f, -8}, {0, 3, 0}, 55);
    camera.Follow(1, [] { return tivra::Vec3(0, 3.2f, -0.5f); }, {0, 0.15f, -1}, 3);
    EXPECT_FALSE(camera.Unfollow(2));
    for (int i = 0; i < 140; ++i) {
        camera.Step(0.02f, false);
        EXPECT_GE(camera.Position().y, camera.minHeight);
    }
    EXPECT_TRUE(camera.IsFollowing());
    for (int i = 0; i < 20; ++i) {
        camera.Step(0.02f, false);
    }
    EXPECT_FALSE(camera.IsFollowing());
    // A linger of 0 s looks at the midpoint for a frame, then the move back runs.
    camera.Step(0.02f, false);
    EXPECT_FALSE(camera.IsLingering());
    camera.ZoomTo(40, 0);
    EXPECT_EQ(camera.FieldOfView(), 40);
}

}  // namespace
}  // namespace Tivra3PrimeBasketball
