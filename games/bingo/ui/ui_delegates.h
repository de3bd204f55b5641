#pragma once
// The interface's event hub: the controls raise the player's requests here, and the game and the other views listen,
// so that no control holds what it asks and no rule holds a control. It holds nothing but its listener lists: a
// raise calls them at once, in the order they attached, and one with no listener does nothing. Some events have no
// raiser or no listener in this game; they stand for a scene that would place them.

#include "games/bingo/rules/bingo_rules.h"
#include "games/bingo/rules/event_list.h"

namespace Tivra3PrimeCommon {
class HowToPlayPager;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeLoteria {

class UIDelegates {
public:
    // No raiser here: `EmitSettingsButtonClicked` raises both, the second only once.
    TIVRA_BINGO_EVENT(SettingsButtonClicked, RaiseSettingsButtonClicked)
    TIVRA_BINGO_EVENT(SettingsButtonClickedOnce, RaiseSettingsButtonClickedOnce)
    // The rules' last page's PLAY, after its pages closed: the start screen starts the game.
    TIVRA_BINGO_EVENT(HowToPlayStartClicked, EmitHowToPlayStartClicked, Tivra3PrimeCommon::HowToPlayPager*)
    // The cards' language and the caller's voice chosen in the settings: the game sets the deck's.
    TIVRA_BINGO_EVENT(LocaleButtonPressed, EmitLocaleButtonPressed, ELocaleType)
    TIVRA_BINGO_EVENT(VoiceStyleButtonPressed, EmitVoiceStyleButtonPressed, EVOVariationType)
    TIVRA_BINGO_EVENT(SettingsScreenClosed, EmitSettingsScreenClosed)
    // The rules' pages closed other than by their PLAY.
    TIVRA_BINGO_EVENT(HowToPlayClosed, EmitHowToPlayClosed)
    // PLAY on the start screen: the game completes the start screen.
    TIVRA_BINGO_EVENT(StartButtonClicked, EmitStartButtonClicked)
    TIVRA_BINGO_EVENT(OpeningCinematicFinished, EmitOpeningCinematicFinished)
    // Each number of the countdown and its start: the caller calls it.
    TIVRA_BINGO_EVENT(CountDownTickUpdate, EmitCountDownTickUpdate)
    // The Buena button: the waiting lines are claimed.
    TIVRA_BINGO_EVENT(MatchButtonClicked, EmitMatchButtonClicked)
    // The lines waiting or the combo changed: the Buena button looks again.
    TIVRA_BINGO_EVENT(RequestMatchButtonToRefresh, EmitRequestMatchButtonToRefresh)
    // SKIP: a first-time popup closes, the presentations are hurried, the call is skipped.
    TIVRA_BINGO_EVENT(SkipButtonClicked, EmitSkipButtonClicked)
    // A board's button (the board, and whether a swipe asked: always false from a button), the next-board button
    // (true: the board before): the presentations are hurried, a popup closes, the board comes to the front.
    TIVRA_BINGO_EVENT(BoardButtonClicked, RaiseBoardButtonClicked, int, bool)
    TIVRA_BINGO_EVENT(NextBoardButtonClicked, EmitNextBoardButtonClicked, bool)
    TIVRA_BINGO_EVENT(NextBoardRequested, EmitNextBoardRequested, bool)
    TIVRA_BINGO_EVENT(BoardRequested, RaiseBoardRequested, int, bool)
    // The power-up of a slot asked for by its index.
    TIVRA_BINGO_EVENT(PowerActionRequested, EmitPowerActionRequest, int)
    // A power-up pressed into use: the clock writes its time again for a freeze.
    TIVRA_BINGO_EVENT(PowerUpClicked, EmitPowerUpClicked, PowerUpType)
    // A first-time popup to show, and its state left: the popup opens and closes.
    TIVRA_BINGO_EVENT(ShowTutorialPopup, EmitShowTutorialPopup, GameTutorialData)
    TIVRA_BINGO_EVENT(ClosePowerUpTutorial, EmitClosePowerUpTutorial)
    // The popup closed by the player: play goes on.
    TIVRA_BINGO_EVENT(ClosePowerUpButtonClicked, EmitClosePowerUpButtonClicked)
    // A mini-game's callout has gone: its screen opens while the game is in the mini-game.
    TIVRA_BINGO_EVENT(OpenMiniGameScreen, EmitOpenMiniGameScreen)
    TIVRA_BINGO_EVENT(AbortMiniGameScreenByTimeout, EmitAbortMiniGameScreenByTimeout)
    // The accelerate button engaged or let go.
    TIVRA_BINGO_EVENT(AccelButtonActive, EmitAccelButtonActive, bool)

    // Both settings events; the once-listeners hear this raise only.
    void EmitSettingsButtonClicked() {
        RaiseSettingsButtonClicked();
        RaiseSettingsButtonClickedOnce();
        SettingsButtonClickedOnce.Clear();
    }
    void EmitBoardButtonClicked(int boardIndex) { RaiseBoardButtonClicked(boardIndex, false); }
    void EmitBoardRequested(int boardIndex) { RaiseBoardRequested(boardIndex, false); }
};

}  // namespace Tivra3PrimeLoteria
