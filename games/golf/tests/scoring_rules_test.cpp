// The point formulas at the values where they turn: the pin, the hundred-foot line, the least turbo deduction, the
// quality tiers and the generations' green bonuses.

#include <gtest/gtest.h>

#include <vector>

#include "games/golf/flow/golf_scoring.h"
#include "games/golf/physics/game_tuning.h"

namespace Tivra3PrimeGolf {
namespace {

TEST(GolfScoringRules, OnGreenPointsAndGreenBonusesByGeneration) {
    struct Case {
        int gen;
        float feet;
        int points;
    };
    // Points fall in a straight line to 0 at 100 feet, from 500 for generation 0 and 400 for
    // generation 2. At 50 feet that gives 250 and 200. At 150 feet the line would reach -250, so
    // it is held at 0. Half a foot gives 497.5, and the expected 498 shows that the result is not
    // truncated.
    for (const Case& c : std::vector<Case>{{0, 100, 0},
                                           {0, 150, 0},
                                           {0, 50, 250},
                                           {0, 0.5f, 498},
                                           {0, 0, 500},
                                           {2, 100, 0},
                                           {2, 50, 200},
                                           {2, 0, 400}}) {
        EXPECT_EQ(GolfScoring::CalculateOnGreenPoints(c.gen, c.feet), c.points) << c.gen << " " << c.feet;
    }
    struct Bonus {
        int gen;
        int parDelta;
        int points;
        const char* text;
    };
    // The bonus turns at a different par delta in each generation: -2 earns nothing in generation
    // 0 but 400 in generation 2.
    for (const Bonus& b : std::vector<Bonus>{{0, -3, 400, "Early On"},
                                             {0, -2, 0, ""},
                                             {2, -4, 800, "Early On"},
                                             {2, -2, 400, "Green In Regulation"},
                                             {2, -1, 0, ""}}) {
        const int points = GolfScoring::CalculateEarlyOnBonusPoints(b.gen, b.parDelta);
        EXPECT_EQ(points, b.points) << b.gen << " " << b.parDelta;
        // The text is chosen from the generation and the points, not the par delta. The generation
        // is needed because 400 points read "Early On" in generation 0 and "Green In Regulation"
        // in generation 2.
        EXPECT_EQ(GolfScoring::DetermineEarlyOnString(b.gen, points), b.text);
    }
    EXPECT_EQ(GolfScoring::DetermineEarlyOnString_ExpandedResults(2, 400), "Green In Reg");
}

TEST(GolfScoringRules, DistancesTurboAndSpeedGolfNeverGoNegative) {
    // A ball within the cup's radius is no distance away, never a negative one.
    EXPECT_EQ(GolfScoring::CalcBallToHoleDistance(Vec3(0.05f, 3, 0), Vec3(0, 0, 0)), 0.0f);
    // Height is ignored: 3 and 4 on the ground make 5, whatever the 9 in y, and the cup's radius
    // is then taken off.
    EXPECT_NEAR(GolfScoring::CalcBallToHoleDistance(Vec3(3, 0, 4), Vec3(0, 9, 0)), 5 - GameTuning::kHoleRadius, 1e-5f);
    struct Turbo {
        bool holed;
        float metres;
        int deduction;
    };
    // One point is lost per inch, rounded up: 1 m is 39.37 inches and costs 40, and 0.2 inch still
    // costs 1. 300 m is over 11,800 inches, so the deduction stops at 10000 and the total at 0. A
    // holed ball loses nothing, even with a distance of 2 passed in.
    for (const Turbo& t :
         std::vector<Turbo>{{true, 2, 0}, {false, 0.2f / 39.37008f, 1}, {false, 1, 40}, {false, 300, 10000}}) {
        const TurboScore s = GolfScoring::TurboDrive_CalculateScore(t.holed, t.metres);
        EXPECT_EQ(s.base, 10000);
        EXPECT_EQ(s.deduction, t.deduction) << t.metres;
        EXPECT_EQ(s.total, 10000 - t.deduction);
    }
    // 100 points for each second left of 120: 89.5 seconds left give 8950. Past 120 the score
    // stays at 0.
    EXPECT_EQ(GolfScoring::SpeedGolf_TimeTakenToScore(30.5f), 8950);
    EXPECT_EQ(GolfScoring::SpeedGolf_TimeTakenToScore(120), 0);
    EXPECT_EQ(GolfScoring::SpeedGolf_TimeTakenToScore(400), 0);
    // The result equals 6000 less 100 points a second of error, here 350. An error of 90 seconds
    // would go below zero and is held at 0.
    EXPECT_EQ(GolfScoring::SpeedGolf_ParTimeErrorToScore(-3.5f), 5650);
    EXPECT_EQ(GolfScoring::SpeedGolf_ParTimeErrorToScore(-90), 0);
}

TEST(GolfScoringRules, PuttPointsFollowTheBandAndTheQualityIsTheHighestTierReached) {
    std::vector<PuttingGreenDifficultyTuning> bands(4);
    // Only the Mid row is doubled by this: 60 inches give 353.55 x 2 = 707.1, rounded up to 708.
    bands[1].scoreMult = 2;
    std::vector<PuttingGreenQualityTuning> tiers(3);
    // The first tier is not Bad: a score below every threshold is Bad all the same.
    tiers[0] = {EPuttingGreenQuality::Okay, "", "", 100};
    tiers[1] = {EPuttingGreenQuality::Good, "", "", 500};
    tiers[2] = {EPuttingGreenQuality::Amazing, "", "", 1500};
    PuttSequenceData putt;
    putt.distanceFt = 10;
    struct Case {
        EPuttingGreenDifficulty band;
        float closenessInches;
        int points;
        EPuttingGreenQuality quality;
    };
    using Q = EPuttingGreenQuality;
    using D = EPuttingGreenDifficulty;
    // At 0 inches the curve alone gives 1000, so the expected 1500 includes 500 more for a perfect
    // putt. It also lands exactly on the Amazing threshold, which shows that a threshold counts as
    // reached. At 500 inches the base of the power would be negative, and a negative number to the
    // power 1.5 is not a number, so the distance has to be limited first.
    for (const Case& c : std::vector<Case>{{D::Near, 0, 1500, Q::Amazing},
                                           {D::Near, 60, 354, Q::Okay},  // 1000 x 0.5^1.5 = 353.55
                                           {D::Mid, 60, 708, Q::Good},
                                           {D::Near, 110, 25, Q::Bad},  // 1000 x (1/12)^1.5 = 24.06
                                           {D::Near, 120, 0, Q::Bad},
                                           {D::Near, 500, 0, Q::Bad}}) {
        putt.difficulty = c.band;
        const PuttingScore s = GolfScoring::PuttingGreen_CalculateScore(putt, bands, tiers, c.closenessInches);
        EXPECT_EQ(s.points, c.points) << c.closenessInches;
        EXPECT_EQ(s.quality, c.quality) << c.closenessInches;
    }
}

}  // namespace
}  // namespace Tivra3PrimeGolf
