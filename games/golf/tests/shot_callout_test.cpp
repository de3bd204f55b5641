// The strike's call and sound: the shot's shape by needle and twist, and the club's strike by the needle.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/golf/flow/game_controller.h"
#include "games/golf/physics/authored_tunings.h"
#include "games/golf/presentation/golf_sounds.h"

namespace Tivra3PrimeGolf {
namespace {

// The needle picks the row and the twist the column. Beyond +0.15 of needle the calls run Push,
// Slice, Push Slice as the twist goes from below -0.5 to above 0.5; below -0.15 they run Pull
// Hook, Hook, Pull; between the two, Draw, Straight, Fade. A needle of 0 is Perfect whatever the
// twist, so it has to be decided before the rest.
TEST(GolfShotCallout, TheShapeIsReadFromTheNeedleAndTheTwist) {
    struct Case {
        float twist, needle;
        const char* type;
        const char* text;
    };
    // Tolerances 0.5 of twist and 0.15 of needle; their edges fall inside.
    const Case cases[] = {
        {0.9f, 0, "HitPerfect", "Perfect!"},
        {-0.9f, 0, "HitPerfect", "Perfect!"},
        {-0.6f, 0.3f, "HitPush", "Push!"},
        {0, 0.3f, "HitSlice", "Slice!"},
        {0.6f, 0.3f, "HitPushSlice", "Push Slice!"},
        {-0.6f, 0.1f, "HitDraw", "Draw!"},
        {0.5f, 0.15f, "HitStraight", "Straight!"},
        {-0.5f, -0.15f, "HitStraight", "Straight!"},
        {0.6f, -0.1f, "HitFade", "Fade!"},
        {-0.6f, -0.3f, "HitPullHook", "Pull Hook!"},
        {0, -0.3f, "HitHook", "Hook!"},
        {0.6f, -0.3f, "HitPull", "Pull!"},
    };
    for (const Case& c : cases) {
        // The tolerances are passed in, twist first and then needle. Both are floats, so swapping
        // them would compile and only shift the results.
        const CalloutRequest call = GameController::ShotCalloutFor(c.twist, c.needle, 0.5f, 0.15f);
        EXPECT_EQ(call.type, c.type) << c.twist << ", " << c.needle;
        EXPECT_EQ(call.text, c.text) << c.twist << ", " << c.needle;
        EXPECT_EQ(call.layout, ECalloutLayout::Upper);
        // The call names the shape only, with the points left unset instead of set to 0.
        EXPECT_FALSE(call.points.has_value());
    }
}

// The driver's strike depends on the size of the needle and not its side: 0.19 is okay on both
// sides. The value 0.2 itself is already bad, so the limit is not part of the okay range.
TEST(GolfShotCallout, TheClubsStrikeSoundsByTheNeedle) {
    const ClubTuningLibrary clubs = MakeClubTuningLibrary();
    const ClubTuning& driver = clubs.GetClub(0);
    EXPECT_EQ(GolfSounds::StrikeSoundFor(driver, 0), "strike_perfect");
    EXPECT_EQ(GolfSounds::StrikeSoundFor(driver, 0.19f), "strike_okay");
    EXPECT_EQ(GolfSounds::StrikeSoundFor(driver, -0.19f), "strike_okay");
    EXPECT_EQ(GolfSounds::StrikeSoundFor(driver, 0.2f), "strike_bad");
    EXPECT_EQ(GolfSounds::StrikeSoundFor(driver, -0.7f), "strike_bad");
}

TEST(GolfSounds, ADrivesYardsTickAtEachStepAndAStepBelowTwoCountsOne) {
    GolfSounds::DriveCountup countup;
    std::vector<int> ticks;
    // The next tick moves on by whole steps of 10 and not from the yards reached. The tick at 25
    // answers the step at 20 and leaves 30 as the next, so 31 ticks; counted from 25, it would
    // have to wait for 35.
    for (int yards : {0, 3, 10, 12, 25, 31, 33}) {
        if (countup.Reached(yards)) {
            ticks.push_back(yards);
        }
    }
    // One tick a frame at most: a drive that jumps past two steps catches up over the next frames.
    EXPECT_EQ(ticks, (std::vector<int>{0, 10, 25, 31}));
    // With a step of 0 taken literally the next tick would stay at 0 and sound on every frame.
    // Counted as 1, it moves on after the first tick, so a second 0 is silent and 1 ticks.
    GolfSounds::DriveCountup fine{0, 0};
    EXPECT_TRUE(fine.Reached(0));
    EXPECT_FALSE(fine.Reached(0));
    EXPECT_TRUE(fine.Reached(1));
}
TEST(GolfSounds, APuttingRoundSoundsItsCupAndTheBandAsTheBallDropsIn) {
    using S = BallMoment::EState;
    using M = EGameMode;
    struct Case {
        M mode;
        S previous, now;
        std::string band;
        std::vector<std::string> sounds;
    };
    // The sounds belong to the change into EnteringHoleB, from EnteringHole or straight from Roll,
    // and only in the three putting modes. TurboDrive stays silent here although it shares its
    // rules pages with TurboPutt.
    const std::vector<Case> cases = {
        {M::PuttingGreen, S::EnteringHole, S::EnteringHoleB, "putt_holed", {"ball_holed", "putt_holed"}},
        {M::DailyPutt, S::Roll, S::EnteringHoleB, "", {"ball_holed"}},
        {M::TurboPutt, S::EnteringHole, S::EnteringHoleB, "putt_holed", {"ball_holed", "putt_holed"}},
        {M::PuttingGreen, S::EnteringHoleB, S::EnteringHoleB, "putt_holed", {}},  // once, not every step in the cup
        {M::PuttingGreen, S::EnteringHoleB, S::Holed, "putt_holed", {}},
        {M::Standard, S::EnteringHole, S::EnteringHoleB, "putt_holed", {}},  // the cup sounds at the hole's end there
        {M::TurboDrive, S::EnteringHole, S::EnteringHoleB, "putt_holed", {}},
    };
    for (const Case& c : cases) {
        // Compares the whole list, so the order counts too: the ball's sound comes before the
        // band's.
        EXPECT_EQ(GolfSounds::PuttHoledSoundsFor(c.mode, c.previous, c.now, c.band), c.sounds) << int(c.mode);
    }
}
}  // namespace
}  // namespace Tivra3PrimeGolf
