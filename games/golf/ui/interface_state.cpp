/*
 * Turns events from the round and from the player's clicks into one interface state, then tells
 * each screen whether to show. The event methods choose the next state from the current one, and
 * SetState looks up its row in ScreensFor and passes the flags to the hooks. The soft time-out
 * flag is shared with the settings button, which it blocks. Hooks should be set before the first
 * event, since a state change is not replayed for a hook that is set later.
 */
#include "games/golf/ui/interface_state.h"

#include <stdexcept>
#include <string>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "games/golf/flow/game_controller.h"

namespace Tivra3PrimeGolf {

using GameState = Tivra3PrimeGolf::EState;

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// state added without a name. A value outside the enumeration gives "?".
const char* UI::StateName(EState state) {
    switch (state) {
        case EState::Init:
            return "Init";
        case EState::Game:
            return "Game";
        case EState::StartScreen:
            return "StartScreen";
        case EState::StartScreenSettings:
            return "StartScreenSettings";
        case EState::StartScreenHowToPlay:
            return "StartScreenHowToPlay";
        case EState::StartScreenHowToPlayAdvanced:
            return "StartScreenHowToPlayAdvanced";
        case EState::Loading:
            return "Loading";
        case EState::EndScreen:
            return "EndScreen";
        case EState::InGameSettings:
            return "InGameSettings";
        case EState::InGameHowToPlay:
            return "InGameHowToPlay";
        case EState::InGameHowToPlayAdvanced:
            return "InGameHowToPlayAdvanced";
        case EState::TurboHowToPlay:
            return "TurboHowToPlay";
    }
    return "?";
}

// Each row follows the field order of Screens: start, startBehind, end, settings, howToPlay,
// advanced, loading. StartScreenSettings is {true, true, false, true, ...}: the start screen
// stays, marked as behind, with the settings open. A field added in the middle of Screens shifts
// the values of every row.
UI::Screens UI::ScreensFor(EState state) {
    switch (state) {
        case EState::Init:
        case EState::Game:
        case EState::Loading:
            return {false, false, false, false, false, false, false};
        case EState::StartScreen:
            return {true, false, false, false, false, false, false};
        case EState::StartScreenSettings:
            return {true, true, false, true, false, false, false};
        case EState::StartScreenHowToPlay:
            return {true, true, false, false, true, false, false};
        case EState::StartScreenHowToPlayAdvanced:
            return {true, true, false, false, false, true, false};
        case EState::EndScreen:
            return {false, false, true, false, false, false, false};
        case EState::InGameSettings:
            return {false, false, false, true, false, false, false};
        case EState::InGameHowToPlay:
        case EState::TurboHowToPlay:
            return {false, false, false, false, true, false, false};
        case EState::InGameHowToPlayAdvanced:
            return {false, false, false, false, false, true, false};
    }
    throw std::out_of_range("value: " + std::to_string(int(state)));
}

// Calling an empty std::function throws std::bad_function_call, hence the test.
void UI::Apply(const std::function<void(bool)>& hook, bool shown) const {
    if (hook) {
        hook(shown);
    }
}

void UI::SetState(EState next) {
    const Screens screens = ScreensFor(next);  // throws before anything changes
    // Stored before any hook runs, so a hook that reads State() sees the new state. The flags are
    // already fixed in `screens`: if a hook called SetState itself, the remaining hooks of this
    // outer call would still run afterwards with the older flags.
    state = next;
    if (next == EState::StartScreenHowToPlayAdvanced && firstTimeOpeningAdvancedHowToPlay) {
        // Cleared before the call, so the fetch is asked for once even if the callback leads back
        // here. Opening the tips from play neither asks for the videos nor uses up this first
        // time.
        firstTimeOpeningAdvancedHowToPlay = false;
        if (beginFetchingVideos) {
            beginFetchingVideos();
        }
    }
    Apply(showStart, screens.start);
    Apply(showEnd, screens.end);
    Apply(showSettings, screens.settings);
    Apply(showHowToPlay, screens.howToPlay);
    Apply(showAdvanced, screens.advanced);
    Apply(showLoading, screens.loading);
}

// GameState is the round's enumeration; inside UI the plain name EState means the interface's own.
// The range tests compare numeric values, so they depend on the order of the round's enumerators.
// A valid round state that is neither StartScreen nor within LoadingHole to ShotDrop leaves the
// interface as it was.
void UI::OnGameControllerStateChanged(GameState gameState) {
    const int value = int(gameState);
    if (gameState == GameState::StartScreen) {
        SetState(EState::StartScreen);
    } else if (value >= int(GameState::LoadingHole) && value <= int(GameState::ShotDrop)) {
        SetState(EState::Game);
    } else if (value < int(GameState::Init) || value > int(GameState::Fini)) {
        throw std::out_of_range("gameControllerState: " + std::to_string(value));
    }
}

bool UI::OnSettingsButtonClicked(GameState gameState, bool onFocusLoss) {
    if (hasSoftTimeoutOccured || state == EState::Init) {
        return false;
    }
    // Losing focus on the start screen skips this branch and ends in the quiet `return false`
    // below, so only a real click opens the settings there.
    if (state == EState::StartScreen && !onFocusLoss) {
        if (gameState != GameState::StartScreen) {
            return false;
        }
        SetState(EState::StartScreenSettings);
        return true;
    }
    // In play the settings open only in these round states. A camera drag while putting counts
    // only on focus loss: a click during PuttingCameraDrag returns false, a focus loss returns
    // true.
    if (state == EState::Game) {
        const bool allowed = gameState == GameState::PlanningIdle || gameState == GameState::ExecuteIdle ||
                             gameState == GameState::PuttingIdle || gameState == GameState::LiveShot ||
                             (onFocusLoss && gameState == GameState::PuttingCameraDrag);
        if (allowed) {
            SetState(EState::InGameSettings);
        }
        return allowed;
    }
    if (!onFocusLoss) {
        tivra::Log::Error(tivra::Format("UI - Settings Button Clicked outside of valid state {0}", StateName(state)));
    }
    return false;
}

void UI::OnSettingsScreenClosed() {
    if (state == EState::InGameSettings) {
        SetState(EState::Game);
    } else if (state == EState::StartScreenSettings) {
        SetState(EState::StartScreen);
    } else {
        tivra::Log::Error("UI - Settings Screen closed outside of valid screen state");
    }
}

void UI::OnHowToPlayOpened(bool advanced, bool fromStartScreen) {
    if (fromStartScreen) {
        SetState(advanced ? EState::StartScreenHowToPlayAdvanced : EState::StartScreenHowToPlay);
    } else {
        SetState(advanced ? EState::InGameHowToPlayAdvanced : EState::InGameHowToPlay);
    }
}

bool UI::OnHowToPlayStartClicked() {
    switch (state) {
        case EState::StartScreenHowToPlay:
        case EState::StartScreenHowToPlayAdvanced:
            // The state stays on the how-to-play screen here; true leaves starting the game to the
            // caller.
            return true;
        case EState::InGameHowToPlay:
        case EState::InGameHowToPlayAdvanced:
        case EState::TurboHowToPlay:
            SetState(EState::Game);
            return false;
        default:
            throw std::logic_error(tivra::Format("Exited How To Play from bad UI State : {0}", StateName(state)));
    }
}

void UI::OnHowToPlayClosed() {
    switch (state) {
        case EState::StartScreenHowToPlay:
        case EState::StartScreenHowToPlayAdvanced:
            SetState(EState::StartScreen);
            return;
        case EState::InGameHowToPlay:
        case EState::InGameHowToPlayAdvanced:
        case EState::TurboHowToPlay:
            SetState(EState::Game);
            return;
        default:
            // std::out_of_range derives from std::logic_error, so a handler for the latter catches
            // the bad-state errors of both this method and OnHowToPlayStartClicked.
            throw std::out_of_range(std::string("value: ") + StateName(state));
    }
}

void UI::OnSoftTimeout() {
    // Set before SetState so that the hooks it runs already see the time-out. Nothing in this
    // class clears it again.
    hasSoftTimeoutOccured = true;
    SetState(EState::Game);
}

}  // namespace Tivra3PrimeGolf
