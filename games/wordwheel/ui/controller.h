#pragma once
// The client side's controllers: one scene component, `Controller`, makes a plain controller for each view when
// the runtime says the scene's components are initialised. Each finds its view at its fixed path, passes the
// model's events on to it and turns the view's actions into input messages. Views ask the model nothing but the
// few queries `Controller` answers.

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "games/wordwheel/rules/events.h"
#include "legacy/runtime.h"

namespace RotawordTivra3Prime::Model {
class GameModel;
class GameModelHost;
}  // namespace RotawordTivra3Prime::Model

namespace RotawordTivra3Prime::Client {

class Controller;
class BoardView;
class KeyboardView;
class SolvePuzzleOptionsView;
class WheelView;
class TurnOptionsView;
class TossUpTurnOptionsView;
class HUDView;
class HintAndMessageView;
class UsedLettersMainPuzzleView;
class UsedLettersConsonantScoreView;
class UsedLettersBonusPuzzleView;
class ChangePuzzleModeView;
class WaitPopUp;

// A view component at a path of the scene, or nullptr.
template <typename T>
T* FindView(const char* path);

class WheelController {
public:
    void Init(Controller& controller);
    tivra::Ref<WheelView> _wheelView;
};

class KeyboardController {
public:
    void Init(Controller& controller);
    void OnLetterSelected(const std::string& letter, int index);
    tivra::Ref<Controller> _controller;
    tivra::Ref<KeyboardView> _keyboardView;
};

class BoardController {
public:
    void Init();
    tivra::Ref<BoardView> _boardView;
};

class HudController {
public:
    void Init(Controller& controller);
    void OnSpeedUpClick();
    tivra::Ref<Controller> _controller;
    tivra::Ref<HUDView> _HUDView;
};

class TurnOptionsController {
public:
    void Init(Controller& controller);
    tivra::Ref<Controller> _controller;
    tivra::Ref<TurnOptionsView> _turnOptionsView;
    tivra::Ref<TossUpTurnOptionsView> _tossUpTurnOptionsView;
};

class HintAndMessageController {
public:
    void Init(Controller& controller);
    tivra::Ref<HintAndMessageView> _hintAndMessageView;
};

class UsedLettersMainPuzzleController {
public:
    void Init(Controller& controller);
    tivra::Ref<UsedLettersMainPuzzleView> _usedLettersMainPuzzleView;
    tivra::Ref<UsedLettersConsonantScoreView> _usedLettersConsonantScoreView;
};

class UsedLettersBonusPuzzleController {
public:
    void Init(Controller& controller);
    tivra::Ref<UsedLettersBonusPuzzleView> _usedLettersBonusPuzzleView;
};

class SolvePuzzleOptionsController {
public:
    void Init(Controller& controller);
    tivra::Ref<Controller> _controller;
    tivra::Ref<SolvePuzzleOptionsView> _solvePuzzleOptionsView;
};

class ChangePuzzleModeController {
public:
    void Init(Controller& controller);
    void OnPuzzleRoundComplete(const Model::PuzzleCompleteEvent& e);
    void OnQuickSolvePuzzleroundComplete(const Model::QuickSolvePuzzleCompleteEvent& e);
    void OnTossUpPuzzleRoundComplete(const Model::TossUpPuzzleCompleteEvent& e);
    void OnDailyPuzzleRoundComplete(const Model::DailyPuzzleCompleteEvent& e);
    void OnVisibilityChangePuzzle(const Model::VisibilityChangeMainRoundCompleteEvent& e);
    tivra::Ref<Controller> _controller;
    tivra::Ref<ChangePuzzleModeView> _changePuzzleModeView;
};

// The wait window: shown once the game's scheduler has stayed paused for a second of game time.
class LoadingScreenController {
public:
    static constexpr int kWaitPopupDelayMs = 1000;
    void Init();
    void OnPauseScheduler();
    void OnResumeScheduler();
    void OnUpdate(int deltaTime);
    bool IsPopupActive() const { return _isPopupActive; }
    tivra::Ref<WaitPopUp> _waitPopUp;

private:
    bool _isSchedulerPaused = false;
    bool _isPopupActive = false;
    int _pauseTime = 0;
};

class Controller : public tivra::Component, public Tivra3PrimeLegacy::IComponentsInitializeHandler {
public:
    void OnComponentsInitialized() override;

    bool IsSolving() const;
    bool IsPuzzleFilledDuringSolve() const;
    bool IsBonusRound() const;
    bool IsBonusRoundRetry() const;
    int GetTurns() const;
    int GetSpeedBonus() const;

    // The model of the scene's "GameModel" object, or nullptr once that object has gone.
    Model::GameModel* Model() const;

    // The component that holds the game model, set as the scene is built.
    tivra::Ref<Model::GameModelHost> _model;
    std::unique_ptr<WheelController> _wheelController;
    std::unique_ptr<KeyboardController> _keyboardController;
    std::unique_ptr<BoardController> _boardController;
    std::unique_ptr<HudController> _hudController;
    std::unique_ptr<TurnOptionsController> _turnOptionsController;
    std::unique_ptr<HintAndMessageController> _hintAndMessageController;
    std::unique_ptr<UsedLettersMainPuzzleController> _usedLettersMainPuzzleController;
    std::unique_ptr<UsedLettersBonusPuzzleController> _usedLettersBonusPuzzleController;
    std::unique_ptr<SolvePuzzleOptionsController> _solvePuzzleOptionsController;
    std::unique_ptr<ChangePuzzleModeController> _changePuzzleModeController;
    std::unique_ptr<LoadingScreenController> _loadingScreenController;

private:
    bool _initialized = false;
    void OnSchedulerFlowChange(const Tivra3PrimeLegacy::SchedulerFlowChangeEvent& event);
    void OnUpdate(int deltaTime);
    using tivra::Component::OnUpdate;
};

// Sends an input message to the model through the runtime.
void Send(std::shared_ptr<Tivra3PrimeLegacy::InputMessage> message);
// Reports an input to the SDK's input telemetry.
void ReportInput(const std::string& action, const std::string& x, const std::string& y, const std::string& key,
                 const std::string& value);
// The pointer's position as text, "0" and "0" for a physical key.
std::pair<std::string, std::string> PointerPosition(bool fromPhysicalKeyboard);

}  // namespace RotawordTivra3Prime::Client
