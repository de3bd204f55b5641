#pragma once
// The interface's own state: which of its screens has the player (the start screen, the settings and the two
// how-to-play pop-ups from the start screen or from play, the end screen), and play itself. Setting it decides
// what shows: a screen the new state has no place for is closed through its hook, so a round that moves on (or times
// out) closes whatever stood over it. Only in `Game` does the ball move.

#include <functional>
#include <optional>

namespace Tivra3PrimeGolf {

enum class EState : int;

class UI {
public:
    enum class EState : int {
        Init = 0,
        Game = 1,
        StartScreen = 2,
        StartScreenSettings = 3,
        StartScreenHowToPlay = 4,
        StartScreenHowToPlayAdvanced = 5,
        Loading = 6,
        EndScreen = 7,
        InGameSettings = 8,
        InGameHowToPlay = 9,
        InGameHowToPlayAdvanced = 10,
        TurboHowToPlay = 11,
    };
    static const char* StateName(EState state);
    // The states in which the rules or the advanced tips are open.
    static bool IsHowToPlayState(EState state) {
        return state == EState::StartScreenHowToPlay || state == EState::StartScreenHowToPlayAdvanced ||
               state == EState::InGameHowToPlay || state == EState::InGameHowToPlayAdvanced ||
               state == EState::TurboHowToPlay;
    }

    // What a state shows: the start screen (and whether it keeps its place behind a pop-up of its own), the end
    // screen, the settings, the how-to-play pages, the advanced tips and the wait pop-up. A value outside the
    // enumeration throws std::out_of_range naming "value".
    struct Screens {
        bool start, startBehind, end, settings, howToPlay, advanced, loading;
        bool operator==(const Screens&) const = default;
    };
    static Screens ScreensFor(EState state);

    // Hooks that show or hide each screen; unset ones are left alone.
    std::function<void(bool)> showStart, showEnd, showSettings, showHowToPlay, showAdvanced, showLoading;
    // Asked once, the first time the advanced tips open from the start screen: fetch their videos.
    std::function<void()> beginFetchingVideos;

    EState State() const { return state; }
    void SetState(EState next);
    bool HasSoftTimeoutOccurred() const { return hasSoftTimeoutOccured; }

    // The round's state changed: its start screen brings up the interface's, and every state from the hole's loading
    // to the ball's drop is play.
    void OnGameControllerStateChanged(Tivra3PrimeGolf::EState gameState);
    // The settings button (or, with `onFocusLoss`, the app losing focus) in the round's state: whether the settings
    // open, in which case the state has moved to them.
    bool OnSettingsButtonClicked(Tivra3PrimeGolf::EState gameState, bool onFocusLoss = false);
    void OnSettingsScreenClosed();
    void OnHowToPlayOpened(bool advanced, bool fromStartScreen);
    // The last page's PLAY: whether the game starts from it (opened from the start screen); otherwise play goes on.
    // From any other state it throws std::logic_error.
    bool OnHowToPlayStartClicked();
    void OnHowToPlayClosed();
    void OnTurboHowToPlay() { SetState(EState::TurboHowToPlay); }
    void OnBeginCourse() { SetState(EState::Loading); }
    void OnEndGame() { SetState(EState::EndScreen); }
    // The soft time-out closes any pop-up and keeps the settings shut for the rest of the match.
    void OnSoftTimeout();
    void OnTimeout() { SetState(EState::Game); }

private:
    EState state = EState::Init;
    bool hasSoftTimeoutOccured = false;
    bool firstTimeOpeningAdvancedHowToPlay = true;
    void Apply(const std::function<void(bool)>& hook, bool shown) const;
};

}  // namespace Tivra3PrimeGolf
