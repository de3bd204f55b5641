// The lobby's clock: what it reads as the lobby runs out, closes early or has no close time yet.

#include "tournament/mode/lobby_clock.h"

#include <gtest/gtest.h>

#include <limits>

namespace TivSuperTournament {
namespace {

TEST(LobbyClock, ReadsMinutesAndSecondsLeftAndZeroOnceTheLobbyHasClosed) {
    struct Case {
        float closeTime, serverTime;
        const char* text;
    };
    for (const Case& c :
         {Case{175.4f, 100, "01:15"}, Case{100.4f, 100, "00:00"}, Case{100, 100, "00:00"},
          // A full lobby closes early: the server brings its close time back to now or before.
          Case{90, 100, "00:00"}, Case{0, 100, "--:--"}, Case{-1, 100, "--:--"}, Case{3700, 100, "60:00"}}) {
        SCOPED_TRACE(c.text);
        LobbyClock clock;
        clock.Update(c.closeTime, true, c.serverTime, 30, 0.016f);
        EXPECT_EQ(clock.Text(), c.text);
    }
}

TEST(LobbyClock, NeverRisesByLessThanASecondAndFillsWithTheWait) {
    LobbyClock clock;
    clock.Update(160, true, 100, 60, 0.016f);
    EXPECT_EQ(clock.Text(), "01:00");
    EXPECT_FLOAT_EQ(clock.Fill(), 0);
    clock.Update(160, true, 130.5f, 60, 0.016f);
    EXPECT_EQ(clock.Text(), "00:29");
    EXPECT_NEAR(clock.Fill(), 30.5f / 60, 1e-5f);
    // A new time sync moves the server time back 0.6 s: the shown time stays; 1.5 s back is shown.
    clock.Update(160, true, 129.9f, 60, 0.016f);
    EXPECT_EQ(clock.Text(), "00:29");
    clock.Update(160, true, 129.0f, 60, 0.016f);
    EXPECT_EQ(clock.Text(), "00:31");
    // An unset close time reads "--:--" and leaves the bar empty.
    clock.Update(0, true, 140, 60, 0.016f);
    EXPECT_EQ(clock.Text(), "--:--");
    EXPECT_FLOAT_EQ(clock.Fill(), 0);
    clock.Update(160, true, 200, 60, 0.016f);
    EXPECT_FLOAT_EQ(clock.Fill(), 1);
}

TEST(LobbyClock, WithoutAServerTimeCountsDownFromTheJoinsEstimate) {
    LobbyClock clock;
    clock.Update(0, false, 0, 12.5f, 0.5f);
    EXPECT_EQ(clock.Text(), "00:12");
    for (int frame = 0; frame < 10; ++frame) {
        clock.Update(0, false, 0, 12.5f, 0.5f);
    }
    EXPECT_EQ(clock.Text(), "00:07");
    for (int frame = 0; frame < 40; ++frame) {
        clock.Update(0, false, 0, 12.5f, 0.5f);
    }
    EXPECT_EQ(clock.Text(), "00:00");
}

// A rejoin brings the server's new estimate: the clock takes it, even a little above what it showed, and counts down
// from it. A value that is no number reads as a closed lobby.
TEST(LobbyClock, ARejoinsEstimateTakesOverFromTheFirstJoins) {
    LobbyClock clock;
    clock.SetApprox(12.5f);
    for (int frame = 0; frame < 10; ++frame) {
        clock.Update(0, false, 0, 12.5f, 0.5f);
    }
    EXPECT_EQ(clock.Text(), "00:07");
    clock.SetApprox(7.9f);
    clock.Update(0, false, 0, 7.9f, 0.1f);
    EXPECT_EQ(clock.Text(), "00:07");
    clock.SetApprox(40);
    clock.Update(0, false, 0, 40, 0.5f);
    EXPECT_EQ(clock.Text(), "00:39");
    clock.SetApprox(std::numeric_limits<float>::quiet_NaN());
    clock.Update(0, false, 0, 0, 0.5f);
    EXPECT_EQ(clock.Text(), "00:00");
}

}  // namespace
}  // namespace TivSuperTournament
