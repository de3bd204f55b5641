// The round's event hub: the start record's waiting actions, the news of a round in the order it happens, the wipe
// between holes that an interface may run, and the score handed over before the end is told.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/golf/flow/game_delegates.h"
#include "games/golf/flow/golf_local_storage.h"
#include "games/golf/tests/round_driver.h"
#include "legacy/tests/fake_sdk.h"

namespace Tivra3PrimeGolf {
namespace {

using testing::PlayFrame;
using testing::PlayToEnd;
using testing::Round;
using testing::Tick;

TEST(GolfEventHub, StartRecordActionsWaitForItRunOnceInOrderAndAfterItRunAtOnce) {
    GameDelegates hub;
    std::vector<std::string> ran;
    hub.RegisterStartRecordReadyHandler([&] { ran.push_back("a"); });
    hub.RegisterStartRecordReadyHandler(nullptr);
    hub.RegisterStartRecordReadyHandler([&] {
        ran.push_back("b");
        // Registered while the record is being announced: the flag is set, so it runs at once.
        hub.RegisterStartRecordReadyHandler([&] { ran.push_back("c"); });
    });
    EXPECT_TRUE(ran.empty());
    hub.SetStartRecordReady();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    hub.SetStartRecordReady();
    EXPECT_EQ(ran.size(), 3u) << "a second announcement runs nothing";
    hub.RegisterStartRecordReadyHandler([&] { ran.push_back("d"); });
    EXPECT_EQ(ran.back(), "d");
}

TEST(GolfEventHub, ARoundTellsItsHolesShotsAndEndOnTheOneHubInOrder) {
    auto hub = std::make_shared<GameDelegates>();
    std::vector<std::string> told;
    hub->lockCharacter.Subscribe([&] { told.push_back("lock"); });
    hub->beginHole.Subscribe([&](const Hole&) { told.push_back("hole"); });
    hub->beginShot.Subscribe([&] { told.push_back("shot"); });
    hub->executeShot.Subscribe([&](const ShotParams&) { told.push_back("execute"); });
    hub->strokesTakenChanged.Subscribe([&](int n) { told.push_back("stroke " + std::to_string(n)); });
    hub->shotComplete.Subscribe([&](const BallMoment&, const ShotParams&) { told.push_back("complete"); });
    hub->beginHoleTransition.Subscribe([&] { told.push_back("wipe"); });
    hub->endGame.Subscribe([&](const MatchResult&) { told.push_back("end"); });
    bool startRecordReady = false;
    hub->RegisterStartRecordReadyHandler([&] { startRecordReady = true; });

    Round round("STANDARD", "_CATA", 2, "3,100", 4);
    round.config = std::make_unique<DataLockerConfig>(round.joinRecord);
    round.controller = std::make_unique<GameController>(*round.config, round.tunings, hub);
    GameController& c = *round.controller;
    c.finishGame = [&](const MatchResult& result, const auto&, const auto& subScores) {
        told.push_back("submit");
        EXPECT_EQ(c.State(), EState::PreFini) << "the host has the score before the end is told";
        EXPECT_FALSE(subScores.empty());
        EXPECT_GT(result.score.totalScore, 0);
    };
    c.OnAssetsReady();
    c.StartGame(4, round.startRecord, round.joinRecord);
    EXPECT_TRUE(startRecordReady);
    // The interface's buttons reach the controller through the hub alone.
    ASSERT_EQ(c.State(), EState::ShotIntro);
    hub->betweenShotReportComplete.Raise();
    ASSERT_EQ(c.State(), EState::PlanningIdle);
    hub->swingButtonClicked.Raise();
    EXPECT_EQ(c.State(), EState::ExecuteIdle);
    hub->aimButtonClicked.Raise();
    EXPECT_EQ(c.State(), EState::PlanningIdle);
    PlayToEnd(c);
    ASSERT_EQ(c.State(), EState::Fini);

    ASSERT_GE(told.size(), 6u);
    EXPECT_EQ(told[0], "lock");
    EXPECT_EQ(told[1], "hole");
    EXPECT_EQ(told[2], "shot");
    EXPECT_EQ(told[3], "execute");
    EXPECT_EQ(told[4], "stroke 1") << "the stroke counts as the ball is struck";
    EXPECT_EQ(std::count(told.begin(), told.end(), "hole"), 2);
    EXPECT_EQ(std::count(told.begin(), told.end(), "wipe"), 1) << "one wipe, between the two holes";
    const int strokes = c.Holes()[0].StrokesTaken() + c.Holes()[1].StrokesTaken();
    EXPECT_EQ(std::count(told.begin(), told.end(), "execute"), strokes);
    EXPECT_EQ(std::count(told.begin(), told.end(), "shot"), strokes);
    EXPECT_EQ(told[told.size() - 2], "submit");
    EXPECT_EQ(told.back(), "end");
}

// The stroke's news on the hub: each swing writes its sub-state, power, twist and needle, the golfer's swing ends
// after each strike, and the shown score and the golfer's choice are told on every write, also unchanged.
TEST(GolfEventHub, TheStrokeTheShownScoreAndTheGolfersChoiceAreToldOnTheHub) {
    Round round("STANDARD", "Meadowbrook", 1, "3,100", 42);
    std::vector<float> powers, twists, shown;
    int needles = 0, executeStates = 0, completes = 0, strikes = 0, choices = 0;
    round.beforeStart = [&](GameController& g) {
        GameDelegates& hub = g.Delegates();
        hub.currentPowerChanged.Subscribe([&](float p) { powers.push_back(p); });
        hub.currentTwistChanged.Subscribe([&](float t) { twists.push_back(t); });
        hub.currentNeedleChanged.Subscribe([&](float) { ++needles; });
        hub.gameControllerExecuteStateChanged.Subscribe([&](EExecuteState) { ++executeStates; });
        hub.playerAvatarCompleteSwing.Subscribe([&] { ++completes; });
        hub.playerAvatarStrikeBall.Subscribe([&] { ++strikes; });
        hub.scoreDisplayedChanged.Subscribe([&](float v) { shown.push_back(v); });
        g.playerAvatarIndexChanged.Subscribe([&] { ++choices; });
    };
    GameController& c = round.Start();
    PlayToEnd(c);
    ASSERT_EQ(c.State(), EState::Fini);
    const int strokes = c.Holes()[0].StrokesTaken();
    // The tee shot pulled (a step, then the let-go's rest), the putts through their own pull.
    EXPECT_GE(powers.size(), 1u);
    EXPECT_EQ(powers.size(), twists.size());
    EXPECT_GT(needles, 10);
    EXPECT_GE(executeStates, 3);
    EXPECT_EQ(strikes, strokes);
    EXPECT_EQ(completes, strikes) << "every swing that struck ended";
    c.SetScoreDisplayed(120);
    c.SetScoreDisplayed(120);
    EXPECT_EQ(shown, (std::vector<float>{120, 120}));
    EXPECT_EQ(c.ScoreDisplayed(), 120);
    auto sdk = Tivra3PrimeLegacy::testing::FakeSdk::Install();
    const int chosen = GameController::PlayerAvatarIndex();
    c.SetPlayerAvatarIndex(chosen);
    c.SetPlayerAvatarIndex(chosen);
    EXPECT_EQ(choices, 2);
    EXPECT_TRUE(GolfLocalStorage::HasChangedPlayerAvatarIndex());
}

// The stance slider reaches the controller through the hub alone: the shot's vertical spin, held to the club's
// range, and nothing before the match.
TEST(GolfEventHub, TheStanceSliderIsHeardOnTheHubAsTheShotsVerticalSpin) {
    Round round("STANDARD", "Meadowbrook", 1, "3,100", 42);
    round.config = std::make_unique<DataLockerConfig>(round.joinRecord);
    round.controller = std::make_unique<GameController>(*round.config, round.tunings);
    GameController& c = *round.controller;
    c.Delegates().stanceSliderChanged.Raise(0.5f);
    EXPECT_EQ(c.CurrentShotParams().spin.y, 0.0f) << "before the match";
    c.OnAssetsReady();
    c.StartGame(42, round.startRecord, round.joinRecord);
    for (int frame = 0; frame < 600 && c.State() != EState::PlanningIdle; ++frame) {
        PlayFrame(c);
    }
    ASSERT_EQ(c.State(), EState::PlanningIdle);
    const Vec2 range = c.CurrentClubSubTuning().stanceRange;
    c.Delegates().stanceSliderChanged.Raise(range.y);
    EXPECT_EQ(c.CurrentShotParams().spin.y, range.y);
    EXPECT_TRUE(c.CurrentShotData()->movedStanceSlider);
    c.Delegates().stanceSliderChanged.Raise(range.x - 1);
    EXPECT_EQ(c.CurrentShotParams().spin.y, range.x) << "held to the club's range";
}

// Each frame of planning tells the aim ring's size by the camera's distance to the final aim; not outside planning.
TEST(GolfEventHub, PlanningTellsTheAimRingsSizeByTheCamerasDistance) {
    Round round("STANDARD", "Meadowbrook", 1, "3,100", 42);
    std::vector<float> sizes;
    round.beforeStart = [&](GameController& g) {
        g.Delegates().aimPointInteractionSizeChanged.Subscribe([&](float size) { sizes.push_back(size); });
    };
    GameController& c = round.Start();
    for (int frame = 0; frame < 600 && c.State() != EState::PlanningIdle; ++frame) {
        PlayFrame(c);
    }
    ASSERT_EQ(c.State(), EState::PlanningIdle);
    const ShotParams& shot = c.CurrentShotParams();
    const Vec3 aim = shot.aimPointAdjusted ? *shot.aimPointAdjusted : shot.aimPoint;
    // The authored sizes: 4 m at 100 m, 12 m at 400 m.
    c.UpdateAimPointSize(aim + Vec3(0, 100, 0));
    c.UpdateAimPointSize(aim + Vec3(0, 0, -400));
    EXPECT_EQ(sizes, (std::vector<float>{4, 12}));
    EXPECT_EQ(c.AimPointInteractionSize(), 12);
    c.SwingButtonClicked();
    ASSERT_EQ(c.State(), EState::ExecuteIdle);
    c.UpdateAimPointSize(aim + Vec3(0, 100, 0));
    EXPECT_EQ(sizes.size(), 2u) << "the swing tells no ring";
}

TEST(GolfEventHub, AnInterfaceThatRunsTheWipeHoldsTheNextHoleUntilItsEnd) {
    Round round("STANDARD", "_CATA", 2, "3,100", 4);
    int wipes = 0;
    round.beforeStart = [&](GameController& g) {
        g.interfaceRunsHoleWipe = true;
        g.Delegates().beginHoleTransition.Subscribe([&] { ++wipes; });
    };
    GameController& c = round.Start();
    for (int frame = 0; frame < 60 * 60 * 10 && c.State() != EState::Interhole; ++frame) {
        PlayFrame(c);
    }
    ASSERT_EQ(c.State(), EState::Interhole);
    c.Delegates().betweenShotReportComplete.Raise();
    EXPECT_EQ(wipes, 1);
    // Three seconds: five times the round's own wipe, and still the hole waits.
    for (int frame = 0; frame < 180; ++frame) {
        Tick(c);
    }
    EXPECT_EQ(c.State(), EState::Interhole) << "no wipe's end, no next hole";
    EXPECT_EQ(c.CurrentHoleIndex(), 0);
    c.Delegates().completeHoleTransition.Raise();
    EXPECT_EQ(c.CurrentHoleIndex(), 1);
    EXPECT_EQ(c.State(), EState::ShotIntro);
}

// A wipe whose end never comes (its interface gone, its clip stopped) must not hold the round for good.
TEST(GolfEventHub, AWipeWhoseEndNeverComesLetsTheNextHoleBeginAFewSecondsOn) {
    Round round("STANDARD", "_CATA", 2, "3,100", 4);
    round.beforeStart = [&](GameController& g) { g.interfaceRunsHoleWipe = true; };
    GameController& c = round.Start();
    for (int frame = 0; frame < 60 * 60 * 10 && c.State() != EState::Interhole; ++frame) {
        PlayFrame(c);
    }
    ASSERT_EQ(c.State(), EState::Interhole);
    c.Delegates().betweenShotReportComplete.Raise();
    for (int frame = 0; frame < 300 && c.CurrentHoleIndex() == 0; ++frame) {
        Tick(c);
    }
    EXPECT_EQ(c.CurrentHoleIndex(), 1);
}

TEST(GolfEventHub, ATurboShotTellsHowItEndedAndItsPointsAsRecorded) {
    Round round("TURBODRIVE", "Meadowbrook", 1, "3,100", 6);
    round.joinRecord["TURBOPUTTPROB"] = tivra::Value(0);
    std::vector<int> totals;
    float closeness = -1;
    round.beforeStart = [&](GameController& g) {
        g.Delegates().turboComplete.Subscribe([&](BallMoment::EState, float metres, int base, int, int total) {
            closeness = metres;
            totals.push_back(total);
            EXPECT_EQ(base, GolfScoring::kTurboDriveBaseScore);
        });
    };
    GameController& c = round.Start();
    PlayToEnd(c);
    ASSERT_EQ(c.State(), EState::Fini);
    ASSERT_EQ(totals.size(), 1u);
    const PlayerShotData& shot = c.Holes().at(0).shots.at(0);
    EXPECT_EQ(totals[0], shot.turboDrivePoints);
    EXPECT_EQ(closeness, shot.turboDriveCloseness);
    EXPECT_EQ(c.Result()->score.totalScore, shot.turboDrivePoints);
}

}  // namespace
}  // namespace Tivra3PrimeGolf
