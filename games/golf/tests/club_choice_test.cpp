// Which clubs may play a shot, which one the aim point chooses, and the swing meter that follows the club.

#include <gtest/gtest.h>

#include "games/golf/tests/round_driver.h"

namespace Tivra3PrimeGolf::testing {
namespace {

ClubTuning Club(std::vector<EShotType> types, float maxDist, int priority) {
    ClubTuning club;
    club.validShotContextTypes = std::move(types);
    club.baseTuning.maxDist = maxDist;
    club.baseTuning.priority = priority;
    return club;
}

TEST(GolfClubChoice, TheLibraryAllowsClubsByShotAndLieAndReachesAsFarAsItsLongest) {
    const ClubTuningLibrary library = MakeClubTuningLibrary();
    struct Case {
        ShotContext context;
        std::vector<int> clubs;
        float range;
    };
    const Case cases[] = {
        // Driver 280, wood 230, iron 170, wedge 110 (70 from the sand) and putter 30 yards, in metres.
        {{EShotType::Tee, ESurfaceType::Fairway}, {0, 1, 2, 3}, 280 * 0.9144f},
        {{EShotType::Strike, ESurfaceType::Rough}, {1, 2, 3}, 230 * 0.9144f},
        {{EShotType::Putt, ESurfaceType::Green}, {4}, 30 * 0.9144f},
        {{EShotType::Putt, ESurfaceType::Rough}, {}, 0},  // the putter plays only from the green and fringe
        {{EShotType::None, ESurfaceType::Fairway}, {}, 0},
    };
    for (const Case& c : cases) {
        std::vector<int> valid{99};
        float range = -1;
        GameController::CalculateValidClubs(library, valid, range, c.context);
        EXPECT_EQ(valid, c.clubs) << int(c.context.type) << " " << int(c.context.surfaceType);
        EXPECT_FLOAT_EQ(range, c.range);
    }
    // The wedge's sand tuning is its reach from the sand.
    ClubTuningLibrary wedges;
    wedges.clubs = {library.clubs[3]};
    std::vector<int> valid;
    float range = 0;
    GameController::CalculateValidClubs(wedges, valid, range, {EShotType::Strike, ESurfaceType::Sand});
    EXPECT_FLOAT_EQ(range, 70 * 0.9144f);
}

TEST(GolfClubChoice, TheShortestClubThatReachesPastTheAimIsChosenWithinPriority) {
    ClubTuningLibrary library;
    library.clubs = {
        Club({EShotType::Strike}, 200, 100),  // 0
        Club({EShotType::Strike}, 100, 100),  // 1
        Club({EShotType::Strike}, 150, 100),  // 2
        Club({EShotType::Strike}, 50, 50),    // 3: reaches less far but of lower priority
    };
    const Vec3 start(0, 10, 0);
    struct Case {
        float distance;
        std::vector<int> valid;
        int club;
    };
    const Case cases[] = {
        // Equal priority: the shortest reach wins whatever the order.
        {90, {0, 1, 2}, 1},
        {120, {0, 1, 2}, 2},
        // Exactly at a club's reach does not choose it.
        {100, {0, 1, 2}, 2},
        // A later club of lower priority never replaces the pick, even reaching less far.
        {30, {0, 1, 2, 3}, 1},
        // A later club must also reach less far than the pick, whatever its priority.
        {30, {3, 1}, 3},
        // Nothing reaches: the first valid club; nothing valid: the library's first club.
        {250, {2, 0, 1}, 2},
        {250, {}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameController::CalculateClub(library, start, start + Vec3(0, 0, c.distance), ESurfaceType::Fairway,
                                                c.valid),
                  c.club)
            << c.distance;
    }
    // The distance is straight, height included: 80 across and 60 up is 100, past the 100 club's reach.
    EXPECT_EQ(GameController::CalculateClub(library, start, start + Vec3(80, 60, 0), ESurfaceType::Fairway, {0, 1, 2}),
              2);
}

TEST(GolfClubChoice, TheClubFollowsTheAimPointAndTheSwingMeterFollowsTheClub) {
    Round round("STANDARD", "Meadowbrook", 1, "3,100", 42);
    std::vector<int> changes;
    int meterChanges = 0;
    GameController& c = round.Start();
    c.workingClubChanged.Subscribe(
        [&](int index, const ClubTuning&, const ClubSubTuning&) { changes.push_back(index); });
    c.workingExecuteTuningChanged.Subscribe([&](const ExecuteTuning&) { ++meterChanges; });
    for (int frame = 0; frame < 60 * 60 && c.State() != EState::ShotIntro; ++frame) {
        if (c.State() == EState::Interhole) {
            c.CompleteBetweenShotReport();
        }
        c.Update(1.0f / 60.0f, true);
    }
    ASSERT_EQ(c.State(), EState::ShotIntro);
    EXPECT_EQ(c.ValidClubs(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(c.MaxTargetingRange(), 280 * 0.9144f);
    c.AimButtonClicked();
    ASSERT_EQ(c.State(), EState::PlanningIdle);

    const Vec3 ball = c.Ball().position;
    const Vec3 along = Normalized(Vec3(c.CurrentHole()->CurrentFlag().position.x - ball.x, 0,
                                       c.CurrentHole()->CurrentFlag().position.z - ball.z));
    changes.clear();
    meterChanges = 0;
    c.SetAimPoint(ball + along * 60.0f);  // a wedge's shot
    EXPECT_EQ(c.CurrentShotParams().clubIndex, 3);
    ExecuteTuning wedge = round.tunings.flow.baseExecuteTuning;
    wedge.Apply(round.tunings.clubs.GetClub(3).baseTuning.executeTuning);
    EXPECT_FLOAT_EQ(c.WorkingExecuteTuning().needleSpeed, wedge.needleSpeed);
    EXPECT_FLOAT_EQ(c.WorkingExecuteTuning().rainbowWidth, wedge.rainbowWidth);
    c.SetAimPoint(ball + along * 62.0f);   // the same club: nothing is raised
    c.SetAimPoint(ball + along * 240.0f);  // only the driver reaches
    EXPECT_EQ(changes, (std::vector<int>{3, 0}));
    EXPECT_EQ(meterChanges, 2);
    EXPECT_EQ(c.CurrentShotParams().clubIndex, 0);
    EXPECT_NE(c.WorkingExecuteTuning().needleSpeed, wedge.needleSpeed);
}

}  // namespace
}  // namespace Tivra3PrimeGolf::testing
