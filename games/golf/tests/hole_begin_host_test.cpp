// A hole's beginning through the host: the camera shows the hole from on high for a frame and then cuts behind the
// golfer until planning takes it up again; the hole's weather brings or clears the rain.

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "games/golf/presentation/course_dressing.h"
#include "games/golf/presentation/course_view.h"
#include "games/golf/presentation/golf_camera.h"
#include "games/golf/tests/host_fixture.h"

namespace Tivra3PrimeGolf::Testing {
namespace {

// Steps a frame at a time until the round reaches the state (false after the frame budget).
bool StepUntil(Player& player, GameController& game, EState state, int frames = 2000) {
    for (int i = 0; i < frames && game.State() != state; ++i) {
        player.Step(1);
    }
    return game.State() == state;
}

TEST(GolfHoleBegin, TheTeeModesShowTheHoleOnceThenCutBehindTheGolfer) {
    Register();
    Player player;
    ASSERT_TRUE(LaunchedOnHole(player, "STANDARD", "Meadowbrook"));
    TouchGolfer golfer{player};
    auto* camera = Find<GolfCamera>();
    ASSERT_NE(camera, nullptr);
    ASSERT_TRUE(StepUntil(player, golfer.Game(), EState::ShotIntro));
    // The frame the hole began draws it from on high; the next one stands behind the golfer.
    EXPECT_EQ(camera->CurrentView(), "overhead");
    player.Step(1);
    EXPECT_EQ(camera->CurrentView(), "address");
    player.Step(30);
    EXPECT_EQ(camera->CurrentView(), "address");
    // Planning glides back up over the hole.
    while (golfer.Game().State() != EState::PlanningIdle && golfer.frames < 3000) {
        golfer.Act();
    }
    ASSERT_EQ(golfer.Game().State(), EState::PlanningIdle);
    EXPECT_EQ(camera->CurrentView(), "overhead");
}

TEST(GolfHoleBegin, TheBlendsIntoEachViewTakeTheirOwnTime) {
    using S = EState;
    struct Case {
        S from, to;
        EGameMode mode;
        int putt;
        float seconds;
    };
    const Case cases[] = {
        {S::ShotIntro, S::PlanningIdle, EGameMode::Standard, 0, 1.33f},
        {S::ShotIntro, S::PlanningIdle, EGameMode::SpeedGolf, 0, 0.66f},
        {S::ExecuteIdle, S::PlanningIdle, EGameMode::Standard, 0, 0.66f},
        {S::ExecuteIdle, S::PlanningIdle, EGameMode::SpeedGolf, 0, 0.33f},
        {S::PlanningIdle, S::ExecuteIdle, EGameMode::Hybrid, 0, 0.66f},
        {S::ShotDrop, S::PuttingIntro, EGameMode::Standard, 0, 0.66f},
        {S::ShotDrop, S::PuttingIntro, EGameMode::SpeedGolf, 0, 0.3f},
        // A putting game's first putt starts in place; its later ones glide in.
        {S::LoadingHole, S::PuttingIntro, EGameMode::PuttingGreen, 0, 0},
        {S::ShotDrop, S::PuttingIntro, EGameMode::PuttingGreen, 1, 0.66f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(GolfCamera::BlendSecondsFor(c.from, c.to, c.mode, c.putt), c.seconds)
            << int(c.from) << " to " << int(c.to) << " in mode " << int(c.mode);
    }
}

TEST(GolfHoleBegin, TheGolferStandsAtTheBallFromTheAddressToTheShotsEnd) {
    // Hidden while the hole opens and the player plans, shown from the address to the shot's end, kept as it was
    // between holes.
    for (const EState state :
         {EState::ShotIntro, EState::PlanningIdle, EState::PlanningAimPointDrag, EState::ShotDrop, EState::Fini}) {
        EXPECT_FALSE(CourseView::GolferShown(state, true)) << StateName(state);
    }
    for (const EState state : {EState::ExecuteIdle, EState::PracticeSwingSuccess, EState::PuttingIdle, EState::LiveShot,
                               EState::ShotOutro}) {
        EXPECT_TRUE(CourseView::GolferShown(state, false)) << StateName(state);
    }
    EXPECT_TRUE(CourseView::GolferShown(EState::Interhole, true));
    EXPECT_FALSE(CourseView::GolferShown(EState::Interhole, false));

    Register();
    Player player;
    ASSERT_TRUE(LaunchedOnHole(player, "STANDARD", "Meadowbrook"));
    TouchGolfer golfer{player};
    auto* view = Find<CourseView>();
    ASSERT_NE(view, nullptr);
    while (golfer.Game().State() != EState::LiveShot && golfer.frames < 4000) {
        golfer.Act();
    }
    ASSERT_EQ(golfer.Game().State(), EState::LiveShot);
    player.Step(1);
    const Vec3 atStrike = view->golfer->Position();
    EXPECT_TRUE(view->golfer->ActiveSelf());
    EXPECT_LT(DistanceXZ(atStrike, golfer.Game().CurrentShotParams().startPosition), 1.5f);
    ASSERT_TRUE(StepUntil(player, golfer.Game(), EState::ShotOutro, 4000));
    player.Step(1);
    // The ball is far down the fairway; the golfer is still where it struck.
    EXPECT_GT(DistanceXZ(golfer.Game().Ball().position, atStrike), 20.0f);
    EXPECT_LT(DistanceXZ(view->golfer->Position(), atStrike), 1e-3f);
    EXPECT_TRUE(view->golfer->ActiveSelf());
}

TEST(GolfHoleBegin, ARainyHoleBringsTheRainAndADryOneClearsIt) {
    struct Case {
        const char* hole;
        bool rain;
    };
    for (const Case c : {Case{"WillowBend", true}, Case{"Meadowbrook", false}, Case{"CoralPoint", true}}) {
        Register();
        Player player;
        ASSERT_TRUE(LaunchedOnHole(player, "STANDARD", c.hole));
        TouchGolfer golfer{player};
        ASSERT_TRUE(StepUntil(player, golfer.Game(), EState::ShotIntro)) << c.hole;
        player.Step(2);
        auto* day = Find<DayNightController>();
        ASSERT_NE(day, nullptr);
        EXPECT_EQ(day->rain, c.rain) << c.hole;
        ASSERT_TRUE(day->rainParticle.TryGet());
        EXPECT_EQ(day->rainParticle->ActiveSelf(), c.rain) << c.hole;
        EXPECT_EQ(day->sunSize == 0, c.rain) << c.hole;
    }
}

}  // namespace
}  // namespace Tivra3PrimeGolf::Testing
