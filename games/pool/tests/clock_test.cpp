// The game clock: the pause allowance, the hold while the balls roll, the spill of the frame that ends the
// allowance, and the end of the game time, each against arithmetic done by hand.

#include <gtest/gtest.h>

#include <vector>

#include "games/pool/flow/game_clock.h"
#include "games/pool/tests/rules_fixture.h"

namespace Tivra3PrimePool::testing {
namespace {

struct ClockRig {
    TestSdk sdk;
    GameClock clock;
    TimerSO so;
    std::vector<double> heard;
    int ended = 0;
    int endedEvents = 0;

    ClockRig(double gameTime, double pauseTime) {
        clock.timer = &so;
        so.GameTimeEndedEvent.Add([this] { ++endedEvents; });
        clock.InitializeClock(gameTime, pauseTime, 30);
        clock.remainingChanged = [this](double t) { heard.push_back(t); };
        clock.gameTimeEnded = [this] { ++ended; };
        clock.StartGameTimer();
    }
};

TEST(PoolClock, PauseSpendsTheAllowanceThenTheSpillAndThenGameTimeEvenWhileHeld) {
    ClockRig r(100, 1);
    r.clock.SetHeld(true);
    r.clock.Tick(0.5);
    EXPECT_EQ(r.clock.GetGameTimeLeft(), 100.0);  // held at the table: nothing counts
    r.clock.SetPaused(true);
    EXPECT_EQ(r.clock.TimeScale(), 0.0);
    r.clock.Tick(0.75);
    EXPECT_EQ(r.clock.GetRemainingPauseTime(), 0.25);
    EXPECT_EQ(r.so.RemainingPauseTimeValue.Value(), 0.25);
    EXPECT_TRUE(r.heard.empty());
    r.clock.Tick(0.5);  // 0.25 of the allowance, 0.25 spilled into game time
    EXPECT_EQ(r.clock.GetRemainingPauseTime(), 0.0);
    EXPECT_EQ(r.clock.GetGameTimeLeft(), 100 + (0.25 - 0.5));
    EXPECT_TRUE(r.clock.IsPaused());
    r.clock.Tick(0.5);  // paused with no allowance: game time runs though held
    EXPECT_EQ(r.clock.GetGameTimeLeft(), 100 + (0.25 - 0.5) - 0.5);
    r.clock.SetPaused(false);
    r.clock.Tick(0.5);  // back at the table, still held
    EXPECT_EQ(r.clock.GetGameTimeLeft(), 100 + (0.25 - 0.5) - 0.5);
    r.clock.SetHeld(false);
    r.clock.Tick(0.5);
    const double left = 100 + (0.25 - 0.5) - 0.5 - 0.5;
    EXPECT_EQ(r.clock.GetGameTimeLeft(), left);
    EXPECT_EQ(r.heard, (std::vector<double>{100 + (0.25 - 0.5), 100 + (0.25 - 0.5) - 0.5, left}));
    EXPECT_EQ(r.so.RemainingGameTimeValue.Value(), left);
    EXPECT_EQ(r.clock.GetGameDuration(), 100 - left);
}

TEST(PoolClock, PausesAreUnlimitedAndTheAllowanceIsSharedBetweenThem) {
    ClockRig r(100, 1);
    for (int i = 0; i < 5; ++i) {
        r.clock.SetPaused(true);
        r.clock.Tick(0.125);
        r.clock.SetPaused(false);
    }
    EXPECT_EQ(r.clock.GetRemainingPauseTime(), 1 - 5 * 0.125);
    EXPECT_EQ(r.clock.GetGameTimeLeft(), 100.0);
    r.clock.SetPaused(true);
    r.clock.SetPaused(true);  // twice in a row is one pause
    r.clock.Tick(0.5);
    EXPECT_EQ(r.clock.GetGameTimeLeft(), 100 + (1 - 5 * 0.125 - 0.5));
}

TEST(PoolClock, TheLastFrameIsHeardBelowZeroAndTheEndIsRaisedOnce) {
    ClockRig r(1, 0);
    r.clock.Tick(0.75);
    r.clock.Tick(0.5);
    EXPECT_EQ(r.heard, (std::vector<double>{0.25, 0.25 - 0.5}));
    EXPECT_EQ(r.clock.GetGameTimeLeft(), 0.0);
    EXPECT_EQ(r.so.RemainingGameTimeValue.Value(), 0.0);
    EXPECT_TRUE(r.clock.HasRunOutOfTime());
    r.clock.Tick(0.5);
    EXPECT_EQ(r.ended, 1);
    EXPECT_EQ(r.endedEvents, 1);
    EXPECT_EQ(r.heard.size(), 2u);

    // A new game starts afresh, and nothing counts before its start.
    r.clock.InitializeClock(10, 0, 30);
    r.clock.Tick(1);
    EXPECT_EQ(r.clock.GetGameTimeLeft(), 10.0);
    EXPECT_FALSE(r.clock.HasRunOutOfTime());
    r.clock.StartGameTimer();
    r.clock.Tick(1);
    EXPECT_EQ(r.clock.GetGameTimeLeft(), 9.0);
}

}  // namespace
}  // namespace Tivra3PrimePool::testing
