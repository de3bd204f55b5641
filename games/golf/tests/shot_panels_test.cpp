// The bars and small panels round a shot: the top bar that follows the round's state, the putting camera's hint
// on the green, and the indicator that hears each strike.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "games/common/services/stored_settings.h"
#include "games/golf/tests/host_fixture.h"
#include "games/golf/ui/golf_hints.h"
#include "games/golf/ui/putting_camera_hint_panel.h"
#include "games/golf/ui/shot_history_indicator.h"
#include "games/golf/ui/top_buttons_panel.h"

namespace Tivra3PrimeGolf::Testing {
namespace {

TEST(GolfShotPanels, TheTopBarShowsFromTheShotsIntroToTheDropAndAtTheEndOnlyInTheTurboModes) {
    for (int value = int(EState::Init); value <= int(EState::Fini); ++value) {
        const EState state = EState(value);
        const bool inPlay = value >= int(EState::ShotIntro) && value <= int(EState::ShotDrop);
        const bool atEnd = state == EState::PreFini || state == EState::Fini;
        for (const EGameMode mode :
             {EGameMode::Standard, EGameMode::PuttingGreen, EGameMode::TurboDrive, EGameMode::TurboPutt}) {
            const bool turbo = mode == EGameMode::TurboDrive || mode == EGameMode::TurboPutt;
            EXPECT_EQ(TopButtonsPanel::ShownIn(state, mode), inPlay || (atEnd && turbo))
                << StateName(state) << " in " << GameModeName(mode);
        }
    }
    EXPECT_THROW(TopButtonsPanel::ShownIn(EState(int(EState::Fini) + 1), EGameMode::Standard), std::out_of_range);
    EXPECT_THROW(TopButtonsPanel::ShownIn(EState(-1), EGameMode::Standard), std::out_of_range);
}

// Two holes by touches: the bar is up while the player plans and swings, down while the report between the holes
// shows, and gone once the card is up. The indicator hears every strike the records count.
TEST(GolfShotPanels, TheTopBarGoesBetweenHolesAndTheIndicatorHearsEachStrike) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame,
                         Record({{"GM", "STANDARD"}, {"PH", "Meadowbrook"}, {"NH", 2}, {"SKIPSTART", 1}}),
                         Record({{"Seed", 9}, {"GMSR", "STANDARD"}, {"T", 600}})));
    Tivra3PrimeCommon::StoredSettings::SetFlag(GolfHints::kAimingDone, true);
    player.Step(60);
    TouchGolfer golfer{player};
    const TopButtonsPanel* bar = Find<TopButtonsPanel>();
    ASSERT_NE(bar, nullptr);
    bool seenInPlanning = false, seenInInterhole = false;
    for (int moves = 0; moves < 600 && golfer.Act(); ++moves) {
        const EState state = golfer.Game().State();
        if (state == EState::PlanningIdle) {
            seenInPlanning = true;
            EXPECT_TRUE(bar->Owner().ActiveSelf()) << "planning";
        } else if (state == EState::Interhole) {
            seenInInterhole = true;
            EXPECT_FALSE(bar->Owner().ActiveSelf()) << "between holes";
        }
    }
    ASSERT_EQ(golfer.Game().State(), EState::Fini);
    EXPECT_TRUE(seenInPlanning);
    EXPECT_TRUE(seenInInterhole);
    EXPECT_FALSE(bar->Owner().ActiveSelf()) << "at the end of a Standard round";
    int strokes = 0;
    for (const PlayerHoleData& hole : golfer.Game().Holes()) {
        for (const PlayerShotData& shot : hole.shots) {
            strokes += shot.isPenaltyStroke ? 0 : 1;
        }
    }
    EXPECT_GT(strokes, 2);
    EXPECT_EQ(Find<ShotHistoryIndicator>()->ShotsHeard(), strokes);
}

// A player who has done the first putting hints meets the camera's hint at the putt, where the round lets its
// camera be dragged; it goes with the next change of state and comes back at the next putt.
TEST(GolfShotPanels, TheCameraHintShowsAtThePuttAndGoesWithTheNextState) {
    Register();
    Player player;
    ASSERT_TRUE(Launched(player, kGame, Record({{"GM", "PUTTING"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}}),
                         Record({{"Seed", 11}, {"GMSR", "PUTTING"}, {"T", 300}})));
    Tivra3PrimeCommon::StoredSettings::SetFlag(GolfHints::kPuttDone, true);
    GolfHints* hints = Find<GolfHints>();
    ASSERT_FALSE(hints->Chosen());
    hints->puttingCameraDrags = true;
    TouchGolfer golfer{player};
    const PuttingCameraHintPanel* panel = Find<PuttingCameraHintPanel>();
    ASSERT_NE(panel, nullptr);
    int shownAtPutt = 0;
    bool shownElsewhere = false;
    for (int moves = 0; moves < 400 && golfer.Act(); ++moves) {
        const EState state = golfer.Game().State();
        if (state == EState::PuttingIdle && panel->Shown()) {
            ++shownAtPutt;
        } else if (state != EState::PuttingIdle && panel->Shown()) {
            shownElsewhere = true;
        }
    }
    EXPECT_TRUE(hints->Chosen());
    EXPECT_FALSE(hints->PuttHints());
    EXPECT_GT(shownAtPutt, 0);
    EXPECT_FALSE(shownElsewhere);
    EXPECT_TRUE(hints->PuttHintsB()) << "done only by a drag of the camera";
    EXPECT_FALSE(Tivra3PrimeCommon::StoredSettings::GetFlag(GolfHints::kPuttBDone, 0));

    // Where the round has no such drag the hint never shows.
    Player other;
    ASSERT_TRUE(Launched(other, kGame, Record({{"GM", "PUTTING"}, {"PH", "Meadowbrook"}, {"NH", 1}, {"SKIPSTART", 1}}),
                         Record({{"Seed", 11}, {"GMSR", "PUTTING"}, {"T", 300}})));
    TouchGolfer second{other};
    for (int moves = 0; moves < 400 && second.Act(); ++moves) {
        EXPECT_FALSE(Find<PuttingCameraHintPanel>()->Shown());
    }
    EXPECT_FALSE(Find<GolfHints>()->PuttHintsB());
}

}  // namespace
}  // namespace Tivra3PrimeGolf::Testing
