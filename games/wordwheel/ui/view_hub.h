#pragma once
// The view hub: finds the game's views at their fixed paths, steps them with game time once the game has started,
// and offers the end-early request and a few lookups. The paths of the views are here too.

#include "engine/scene/component.h"
#include "legacy/runtime.h"
#include "legacy/screens.h"

#include <vector>

namespace tivra {
class CanvasGroup;
class Label;
}  // namespace tivra

namespace RotawordTivra3Prime::Client {

class EndScreen;
class DataSafeRetryPopup;
class WheelView;
class BoardView;
class KeyboardView;
class UsedLettersMainPuzzleView;
class UsedLettersConsonantScoreView;
class TurnOptionsView;
class TossUpTurnOptionsView;
class SolvePuzzleOptionsView;
class HUDView;

struct RotawordViewConstants {
    static constexpr const char* KEYBOARD_PATH =
        "/MainGame/View/CanvasView/ANCHOR_Foreground_Stretched/RotawordKeyboard";
    static constexpr const char* WHEEL_PATH = "/MainGame/View/CanvasView/ANCHOR_Foreground_Fixed/RotawordWheel";
    static constexpr const char* BOARD_PATH = "/MainGame/View/PuzzleBoard_Canvas/ANCHOR_Board/RotawordBoard";
    static constexpr const char* HUD_PATH = "/MainGame/View/CanvasView/ANCHOR_Foreground_Stretched/RotawordHud";
    static constexpr const char* TURN_OPTIONS_PATH =
        "/MainGame/View/CanvasView/ANCHOR_Foreground_Fixed/RotawordTurnOptions";
    static constexpr const char* TOSS_UP_TURN_OPTIONS_PATH =
        "/MainGame/View/CanvasView/ANCHOR_Foreground_Fixed/RotawordTurnOptions_TossUp";
    static constexpr const char* HINT_AND_MESSAGE_PATH =
        "/MainGame/View/CanvasView/ANCHOR_Foreground_Fixed/RotawordHintAndMessage";
    static constexpr const char* USED_LETTERS_MAIN_PUZZLE_PATH =
        "/MainGame/View/CanvasView/ANCHOR_Foreground_Fixed/RotawordUsedLettersMainPuzzle";
    static constexpr const char* USED_LETTERS_BONUS_PUZZLE_PATH =
        "/MainGame/View/CanvasView/ANCHOR_Foreground_Fixed/RotawordUsedLettersBonusPuzzle";
    static constexpr const char* USED_LETTERS_CONSONANT_SCORE_PATH =
        "/MainGame/View/CanvasView/ANCHOR_Foreground_Fixed/RotawordUsedLettersConsonantScore";
    static constexpr const char* SOLVE_PUZZLE_OPTIONS_PATH =
        "/MainGame/View/CanvasView/ANCHOR_Foreground_Stretched/RotawordKeyboard/ANCHOR_AspectRatioFitter/"
        "RotawordSolvePuzzleOptions";
    static constexpr const char* CHANGE_MAIN_ROUND =
        "/MainGame/View/CanvasView/ANCHOR_Foreground_Stretched/RotawordChangePuzzleModeView";
    static constexpr const char* kWaitPopupPath = "/MainGame/UI/ANCHOR_UI/WaitPopUp";
};

class View : public tivra::Component, public Tivra3PrimeLegacy::IComponentsInitializeHandler {
public:
    tivra::Ref<EndScreen> _endScreen;
    tivra::Ref<DataSafeRetryPopup> _dataSafeRetryPopup;
    // The play screen's layers: out of sight until play starts, so that the title and its windows stand alone.
    std::vector<tivra::Ref<tivra::CanvasGroup>> gameplayLayers;

    void OnComponentsInitialized() override;
    void OnViewUpdate(int deltaTime);
    int GetCellIndex(const tivra::Label* image) const;
    void PlaySoundOnExit();
    void DisplayCloseConfirmationPopup();
    DataSafeRetryPopup* GetDataSafeRetryPopup() const;
    // Finds the views at their paths; the scene calls it once they all exist.
    void FindViews();

private:
    tivra::Ref<WheelView> _wheelView;
    tivra::Ref<BoardView> _boardView;
    tivra::Ref<KeyboardView> _keyboardView;
    tivra::Ref<UsedLettersMainPuzzleView> _usedLettersMainPuzzleView;
    tivra::Ref<UsedLettersConsonantScoreView> _usedLettersConsonantScoreView;
    tivra::Ref<TurnOptionsView> _turnOptionsView;
    tivra::Ref<TossUpTurnOptionsView> _tossUpTurnOptionsView;
    tivra::Ref<SolvePuzzleOptionsView> _solvePuzzleOptionsView;
    tivra::Ref<HUDView> _hudView;
    tivra::Ref<Tivra3PrimeLegacy::Tivra3Runtime> _tivra3Runtime;
    bool registered = false;
    void OnGameStarted(const Tivra3PrimeLegacy::GameStartedEvent& event);
    void ShowGameplay(bool shown);
};

class ConsoleOptions : public Tivra3PrimeLegacy::ConsoleOptionsBase {};

}  // namespace RotawordTivra3Prime::Client
