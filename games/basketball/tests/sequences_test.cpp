// The start menu's sequence (the opening sweep down to the first spot, cut short by a tap, the menu's loop, the
// way out through the black) and the end of the game's (its own camera round to the front of the shooter, who
// celebrates or hangs his head), through the host's side of the protocol.

#include <gtest/gtest.h>

#include <cmath>

#include "games/basketball/arena/bb_end_game_timelines.h"
#include "games/basketball/arena/bb_game_view.h"
#include "games/basketball/arena/bb_start_menu_timelines.h"
#include "games/basketball/tests/host_fixture.h"
#include "games/basketball/ui/bb_screens.h"

namespace Tivra3PrimeBasketball {
namespace {

using namespace Testing;
using tivra::Vec3;

float Distance(Vec3 a, Vec3 b) {
    return glm::length(a - b);
}

class BasketballSequences : public ::testing::Test {
protected:
    void SetUp() override { Register(); }
    BBWorld& World() { return *Find<BBWorld>(); }
};

TEST_F(BasketballSequences, TheOpeningSweepsToTheMenuAndTheMenuLeavesThroughTheBlack) {
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPRULES", 1}}), Record({{"Seed", 5}})));
    player.Step(30);
    StartMenuTimelineController* menu = World().StartMenuTimelines.TryGet();
    ASSERT_TRUE(menu && menu->startTimeline && menu->loopTimeline && menu->StartMenuCamera && menu->MainCamera);
    auto* screens = Find<BBScreens>();
    const BBStartPoint& spot = *World().court->spots.CurrentStartPoint;
    // The menu's own camera and figure while the opening plays; the game's camera is off.
    EXPECT_TRUE(menu->startTimeline->IsPlaying());
    EXPECT_FALSE(menu->MainCamera->Enabled());
    EXPECT_TRUE(menu->StartMenuCamera->Owner().ActiveInHierarchy());
    EXPECT_EQ(screens->renderCamera.TryGet(), menu->StartMenuCamera.TryGet());
    EXPECT_TRUE(menu->startMenuCharacter->ActiveSelf());
    EXPECT_FALSE(menu->playerCharacter->ActiveSelf());
    const Vec3 early = menu->StartMenuCamera->Owner().Position();
    EXPECT_GT(Distance(early, spot.CameraPoint), 2.0f) << "half a second in, the sweep is still high and far";
    EXPECT_FALSE(menu->OpeningDone());
    // A tap half a second in jumps to the menu; the loop takes over from the opening's marker.
    SkipOpening(player);
    EXPECT_TRUE(menu->OpeningDone());
    EXPECT_FALSE(player.Find("PLAY").IsNull());
    EXPECT_TRUE(menu->loopTimeline->IsPlaying());
    EXPECT_FALSE(menu->startTimeline->IsPlaying());
    EXPECT_LT(Distance(menu->StartMenuCamera->Owner().Position(), spot.CameraPoint), 0.5f);
    // The loop moves the camera round the spot, never far from it.
    const Vec3 before = menu->StartMenuCamera->Owner().Position();
    player.Step(60);
    const Vec3 later = menu->StartMenuCamera->Owner().Position();
    EXPECT_GT(Distance(before, later), 0.02f);
    EXPECT_LT(Distance(later, spot.CameraPoint), 0.5f);
    // PLAY (through the rules, never opened yet): the start record is asked for only once the screen is black, and
    // the game's camera and shooter take over behind the black.
    ASSERT_TRUE(player.Tap("PLAY"));
    player.Step(5);
    ASSERT_TRUE(PlayThroughRules(player));
    player.Step(15);
    EXPECT_FALSE(World().GameController);
    EXPECT_FALSE(menu->MainCamera->Enabled());
    player.Step(30);
    player.Step(10);
    ASSERT_TRUE(World().GameController);
    EXPECT_TRUE(menu->MainCamera->Enabled());
    EXPECT_FALSE(menu->StartMenuCamera->Owner().ActiveInHierarchy());
    EXPECT_EQ(screens->renderCamera.TryGet(), menu->MainCamera.TryGet());
    EXPECT_FALSE(menu->startMenuCharacter->ActiveSelf());
    EXPECT_TRUE(menu->playerCharacter->ActiveSelf());
    EXPECT_FALSE(menu->loopTimeline->IsPlaying());
}

// Left alone, the opening reaches the menu at its own time; a skipped start screen plays no opening at all.
TEST_F(BasketballSequences, TheMenuComesInAsTheOpeningEndsAndASkippedStartHasNone) {
    {
        Player player;
        ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPRULES", 1}}), Record({{"Seed", 5}})));
        StartMenuTimelineController* menu = World().StartMenuTimelines.TryGet();
        ASSERT_TRUE(menu);
        int frames = 0;
        while (player.Find("PLAY").IsNull() && frames < 600) {
            player.Step(1);
            ++frames;
        }
        const float at = menu->startTimeline->IsPlaying() ? menu->startTimeline->Time() : 0;
        EXPECT_TRUE(menu->loopTimeline->IsPlaying() || at >= StartMenuTimelineController::kMenuAt);
        EXPECT_FALSE(player.Find("PLAY").IsNull());
    }
    {
        Player player;
        ASSERT_TRUE(StartedDirectly(player, kGame, 1, 5));
        StartMenuTimelineController* menu = World().StartMenuTimelines.TryGet();
        ASSERT_TRUE(menu && World().GameController);
        EXPECT_FALSE(menu->startTimeline->IsPlaying());
        EXPECT_TRUE(menu->MainCamera->Enabled());
        EXPECT_TRUE(menu->playerCharacter->ActiveSelf());
        EXPECT_FALSE(menu->startMenuCharacter->ActiveSelf());
    }
}

// The end: its own camera comes round to the front of the shooter's spot; a game that scored is happy, a daily
// game that scored nothing and a sudden death with a miss are sad.
TEST_F(BasketballSequences, TheEndComesRoundToTheShooterHappyOrSad) {
    struct Case {
        const char* mode;
        bool missFirst;
        bool sad;
    };
    const Case cases[] = {{"", false, false}, {"DAILY", false, true}, {"SUDDENDEATH", true, true}};
    for (const Case& c : cases) {
        Player player;
        Value start = Record({{"Seed", 7}});
        if (*c.mode) {
            start[c.mode] = 1;
        }
        ASSERT_TRUE(Launched(player, kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), start));
        player.Step(120);
        BBWorld& world = World();
        ASSERT_TRUE(world.GameController) << c.mode;
        Shooter shooter{player, world};
        if (c.missFirst) {
            ASSERT_TRUE(shooter.Take(BBShotParams::EShotMadeType::Miss)) << c.mode;
            for (int i = 0; i < 600 && !shooter.Over(); ++i) {
                player.Step(1);
            }
        } else {
            world.QuitGame();
            player.Step(2);
        }
        ASSERT_TRUE(shooter.Over()) << c.mode;
        EndGameTimelineController* end = world.EndGameTimelines.TryGet();
        ASSERT_TRUE(end && end->EndGameCamera && end->MainCamera) << c.mode;
        EXPECT_FALSE(end->Owner().ActiveSelf()) << "not before the results' wait";
        player.Step(150);
        ASSERT_TRUE(end->Owner().ActiveSelf()) << c.mode;
        EXPECT_EQ(EndGameTimelineController::IsSad(*world.GameController), c.sad) << c.mode;
        EXPECT_EQ(
            (c.sad ? end->startTimeline_Sad : end->startTimeline_Happy)->IsPlaying() || end->loopTimeline->IsPlaying(),
            true)
            << c.mode;
        EXPECT_FALSE((c.sad ? end->startTimeline_Happy : end->startTimeline_Sad)->IsPlaying()) << c.mode;
        EXPECT_FALSE(end->MainCamera->Enabled()) << c.mode;
        EXPECT_EQ(Find<BBScreens>()->renderCamera.TryGet(), end->EndGameCamera.TryGet()) << c.mode;
        EXPECT_TRUE(end->endGameCharacter->ActiveSelf()) << c.mode;
        EXPECT_FALSE(end->playerCharacter->ActiveSelf()) << c.mode;
        // Come to rest in front of the shooter (between it and the hoop), the figure celebrating or sad.
        player.Step(200);
        EXPECT_TRUE(end->loopTimeline->IsPlaying()) << c.mode;
        const Vec3 at = end->endGameCharacter->Position();
        const Vec3 cam = end->EndGameCamera->Owner().Position();
        const Vec3 toHoop = glm::normalize(Vec3(-at.x, 0, -at.z));
        EXPECT_GT(glm::dot(cam - at, toHoop), 1.0f) << c.mode;
        EXPECT_LT(Distance(cam, at), 6.0f) << c.mode;
        const auto motion = end->endGameMotion->CurrentMotion();
        EXPECT_EQ(motion, c.sad ? BBStartMenuCharacter::Motion::Sad : BBStartMenuCharacter::Motion::Celebrate)
            << c.mode;
    }
}

}  // namespace
}  // namespace Tivra3PrimeBasketball
