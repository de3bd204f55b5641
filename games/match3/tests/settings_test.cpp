// The settings screen as a player meets it during play: what it says while the game cannot be paused, what it says
// while pause time runs down where the player may pause, a pause the runtime made opening it, and the volume
// switches' pictures following the sliders.

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "games/common/ui/settings_screen.h"
#include "games/match3/tests/host_fixture.h"
#include "games/match3/ui/settings_screen.h"
#include "games/match3/ui/timer.h"
#include "legacy/runtime.h"

namespace Tivra3PrimeMatch3 {
namespace {

using namespace Testing;
using Tivra3PrimeLegacy::Tivra3Runtime;

TEST(Match3SettingsTexts, TheTitleAndMessageFollowThePauseTimeLeft) {
    EXPECT_EQ(SettingsScreen::GetTitle(61), "Game Paused.\nResumes in 1:01");
    EXPECT_EQ(SettingsScreen::GetTitle(125), "Game Paused.\nResumes in 2:05");
    EXPECT_EQ(SettingsScreen::GetTitle(0), "End Early?");
    EXPECT_EQ(SettingsScreen::GetMessage(1),
              "If paused for too long, the game will\nend and submit your current score.");
    EXPECT_EQ(SettingsScreen::GetMessage(0), "Ending the game now will submit your current score.");
    EXPECT_EQ(SettingsScreen::GetSecondsInFormattedString(9), "0:09");
    EXPECT_EQ(SettingsScreen::GetSecondsInFormattedString(600), "10:00");
}

class Match3Settings : public ::testing::Test {
protected:
    Player player;
    Match3Screens* screens = nullptr;
    Tivra3PrimeCommon::SettingsScreen* panel = nullptr;
    SettingsScreen* settings = nullptr;

    // Into play; `userPause` lets the player pause, as the model itself never does.
    void Play(bool userPause) {
        Register();
        player.Boot();
        player.Launch(kGame, Record({{"SKIPSTART", 1}, {"SKIPRULES", 1}}), Record({{"Seed", 7}}));
        ASSERT_NE(player.Until("gameReady", 20), nullptr);
        if (userPause) {
            Tivra3Runtime::Find()->GetPauseHandler().SetUserPauseEnabled(true);
        }
        ASSERT_TRUE(UntilBoardRests(player));
        screens = Find<Match3Screens>();
        ASSERT_TRUE(screens);
        panel = screens->settings.TryGet();
        settings = screens->settingsScreen.TryGet();
        ASSERT_TRUE(panel && settings);
    }
};

// The game cannot be paused: the screen asks whether to end early, says what ending does, shows the running clock
// alone and no pause state.
TEST_F(Match3Settings, WithoutPausesTheScreenAsksWhetherToEndEarly) {
    Play(false);
    ASSERT_TRUE(TapControl(player, "Pause"));
    player.Step(10);
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->title->Text(), "End Early?");
    // Its message over two even lines.
    EXPECT_EQ(panel->body->Text(), "Ending the game now will\nsubmit your current score.");
    EXPECT_TRUE(panel->gameClockSide->ActiveSelf());
    EXPECT_FALSE(panel->pauseClockSide->ActiveSelf());
    EXPECT_FALSE(settings->PauseHandlerParent->ActiveSelf());
    EXPECT_EQ(panel->gameClock->Text(), screens->clock->Text());
}

// Where the player may pause, a pause the runtime made (the app left the front) opens the screen and a pause from
// the HUD does not; the title, message, clocks and pause state follow the pause time down to nothing.
TEST_F(Match3Settings, PauseTimeRunningDownTurnsTheScreenIntoEndEarly) {
    Play(true);
    Tivra3PrimeLegacy::LMPauseHandler& pause = Tivra3Runtime::Find()->GetPauseHandler();
    pause.Pause(true);
    player.Step(1);
    EXPECT_FALSE(panel->IsOpen());
    pause.Resume(true);
    pause.Pause(false);
    player.Step(1);
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_TRUE(settings->PauseHandlerParent->ActiveSelf());

    // The runtime's own updates come every frame while paused; these stand for two of them.
    settings->OnPauseRemainingTimeUpdate(60001);
    EXPECT_EQ(panel->title->Text(), "Game Paused.\nResumes in 1:01");
    EXPECT_EQ(panel->body->Text(), "If paused for too long, the game will\nend and submit your current score.");
    EXPECT_TRUE(panel->pauseClockSide->ActiveSelf());
    EXPECT_FALSE(panel->gameClockSide->ActiveSelf());
    EXPECT_EQ(panel->pauseClock->Text(), "1:01");
    EXPECT_EQ(settings->txt_PauseTitle->Text(), "GAME PAUSED");
    EXPECT_EQ(settings->txt_PauseTitle->color, settings->clr_PauseTitleNormal);
    EXPECT_TRUE(settings->txt_PauseBody->Owner().ActiveSelf());

    settings->OnPauseRemainingTimeUpdate(0);
    EXPECT_EQ(panel->title->Text(), "End Early?");
    EXPECT_EQ(panel->body->Text(), "Ending the game now will\nsubmit your current score.");
    EXPECT_FALSE(panel->pauseClockSide->ActiveSelf());
    EXPECT_TRUE(panel->gameClockSide->ActiveSelf());
    EXPECT_EQ(settings->txt_PauseTitle->Text(), "GAME <b>NOT</b> PAUSED");
    EXPECT_EQ(settings->txt_PauseTitle->color, settings->clr_PauseTitleRed);
    EXPECT_EQ(settings->txt_NotPausedBody->Text(), "Pause time expired, your game is still running.");
    EXPECT_FALSE(settings->txt_PauseBody->Owner().ActiveSelf());

    // Closing ends the player's pause.
    EXPECT_TRUE(pause.IsPaused());
    player.Step(30);
    ASSERT_TRUE(TapControl(player, "Resume"));
    player.Step(10);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(pause.IsPaused());
}

// The music bar dragged to nothing turns its switch off and shows the silent picture, without the switch's own
// handler turning the music off; dragged up again, the sounding picture comes back.
TEST_F(Match3Settings, AVolumeBarAtNothingShowsItsSwitchesSilentPicture) {
    Play(false);
    ASSERT_TRUE(TapControl(player, "Pause"));
    player.Step(10);
    ToggleExtention* music = settings->musicToggleGroups.TryGet();
    ASSERT_TRUE(music && music->onGroup.size() == 1 && music->offGroup.size() == 1);
    EXPECT_TRUE(music->onGroup[0]->ActiveSelf());
    EXPECT_FALSE(music->offGroup[0]->ActiveSelf());
    bool switched = false;
    panel->musicToggle->onValueChanged.Add(panel, [&switched](bool) { switched = true; });
    panel->musicSlider->SetValue(0);
    EXPECT_FALSE(panel->musicToggle->IsOn());
    EXPECT_FALSE(music->onGroup[0]->ActiveSelf());
    EXPECT_TRUE(music->offGroup[0]->ActiveSelf());
    panel->musicSlider->SetValue(0.6f);
    EXPECT_TRUE(panel->musicToggle->IsOn());
    EXPECT_TRUE(music->onGroup[0]->ActiveSelf());
    EXPECT_FALSE(switched);
    // The switch turned by the player swaps the pictures too.
    panel->soundToggle->SetIsOn(false);
    ToggleExtention* sound = settings->soundToggleGroups.TryGet();
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->offGroup[0]->ActiveSelf());
    panel->soundToggle->SetIsOn(true);
    EXPECT_TRUE(sound->onGroup[0]->ActiveSelf());
}

}  // namespace
}  // namespace Tivra3PrimeMatch3
