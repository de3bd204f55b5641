// The interface's own state: what each state shows, how the round's states, the settings, the pages and the time-outs
// move it, and that a state with no place for an open pop-up closes it.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "games/golf/flow/game_controller.h"
#include "games/golf/ui/interface_state.h"

namespace Tivra3PrimeGolf {
namespace {

using S = UI::EState;

// ScreensFor is called on the class itself, so the table is checked without building an interface
// or setting callbacks. Each row fills Screens by position, so a flag added or moved there shifts
// the meaning of every row.
TEST(GolfInterfaceState, EachStateShowsItsScreens) {
    using Sc = UI::Screens;
    struct Row {
        S state;
        Sc screens;  // start, behind, end, settings, how-to-play, advanced, loading
    };
    // The start screen stays shown under its own pages, and the second flag is set only while one
    // of them lies over it. The in-game pages set just their own flag, and the turbo page shows
    // the same as the in-game how-to-play.
    const std::vector<Row> rows = {
        {S::Init, {false, false, false, false, false, false, false}},
        {S::Game, {false, false, false, false, false, false, false}},
        {S::Loading, {false, false, false, false, false, false, false}},
        {S::StartScreen, {true, false, false, false, false, false, false}},
        {S::StartScreenSettings, {true, true, false, true, false, false, false}},
        {S::StartScreenHowToPlay, {true, true, false, false, true, false, false}},
        {S::StartScreenHowToPlayAdvanced, {true, true, false, false, false, true, false}},
        {S::EndScreen, {false, false, true, false, false, false, false}},
        {S::InGameSettings, {false, false, false, true, false, false, false}},
        {S::InGameHowToPlay, {false, false, false, false, true, false, false}},
        {S::TurboHowToPlay, {false, false, false, false, true, false, false}},
        {S::InGameHowToPlayAdvanced, {false, false, false, false, false, true, false}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(UI::ScreensFor(row.state), row.screens) << UI::StateName(row.state);
    }
    UI ui;
    try {
        // The cast compiles for any number, so SetState has to check the range itself. It must
        // throw before it stores anything, since the state is still expected to be Init
        // afterwards.
        ui.SetState(S(12));
        ADD_FAILURE() << "a value outside the enumeration was taken";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("value"), std::string::npos);
    }
    EXPECT_EQ(ui.State(), S::Init);
}

TEST(GolfInterfaceState, TheRoundsStatesBringUpTheStartScreenAndPlay) {
    UI ui;
    ui.OnGameControllerStateChanged(EState::Ready);
    EXPECT_EQ(ui.State(), S::Init);
    ui.OnGameControllerStateChanged(EState::StartScreen);
    EXPECT_EQ(ui.State(), S::StartScreen);
    ui.OnBeginCourse();
    EXPECT_EQ(ui.State(), S::Loading);
    // The loop counts through the enumerators, so it relies on the order of EState: a state
    // inserted between these two is expected to bring up Game as well.
    for (int value = int(EState::LoadingHole); value <= int(EState::ShotDrop); ++value) {
        // Starting from another state on each pass shows that the call moved the interface to
        // Game, not that it was left there by the pass before.
        ui.SetState(S::InGameSettings);
        ui.OnGameControllerStateChanged(EState(value));
        EXPECT_EQ(ui.State(), S::Game) << StateName(EState(value));
    }
    for (EState unchanged : {EState::Init, EState::Ready, EState::Interhole, EState::PreFini, EState::Fini}) {
        ui.SetState(S::EndScreen);
        ui.OnGameControllerStateChanged(unchanged);
        EXPECT_EQ(ui.State(), S::EndScreen) << StateName(unchanged);
    }
    EXPECT_THROW(ui.OnGameControllerStateChanged(EState(40)), std::out_of_range);
}

TEST(GolfInterfaceState, TheSettingsOpenOnlyWhereTheRoundWaitsAndNeverAfterTheSoftTimeout) {
    UI ui;
    // PlanningIdle does open the settings from Game, so the refusal here comes from the interface
    // still being in Init.
    EXPECT_FALSE(ui.OnSettingsButtonClicked(EState::PlanningIdle)) << "not before the start screen";
    ui.SetState(S::StartScreen);
    EXPECT_FALSE(ui.OnSettingsButtonClicked(EState::LoadingHole));
    EXPECT_TRUE(ui.OnSettingsButtonClicked(EState::StartScreen));
    EXPECT_EQ(ui.State(), S::StartScreenSettings);
    ui.OnSettingsScreenClosed();
    EXPECT_EQ(ui.State(), S::StartScreen);

    for (int value = int(EState::Init); value <= int(EState::Fini); ++value) {
        const EState game = EState(value);
        const bool button = game == EState::PlanningIdle || game == EState::ExecuteIdle ||
                            game == EState::PuttingIdle || game == EState::LiveShot;
        // Only a camera drag while putting tells the two apart: the button is refused and the
        // state stays Game, but a loss of focus opens InGameSettings.
        const bool focus = button || game == EState::PuttingCameraDrag;
        for (bool onFocusLoss : {false, true}) {
            ui.SetState(S::Game);
            EXPECT_EQ(ui.OnSettingsButtonClicked(game, onFocusLoss), onFocusLoss ? focus : button)
                << StateName(game) << (onFocusLoss ? " on focus loss" : "");
            EXPECT_EQ(ui.State(), (onFocusLoss ? focus : button) ? S::InGameSettings : S::Game);
        }
    }
    // The last pass, Fini, opened nothing, so this close arrives in Game and must leave it there.
    ui.OnSettingsScreenClosed();
    EXPECT_EQ(ui.State(), S::Game);

    // The soft time-out closes what is open and keeps the settings shut.
    int closes = 0;
    // Only calls that hide the settings are counted, and the check below asks for at least one, so
    // hiding them more than once is allowed.
    ui.showSettings = [&](bool shown) { closes += shown ? 0 : 1; };
    ui.SetState(S::InGameSettings);
    ui.OnSoftTimeout();
    EXPECT_EQ(ui.State(), S::Game);
    EXPECT_GE(closes, 1);
    EXPECT_TRUE(ui.HasSoftTimeoutOccurred());
    // The loop above opened the settings from this same pair of states, so only the time-out can
    // be refusing them now; the focus-loss route is shut too.
    EXPECT_FALSE(ui.OnSettingsButtonClicked(EState::PlanningIdle));
    EXPECT_FALSE(ui.OnSettingsButtonClicked(EState::PuttingCameraDrag, true));
}

TEST(GolfInterfaceState, ThePagesReturnToWhereTheyWereOpenedAndFetchTheTipsOnce) {
    UI ui;
    int fetches = 0;
    ui.beginFetchingVideos = [&] { ++fetches; };
    ui.SetState(S::StartScreen);
    ui.OnHowToPlayOpened(true, true);
    EXPECT_EQ(ui.State(), S::StartScreenHowToPlayAdvanced);
    ui.OnHowToPlayClosed();
    EXPECT_EQ(ui.State(), S::StartScreen);
    ui.OnHowToPlayOpened(true, true);
    EXPECT_EQ(fetches, 1) << "the second opening asks for nothing";
    // From the start screen's pages the call returns true and leaves the state alone; from the
    // in-game page below it returns false and goes back to Game itself.
    EXPECT_TRUE(ui.OnHowToPlayStartClicked()) << "the game starts from the start screen's pages";
    EXPECT_EQ(ui.State(), S::StartScreenHowToPlayAdvanced);

    ui.SetState(S::Game);
    ui.OnHowToPlayOpened(false, false);
    EXPECT_EQ(ui.State(), S::InGameHowToPlay);
    EXPECT_FALSE(ui.OnHowToPlayStartClicked());
    EXPECT_EQ(ui.State(), S::Game);
    ui.OnTurboHowToPlay();
    ui.OnHowToPlayClosed();
    EXPECT_EQ(ui.State(), S::Game);

    EXPECT_THROW(ui.OnHowToPlayClosed(), std::out_of_range);
    try {
        ui.OnHowToPlayStartClicked();
        ADD_FAILURE() << "PLAY from play itself was taken";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "Exited How To Play from bad UI State : Game");
    }
    ui.OnEndGame();
    EXPECT_EQ(ui.State(), S::EndScreen);
}

}  // namespace
}  // namespace Tivra3PrimeGolf
