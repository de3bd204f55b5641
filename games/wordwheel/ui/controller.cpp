/*
 * Connects the game runtime to the scene's views: runtime events become calls on the views, and
 * the player's choices go back as input messages. Once a runtime exists, `OnComponentsInitialized`
 * creates one plain controller per screen area and runs its `Init`, which looks up its views by
 * path. Apart from the wait popup's controller, which is driven by scheduler events and updates,
 * these then register listeners on the runtime's hub. The lookup happens once, so the views must
 * be in a loaded scene by then. The queries on `Controller` read the model afresh at each call and
 * fall back to false, zero or null without one.
 */
#include "games/wordwheel/ui/controller.h"

#include <functional>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/input.h"
#include "games/wordwheel/rules/constants.h"
#include "games/wordwheel/rules/model.h"
#include "games/wordwheel/ui/board_view.h"
#include "games/wordwheel/ui/hud_view.h"
#include "games/wordwheel/ui/keyboard_view.h"
#include "games/wordwheel/ui/result_panel.h"
#include "games/wordwheel/ui/screens.h"
#include "games/wordwheel/ui/view_hub.h"
#include "games/wordwheel/ui/wheel_view.h"
#include "games/wordwheel/world/game_model_host.h"
#include "sdk/api/tivra3prime.h"

namespace RotawordTivra3Prime::Client {

using namespace Tivra3PrimeLegacy;
using namespace RotawordTivra3Prime::Model;

// Finds the object at the path in each loaded scene in turn and returns the first that carries a
// `T`. An object without that component does not end the search; the next scene is tried. Null
// means no scene had both, and callers have to expect it. The path itself must not be null, since
// a string view is built from it.
template <typename T>
T* FindView(const char* path) {
    std::string_view p(path);
    if (!p.empty() && p.front() == '/') {
        // One leading slash is dropped before the scenes are searched, so "/Canvas/Board" and
        // "Canvas/Board" find the same object. A second slash would stay in the path.
        p.remove_prefix(1);
    }
    for (tivra::Scene* scene : tivra::Engine::Get().Scenes().Loaded()) {
        if (tivra::SceneObject* object = scene->Find(p)) {
            if (T* view = object->GetComponent<T>()) {
                return view;
            }
        }
    }
    return nullptr;
}

// The template's body lives in this source file, so other source files can link only against the
// instantiations listed here. Looking up a further view type from elsewhere needs its own line, or
// the link fails.
template WheelView* FindView<WheelView>(const char*);
template BoardView* FindView<BoardView>(const char*);
template KeyboardView* FindView<KeyboardView>(const char*);
template SolvePuzzleOptionsView* FindView<SolvePuzzleOptionsView>(const char*);
template TurnOptionsView* FindView<TurnOptionsView>(const char*);
template TossUpTurnOptionsView* FindView<TossUpTurnOptionsView>(const char*);
template HUDView* FindView<HUDView>(const char*);
template HintAndMessageView* FindView<HintAndMessageView>(const char*);
template UsedLettersMainPuzzleView* FindView<UsedLettersMainPuzzleView>(const char*);
template UsedLettersConsonantScoreView* FindView<UsedLettersConsonantScoreView>(const char*);
template UsedLettersBonusPuzzleView* FindView<UsedLettersBonusPuzzleView>(const char*);
template ChangePuzzleModeView* FindView<ChangePuzzleModeView>(const char*);
template WaitPopUp* FindView<WaitPopUp>(const char*);

// Hands a player's input to the runtime, which takes over the shared pointer. Without a runtime
// the message is dropped silently, so click handlers may call this without a check of their own.
void Send(std::shared_ptr<InputMessage> message) {
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
        runtime->Send(std::move(message));
    }
}

// Passes one input record on to the platform SDK as text, coordinates included; `PointerPosition`
// gives x and y in that form. When there is no SDK instance nothing is reported and the caller is
// not told.
void ReportInput(const std::string& action, const std::string& x, const std::string& y, const std::string& key,
                 const std::string& value) {
    if (auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance()) {
        sdk->GetIRS()->ReportInput(action, x, y, key, value);
    }
}

// Gives the coordinates as whole numbers in text. A key press on a physical keyboard has no place
// on the screen, so it yields "0" and "0".
std::pair<std::string, std::string> PointerPosition(bool fromPhysicalKeyboard) {
    if (fromPhysicalKeyboard) {
        return {"0", "0"};
    }
    tivra::Vec2 at = tivra::Input::MousePosition();
    tivra::Vec2 finger;
    // A first finger on the screen takes precedence over the mouse position, which remains the
    // answer only when that finger is absent. The fractions are then cut off, not rounded: 412.7
    // becomes "412".
    if (tivra::Input::FingerPosition(0, finger)) {
        at = finger;
    }
    return {std::to_string(int(at.x)), std::to_string(int(at.y))};
}

namespace {

// A listener of one event class on the runtime's hub, for a plain controller.
template <typename E>
void Listen(const void* owner, const char* name, std::function<void(const E&)> handler) {
    // Without a runtime the listener is simply not registered and nothing retries it here, so this
    // has to run after the runtime exists. `OnComponentsInitialized` ensures that by checking for
    // the runtime before it calls any `Init`.
    Tivra3Runtime* runtime = Tivra3Runtime::Find();
    if (!runtime) {
        return;
    }
    runtime->AddEventListener(E::ID, IEventListener(owner, name, [handler](const IEvent& event) {
                                  // The hub delivers the base event type, so the concrete class is
                                  // checked before the handler runs. An event that carries the
                                  // same id but is of another class is ignored instead of being
                                  // misread.
                                  if (const E* concrete = dynamic_cast<const E*>(&event)) {
                                      handler(*concrete);
                                  }
                              }));
}

// The same as `Listen`, but the caller names the event id instead of it being taken from `E::ID`.
// The end-of-game event is registered this way, with its id from the runtime's own list of event
// types.
template <typename E>
void ListenRuntime(const void* owner, const char* name, int id, std::function<void(const E&)> handler) {
    Tivra3Runtime* runtime = Tivra3Runtime::Find();
    if (!runtime) {
        return;
    }
    runtime->AddEventListener(id, IEventListener(owner, name, [handler](const IEvent& event) {
                                  if (const E* concrete = dynamic_cast<const E*>(&event)) {
                                      handler(*concrete);
                                  }
                              }));
}

}  // namespace

// Controller

GameModel* Controller::Model() const {
    // The host is looked up through its reference at each call, so callers get null once it is
    // gone. The pointer is only borrowed from the host; ask again at each use rather than storing
    // it.
    GameModelHost* host = _model.TryGet();
    return host ? &host->Model() : nullptr;
}

// True only while a game is being played and its state machine currently stands in the solve
// state. `IsPlaying` is checked before the state machine is touched. The cast also covers having
// no current state, because casting a null pointer gives null and so false.
bool Controller::IsSolving() const {
    GameModel* model = Model();
    if (!model || !model->IsPlaying()) {
        return false;
    }
    return dynamic_cast<SolveState*>(model->GetStateMachine().GetCurrentState()) != nullptr;
}

// Asks the solve state whether the puzzle is filled without checking that it is the current state.
// A caller that needs both facts has to combine this with `IsSolving`.
bool Controller::IsPuzzleFilledDuringSolve() const {
    GameModel* model = Model();
    return model && model->IsPlaying() && model->GetSolveState().IsPuzzleFilled();
}

// Needs only a model, not a game in play, unlike the queries around it.
bool Controller::IsBonusRound() const {
    GameModel* model = Model();
    return model && model->IsBonusPuzzle();
}

bool Controller::IsBonusRoundRetry() const {
    GameModel* model = Model();
    return model && model->IsPlaying() && model->GetBonusRoundState().IsOnRetry;
}

// Zero stands both for no turns and for no game in play; the result alone cannot tell them apart.
int Controller::GetTurns() const {
    GameModel* model = Model();
    return model && model->IsPlaying() ? model->GetScoreModel().Turns() : 0;
}

// The heads-up display reads this when the intro starts, to show a first value before any
// `UpdateSpeedBonusEvent` arrives. Without a game in play it is 0.
int Controller::GetSpeedBonus() const {
    GameModel* model = Model();
    return model && model->IsPlaying() ? model->GetScoreReport().SpeedScore() : 0;
}

// May be called repeatedly. While there is no runtime it leaves `_initialized` false, so a later
// call can try again; after the first success further calls do nothing, which keeps listeners from
// being registered twice.
void Controller::OnComponentsInitialized() {
    if (_initialized) {
        return;
    }
    Tivra3Runtime* runtime = Tivra3Runtime::Find();
    if (!runtime) {
        return;
    }
    _initialized = true;
    runtime->AddEventListener(Tivra3GameEventsTypes::schedulerFlowChange, {this, &Controller::OnSchedulerFlowChange});
    // The update callback holds a reference instead of a bare `this`. When the component no longer
    // exists, `TryGet` gives null and the callback does nothing.
    tivra::Ref<Controller> self(this);
    runtime->AddUpdateListener([self](int deltaTime) {
        if (Controller* c = self.TryGet()) {
            c->OnUpdate(deltaTime);
        }
    });
    // Each controller is a heap object with a fixed address. That matters because their `Init`
    // methods pass `this` to the hub as the listeners' owner, and several capture it in their
    // handlers. Moving one into a different object would break that link.
    _wheelController = std::make_unique<WheelController>();
    _keyboardController = std::make_unique<KeyboardController>();
    _boardController = std::make_unique<BoardController>();
    _hudController = std::make_unique<HudController>();
    _turnOptionsController = std::make_unique<TurnOptionsController>();
    _hintAndMessageController = std::make_unique<HintAndMessageController>();
    _usedLettersMainPuzzleController = std::make_unique<UsedLettersMainPuzzleController>();
    _usedLettersBonusPuzzleController = std::make_unique<UsedLettersBonusPuzzleController>();
    _solvePuzzleOptionsController = std::make_unique<SolvePuzzleOptionsController>();
    _changePuzzleModeController = std::make_unique<ChangePuzzleModeController>();
    _loadingScreenController = std::make_unique<LoadingScreenController>();
    _wheelController->Init(*this);
    _keyboardController->Init(*this);
    _boardController->Init();
    _hudController->Init(*this);
    _turnOptionsController->Init(*this);
    _hintAndMessageController->Init(*this);
    _usedLettersMainPuzzleController->Init(*this);
    _usedLettersBonusPuzzleController->Init(*this);
    _solvePuzzleOptionsController->Init(*this);
    _changePuzzleModeController->Init(*this);
    _loadingScreenController->Init();
}

// Only pause and resume concern the wait popup; any other scheduler command passes without effect.
void Controller::OnSchedulerFlowChange(const SchedulerFlowChangeEvent& event) {
    if (event.SchedulerCommand == SchedulerCommands::RESUME) {
        _loadingScreenController->OnResumeScheduler();
    } else if (event.SchedulerCommand == SchedulerCommands::PAUSE) {
        _loadingScreenController->OnPauseScheduler();
    }
}

void Controller::OnUpdate(int deltaTime) {
    // The update listener is registered before the loading screen controller is created, so this
    // check covers the time in between.
    if (_loadingScreenController) {
        _loadingScreenController->OnUpdate(deltaTime);
    }
}

// The wheel

void WheelController::Init(Controller&) {
    _wheelView = FindView<WheelView>(RotawordViewConstants::WHEEL_PATH);
    // The wheel's listeners are registered even when no view was found, so each handler tests the
    // reference itself. The other controllers that rely on a single view return early from `Init`
    // instead.
    Listen<InitWheelEvent>(this, "InitWheel", [this](const InitWheelEvent& e) {
        if (_wheelView) {
            _wheelView->Init(e.WheelOptions);
        }
    });
    Listen<ShowWheelEvent>(this, "ShowWheel", [this](const ShowWheelEvent& e) {
        if (_wheelView) {
            _wheelView->Show(e.StartIndex);
        }
    });
    Listen<SpinWheelEvent>(this, "SpinWheel", [this](const SpinWheelEvent& e) {
        if (_wheelView) {
            _wheelView->Spin(e.Steps, e.Duration, e.EndIndex, true);
        }
    });
    Listen<ResetSpinWheelEvent>(this, "ResetSpin", [this](const ResetSpinWheelEvent& e) {
        if (_wheelView) {
            _wheelView->ResetSpin(e.StartIndex, e.Steps, e.Duration, e.EndIndex);
        }
    });
    Listen<CompleteSpinWheelEvent>(this, "CompleteSpin", [this](const CompleteSpinWheelEvent& e) {
        if (_wheelView) {
            _wheelView->CompleteSpin(e.EndIndex);
        }
    });
    Listen<HideWheelEvent>(this, "HideWheel", [this](const HideWheelEvent&) {
        if (_wheelView) {
            _wheelView->Hide();
        }
    });
}

// The keyboard

void KeyboardController::Init(Controller& controller) {
    _controller = &controller;
    _keyboardView = FindView<KeyboardView>(RotawordViewConstants::KEYBOARD_PATH);
    // Without a keyboard view no listener is registered at all, which is why the handlers below
    // use the view without testing it.
    if (!_keyboardView) {
        return;
    }
    _keyboardView->_controller = &controller;
    _keyboardView->SetLetterSelectedInputHandler(
        [this](const std::string& letter, int index) { OnLetterSelected(letter, index); });
    KeyboardView* view = _keyboardView.TryGet();
    Listen<EnableKeyboardLettersEvent>(this, "EnableLetters", [view](const EnableKeyboardLettersEvent& e) {
        view->EnableLetters(e.LettersToEnable, e.UsedVowels);
    });
    Listen<ShowKeyboardEvent>(this, "ShowKeyboard",
                              [view](const ShowKeyboardEvent& e) { view->Show(e.Type, e.OverrideUserSettings); });
    Listen<HideKeyboardEvent>(this, "HideKeyboard", [view](const HideKeyboardEvent&) { view->Hide(); });
    // The board listens to the same event and highlights the cell, so the keyboard and the board
    // stay on the same index.
    Listen<HighlightBoardCellEvent>(this, "Highlight",
                                    [view](const HighlightBoardCellEvent& e) { view->SetCurrentIndex(e.Index); });
    // Leaving the solve options clears the keyboard's current index, with -1 standing for no cell,
    // so later letters are not tied to the last highlighted one.
    Listen<HideSolvePuzzleOptionsEvent>(this, "HideSolve",
                                        [view](const HideSolvePuzzleOptionsEvent&) { view->SetCurrentIndex(-1); });
    Listen<KeySelectedCorrectnessEvent>(this, "Verdict", [view](const KeySelectedCorrectnessEvent& e) {
        view->PlaySelectedKeyTweens(e.LetterSelected, e.Ocurrences, e.IsCorrect, e.CashEarned, e.CorrectMessage);
    });
}

// Called by the keyboard view with the letter and its current cell index. Nothing on the screen
// changes here; the choice only goes to the runtime, and the views react to the events that
// follow.
void KeyboardController::OnLetterSelected(const std::string& letter, int index) {
    Send(std::make_shared<LetterSelectedInputMessage>(letter, index));
}

// The board

void BoardController::Init() {
    _boardView = FindView<BoardView>(RotawordViewConstants::BOARD_PATH);
    BoardView* view = _boardView.TryGet();
    if (!view) {
        return;
    }
    Listen<InitBoardEvent>(this, "InitBoard",
                           [view](const InitBoardEvent& e) { view->Init(e.MaskedPuzzle, e.IsBonusPuzzle); });
    Listen<IntroCompleteEvent>(this, "Intro", [view](const IntroCompleteEvent&) { view->StartIntro(); });
    Listen<RevealBoardLetterEvent>(this, "Reveal", [view](const RevealBoardLetterEvent& e) {
        view->RevealLetterInPuzzle(e.Letter, e.OcurrenceIndexes, false, e.IsSolving, e.RevealImmediately);
        // Only the first position of the reveal can carry the guess marker: for positions 7 and 12
        // the marker is set at 7. The flag is passed through, so a reveal without a guess also
        // removes a marker there. The empty check must stay, since reading element 0 of an empty
        // list is undefined.
        if (e.IsMainPuzzle && !e.OcurrenceIndexes.empty()) {
            view->ShowGuessWedge(e.OcurrenceIndexes[0], e.ShowGuessWedge);
        }
    });
    Listen<UnusedLetterScoreDisplayEvent>(this, "Unused", [view](const UnusedLetterScoreDisplayEvent& e) {
        view->ShowUnusedLetterScore(e.LetterIndex, e.Score);
    });
    Listen<HighlightBoardCellEvent>(this, "Highlight",
                                    [view](const HighlightBoardCellEvent& e) { view->HighlightCell(e.Index); });
    Listen<ClearBoardCellEvent>(this, "Clear", [view](const ClearBoardCellEvent& e) {
        view->ClearCell(e.Index);
        // The guess marker is separate from the letter, so emptying the cell takes an explicit
        // call to remove the marker as well.
        view->ShowGuessWedge(e.Index, false);
    });
    Listen<PuzzleCompleteEvent>(this, "Complete", [view](const PuzzleCompleteEvent& e) {
        view->PlaySoundWhenPuzzleComplete(e.IsPuzzleSolved);
    });
    Listen<QuickSolvePuzzleCompleteEvent>(this, "QuickComplete", [view](const QuickSolvePuzzleCompleteEvent& e) {
        view->PlaySoundWhenPuzzleComplete(e.IsPuzzleSolved);
    });
    Listen<TossUpPuzzleCompleteEvent>(this, "TossUpComplete", [view](const TossUpPuzzleCompleteEvent& e) {
        view->PlaySoundWhenPuzzleCompleteTossUp(e.IsPuzzleSolved, e.IsFinalRound);
        view->PlayLetterRevealSFX(true);
    });
    // A failed toss-up attempt turns the letter reveal sound off, and it stays off until
    // `TossUpPuzzleCompleteEvent` turns it on again. The two listeners belong together: without
    // the other one, later reveals would remain silent.
    Listen<TossUpSolveFailedEvent>(this, "TossUpFailed",
                                   [view](const TossUpSolveFailedEvent&) { view->PlayLetterRevealSFX(false); });
    Listen<NoMoreConsonantsEvent>(this, "NoConsonants",
                                  [view](const NoMoreConsonantsEvent&) { view->PlaySoundWhenNoMoreConsonantsLeft(); });
    Listen<NoMoreVowelsEvent>(this, "NoVowels",
                              [view](const NoMoreVowelsEvent&) { view->PlaySoundWhenNoMoreVowelsLeft(); });
}

// The heads-up display

void HudController::Init(Controller& controller) {
    _controller = &controller;
    _HUDView = FindView<HUDView>(RotawordViewConstants::HUD_PATH);
    HUDView* view = _HUDView.TryGet();
    if (!view) {
        return;
    }
    view->_controller = &controller;
    // Unlike the turn and solve buttons, speed-up sends no message to the game; it changes the
    // runtime's time scale directly.
    view->SetSpeedUpClickHandler([this] { OnSpeedUpClick(); });
    Controller* c = &controller;
    // Undoes the time scale that `OnSpeedUpClick` sets. It looks up the runtime at each call and
    // is shared by the end of the intro and the reaching of a game phase, so a speed-up does not
    // carry on past either of them.
    auto resetScale = [] {
        if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
            runtime->ResetTimeScale();
        }
    };
    Listen<StartIntroEvent>(this, "StartIntro", [view, c](const StartIntroEvent&) {
        view->SetSpeedUpButtonVisible(true);
        view->EnableExitButton();
        view->SetSpeedBonus(Cash(c->GetSpeedBonus()));
        // The payout display is optional and is resolved at each event; the rest of the display
        // works without it.
        if (Tivra3PrimeCommon::PayoutDisplay* payout = view->_payout.TryGet()) {
            InitializePayout(*payout);
        }
    });
    Listen<IntroCompleteEvent>(this, "IntroComplete", [view, resetScale](const IntroCompleteEvent&) {
        view->SetSpeedUpButtonVisible(false);
        resetScale();
    });
    Listen<UpdateScoreEvent>(this, "Score", [view](const UpdateScoreEvent& e) {
        view->SetScore(Cash(e.Cash));
        // The score text changes at once, while the payout display gets the same amount with a
        // delay.
        if (Tivra3PrimeCommon::PayoutDisplay* payout = view->_payout.TryGet()) {
            payout->UpdateScoreDisplayDelayed(e.Cash, 0.5f);
        }
    });
    Listen<TurnChangeEvent>(this, "Turns", [view](const TurnChangeEvent& e) {
        view->SetTurns(std::to_string(e.Turns));
        if (StateAnimator* flash = view->_turnsFlash.TryGet()) {
            flash->Play(HUDView::ANIM_FLASH_TURNS);
        }
    });
    // Picks title and layout by game mode first and by bonus round second. Toss-up ignores the
    // bonus flag and numbers its rounds instead: round 2 of 3 gives the toss-up prefix followed by
    // "2/3".
    Listen<RoundTypeChangeEvent>(this, "RoundType", [view, c](const RoundTypeChangeEvent& e) {
        bool bonus = e.roundType == ERoundType::BONUS_ROUND;
        switch (e.gameMode) {
            case GameModes::TossUp: {
                GameModel* model = c->Model();
                // The total comes from the settings of the game in play when the event arrives.
                // The check avoids reading settings without a game; the total is then 0.
                int rounds = model && model->IsPlaying() ? model->GetSettings().TossUpTotalRounds() : 0;
                view->SetRoundTitle(std::string(RotawordStringTable::TOSS_UP_MESSAGE_PREFIX) +
                                    std::to_string(e.currentRound) + "/" + std::to_string(rounds));
                view->ShowTossUpRoundHUD();
                break;
            }
            case GameModes::QuickSolve:
                view->SetRoundTitle(bonus ? RotawordStringTable::BONUS_ROUND_MESSAGE
                                          : RotawordStringTable::QUICK_SOLVE_MESSAGE);
                bonus ? view->BonusRoundHUD() : view->MainRoundHUD();
                break;
            // The daily mode differs from the default only in its main round layout; its titles
            // and its bonus round are the same.
            case GameModes::Daily:
                view->SetRoundTitle(bonus ? RotawordStringTable::BONUS_ROUND_MESSAGE
                                          : RotawordStringTable::MAIN_ROUND_MESSAGE);
                bonus ? view->BonusRoundHUD() : view->DailyMainRoundHUD();
                break;
            default:
                view->SetRoundTitle(bonus ? RotawordStringTable::BONUS_ROUND_MESSAGE
                                          : RotawordStringTable::MAIN_ROUND_MESSAGE);
                bonus ? view->BonusRoundHUD() : view->MainRoundHUD();
                break;
        }
    });
    Listen<TimeChangeEvent>(this, "Time", [view](const TimeChangeEvent& e) { view->SetTime(e.Time, e.Duration); });
    Listen<UpdateSpeedBonusEvent>(this, "SpeedBonus",
                                  [view](const UpdateSpeedBonusEvent& e) { view->SetSpeedBonus(Cash(e.SpeedBonus)); });
    Listen<VisibilityChangeHudTimerEvent>(this, "Timer", [view](const VisibilityChangeHudTimerEvent& e) {
        e.Visible ? view->ShowTimer() : view->HideTimer();
    });
    Listen<VisibilityChangeMainRoundCompleteEvent>(
        this, "MainRoundComplete",
        [view](const VisibilityChangeMainRoundCompleteEvent&) { view->SetSpeedUpButtonVisible(false); });
    Listen<EnableSpeedUpEvent>(this, "SpeedUp",
                               [view](const EnableSpeedUpEvent&) { view->SetSpeedUpButtonVisible(true); });
    Listen<GamePhaseAchieved>(this, "Phase", [view, resetScale](const GamePhaseAchieved&) {
        view->SetSpeedUpButtonVisible(false);
        resetScale();
    });
    // At the end of the game both buttons go: speed-up is hidden, and exit, enabled when the intro
    // started, is disabled.
    ListenRuntime<EndOfGameEvent>(this, "End", Tivra3GameEventsTypes::endOfGameEventType,
                                  [view](const EndOfGameEvent&) {
                                      view->SetSpeedUpButtonVisible(false);
                                      view->DisableExitButton();
                                  });
}

// Hiding the button after the click makes the speed-up a single step; it can be pressed again only
// after an event such as `EnableSpeedUpEvent` shows it.
void HudController::OnSpeedUpClick() {
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find()) {
        runtime->SetTimeScale(Constants::SPEED_UP_TIME_SCALE);
    }
    if (_HUDView) {
        _HUDView->SetSpeedUpButtonVisible(false);
    }
}

// Turn options

void TurnOptionsController::Init(Controller& controller) {
    _controller = &controller;
    _turnOptionsView = FindView<TurnOptionsView>(RotawordViewConstants::TURN_OPTIONS_PATH);
    _tossUpTurnOptionsView = FindView<TossUpTurnOptionsView>(RotawordViewConstants::TOSS_UP_TURN_OPTIONS_PATH);
    TurnOptionsView* normal = _turnOptionsView.TryGet();
    TossUpTurnOptionsView* tossUp = _tossUpTurnOptionsView.TryGet();
    // The two option panels are independent and either may be absent, so each is wired only if
    // found. Solving sends the same message from both, and the handlers capture nothing, leaving
    // the runtime to decide what a click means.
    if (normal) {
        normal->SetTurnOptionClickHandler(TurnOption::BuyVowel, [] { Send(std::make_shared<BuyVowelInputMessage>()); });
        normal->SetTurnOptionClickHandler(TurnOption::SolvePuzzle, [] { Send(std::make_shared<SolveInputMessage>()); });
        normal->SetTurnOptionClickHandler(TurnOption::Spin, [] { Send(std::make_shared<SpinInputMessage>()); });
    }
    if (tossUp) {
        tossUp->SetTurnOptionClickHandler([] { Send(std::make_shared<SolveInputMessage>()); });
    }
    // The event's game mode decides which panel reacts. The inner test is nested on purpose: a
    // toss-up event without a toss-up panel is dropped, whereas joining the two conditions would
    // let it fall through to the normal panel.
    Listen<EnableTurnOptionsEvent>(this, "Enable", [normal, tossUp](const EnableTurnOptionsEvent& e) {
        if (e.GameMode == GameModes::TossUp) {
            if (tossUp) {
                tossUp->EnableTurnOptions(e.Options);
            }
        } else if (normal) {
            normal->EnableTurnOptions(e.Options);
        }
    });
    Listen<DisableTurnOptionsEvent>(this, "Disable", [normal, tossUp](const DisableTurnOptionsEvent& e) {
        if (e.GameMode == GameModes::TossUp) {
            if (tossUp) {
                tossUp->DisableTurnOptions();
            }
        } else if (normal) {
            normal->DisableTurnOptions();
        }
    });
    Listen<VisibilityChangeTurnOptionsEvent>(this, "Visibility",
                                             [normal, tossUp](const VisibilityChangeTurnOptionsEvent& e) {
                                                 if (e.GameMode == GameModes::TossUp) {
                                                     if (tossUp) {
                                                         e.Visible ? tossUp->Show() : tossUp->Hide();
                                                     }
                                                 } else if (normal) {
                                                     e.Visible ? normal->Show() : normal->Hide();
                                                 }
                                             });
    // The heads-up display and the solve options take the same time event without looking at the
    // mode; only here is it routed to one of two panels.
    Listen<TimeChangeEvent>(this, "Time", [normal, tossUp](const TimeChangeEvent& e) {
        if (e.GameMode == GameModes::TossUp) {
            if (tossUp) {
                tossUp->SetTime(e.Time, e.Duration);
            }
        } else if (normal) {
            normal->SetTime(e.Time, e.Duration);
        }
    });
}

// Category and messages

void HintAndMessageController::Init(Controller&) {
    _hintAndMessageView = FindView<HintAndMessageView>(RotawordViewConstants::HINT_AND_MESSAGE_PATH);
    HintAndMessageView* view = _hintAndMessageView.TryGet();
    if (!view) {
        return;
    }
    Listen<HintChangeEvent>(this, "Hint", [view](const HintChangeEvent& e) { view->SetHint(e.Hint); });
    Listen<MessageChangeEvent>(this, "Message",
                               [view](const MessageChangeEvent& e) { view->SetMessage(e.MessageType, e.MessageData); });
    // Showing the hint can skip its intro, as the event says; hiding ignores that flag.
    Listen<HintVisibilityEvent>(this, "HintVisible", [view](const HintVisibilityEvent& e) {
        e.Visible ? view->ShowHint(e.SkipIntro) : view->HideHint();
    });
    Listen<MessageVisibilityEvent>(this, "MessageVisible", [view](const MessageVisibilityEvent& e) {
        e.Visible ? view->ShowMessage() : view->HideMessage();
    });
}

// Used letters

void UsedLettersMainPuzzleController::Init(Controller&) {
    _usedLettersMainPuzzleView =
        FindView<UsedLettersMainPuzzleView>(RotawordViewConstants::USED_LETTERS_MAIN_PUZZLE_PATH);
    _usedLettersConsonantScoreView =
        FindView<UsedLettersConsonantScoreView>(RotawordViewConstants::USED_LETTERS_CONSONANT_SCORE_PATH);
    UsedLettersMainPuzzleView* main = _usedLettersMainPuzzleView.TryGet();
    UsedLettersConsonantScoreView* score = _usedLettersConsonantScoreView.TryGet();
    // Both views are optional here, and the listeners are registered regardless, so each handler
    // tests the view it uses. The letters-left event concerns only the consonant score view.
    Listen<InitializeLettersLeftEvent>(this, "LettersLeft", [score](const InitializeLettersLeftEvent& e) {
        if (score) {
            score->UpdateTextValues(e.InitialLetterCount, e.InitialLetterBonusScore);
        }
    });
    Listen<VisibilityChangeMainUsedLettersEvent>(this, "Visible",
                                                 [main](const VisibilityChangeMainUsedLettersEvent& e) {
                                                     if (main) {
                                                         e.Visible ? main->Show() : main->Hide();
                                                     }
                                                 });
    Listen<KeySelectedCorrectnessEvent>(this, "Verdict", [main](const KeySelectedCorrectnessEvent& e) {
        // The keyboard plays this verdict in every mode, but the main used-letters view leaves
        // toss-up out.
        if (main && e.TargetGameMode != GameModes::TossUp) {
            main->PlaySelectedKeyTweens(e.LetterSelected, e.Ocurrences, e.IsCorrect, e.CashEarned, e.CorrectMessage);
        }
    });
    // In toss-up the consonant score view reacts to the keyboard appearing, in the other modes the
    // main used-letters view. As with the turn options, a missing toss-up view means no reaction,
    // not a switch to the other one.
    Listen<ShowKeyboardEvent>(this, "Keyboard", [main, score](const ShowKeyboardEvent& e) {
        if (e.TargetGameMode == GameModes::TossUp) {
            if (score) {
                score->OnKeyboardShow();
            }
        } else if (main) {
            main->OnKeyboardShow();
        }
    });
}

void UsedLettersBonusPuzzleController::Init(Controller&) {
    _usedLettersBonusPuzzleView =
        FindView<UsedLettersBonusPuzzleView>(RotawordViewConstants::USED_LETTERS_BONUS_PUZZLE_PATH);
    UsedLettersBonusPuzzleView* view = _usedLettersBonusPuzzleView.TryGet();
    if (!view) {
        return;
    }
    // Each event adds the display of one letter, together with whether it occurs in the puzzle.
    Listen<DisplayBonusPuzzleUsedLettersEvent>(this, "Letter", [view](const DisplayBonusPuzzleUsedLettersEvent& e) {
        view->DisplayUsedLetter(e.Letter, e.IsLetterInPuzzle);
    });
    Listen<VisibilityChangeBonusUsedLettersEvent>(
        this, "Visible",
        [view](const VisibilityChangeBonusUsedLettersEvent& e) { e.Visible ? view->Show() : view->Hide(); });
}

// Solve options

void SolvePuzzleOptionsController::Init(Controller& controller) {
    _controller = &controller;
    _solvePuzzleOptionsView = FindView<SolvePuzzleOptionsView>(RotawordViewConstants::SOLVE_PUZZLE_OPTIONS_PATH);
    SolvePuzzleOptionsView* view = _solvePuzzleOptionsView.TryGet();
    if (!view) {
        return;
    }
    view->_controller = &controller;
    // The four buttons only send messages. The panel is not hidden or changed on a click; that
    // waits for the show, hide, enable and failure events below.
    view->SetSolvePuzzleOptionClickHandler(SolvePuzzleOption::Backspace,
                                           [] { Send(std::make_shared<BackspaceInputMessage>()); });
    view->SetSolvePuzzleOptionClickHandler(SolvePuzzleOption::GiveUp,
                                           [] { Send(std::make_shared<GiveUpInputMessage>()); });
    view->SetSolvePuzzleOptionClickHandler(SolvePuzzleOption::Cancel,
                                           [] { Send(std::make_shared<CancelInputMessage>()); });
    view->SetSolvePuzzleOptionClickHandler(SolvePuzzleOption::Submit,
                                           [] { Send(std::make_shared<SubmitInputMessage>()); });
    Listen<EnableSolvePuzzleOptionsEvent>(
        this, "Enable", [view](const EnableSolvePuzzleOptionsEvent& e) { view->EnableSolvePuzzleOptions(e.Options); });
    Listen<ShowSolvePuzzleOptionsEvent>(this, "Show",
                                        [view](const ShowSolvePuzzleOptionsEvent& e) { view->Show(e.Options); });
    Listen<HideSolvePuzzleOptionsEvent>(this, "Hide", [view](const HideSolvePuzzleOptionsEvent&) { view->Hide(); });
    Listen<SolveFailedPuzzleOptionsEvent>(this, "Failed",
                                          [view](const SolveFailedPuzzleOptionsEvent&) { view->PlayFailedSound(); });
    Listen<TossUpSolveFailedEvent>(this, "TossUpFailed",
                                   [view](const TossUpSolveFailedEvent&) { view->PlayFailedSoundTossUp(); });
    Listen<TimeChangeEvent>(this, "Time", [view](const TimeChangeEvent& e) { view->SetTime(e.Time, e.Duration); });
}

// Result panel

void ChangePuzzleModeController::Init(Controller& controller) {
    _controller = &controller;
    _changePuzzleModeView = FindView<ChangePuzzleModeView>(RotawordViewConstants::CHANGE_MAIN_ROUND);
    // The completion handlers use the view without a check, which holds because none of them is
    // registered when it was not found.
    if (!_changePuzzleModeView) {
        return;
    }
    Listen<PuzzleCompleteEvent>(this, "Complete", [this](const PuzzleCompleteEvent& e) { OnPuzzleRoundComplete(e); });
    Listen<QuickSolvePuzzleCompleteEvent>(
        this, "QuickComplete", [this](const QuickSolvePuzzleCompleteEvent& e) { OnQuickSolvePuzzleroundComplete(e); });
    Listen<TossUpPuzzleCompleteEvent>(this, "TossUpComplete",
                                      [this](const TossUpPuzzleCompleteEvent& e) { OnTossUpPuzzleRoundComplete(e); });
    Listen<DailyPuzzleCompleteEvent>(this, "DailyComplete",
                                     [this](const DailyPuzzleCompleteEvent& e) { OnDailyPuzzleRoundComplete(e); });
    Listen<VisibilityChangeMainRoundCompleteEvent>(
        this, "Hide", [this](const VisibilityChangeMainRoundCompleteEvent& e) { OnVisibilityChangePuzzle(e); });
}

// The scores are set before the panel is shown, so it does not open with old numbers. A bonus
// puzzle still records its scores but leaves the panel closed.
void ChangePuzzleModeController::OnPuzzleRoundComplete(const PuzzleCompleteEvent& e) {
    _changePuzzleModeView->SetClassicScore(e.Score, e.SpeedScore, e.TotalScore, e.IsPuzzleSolved, e.IsBonusPuzzle);
    if (!e.IsBonusPuzzle) {
        _changePuzzleModeView->ShowResultPanel();
    }
}

// Quick solve has an extra score for the letters left and its own panel, which is shown whether or
// not the puzzle was solved.
void ChangePuzzleModeController::OnQuickSolvePuzzleroundComplete(const QuickSolvePuzzleCompleteEvent& e) {
    _changePuzzleModeView->SetQuickSolveScore(e.Score, e.SpeedScore, e.LettersLeftScore, e.TotalScore,
                                              e.IsPuzzleSolved);
    _changePuzzleModeView->ShowQuickSolveResultPanel();
}

// The final round sets its score without opening the panel between rounds. Earlier rounds open it
// with their round number.
void ChangePuzzleModeController::OnTossUpPuzzleRoundComplete(const TossUpPuzzleCompleteEvent& e) {
    _changePuzzleModeView->SetTossUpScore(e.Score, e.SpeedScore, e.TotalScore, e.IsPuzzleSolved);
    if (!e.IsFinalRound) {
        _changePuzzleModeView->ShowTossUpResultPanel(e.CurrentRound);
    }
}

void ChangePuzzleModeController::OnDailyPuzzleRoundComplete(const DailyPuzzleCompleteEvent& e) {
    _changePuzzleModeView->SetDailyScore(e.Score, e.SpeedScore, e.TotalScore, e.IsPuzzleSolved);
    _changePuzzleModeView->ShowResultPanel();
}

void ChangePuzzleModeController::OnVisibilityChangePuzzle(const VisibilityChangeMainRoundCompleteEvent&) {
    _changePuzzleModeView->HideResultPanel();
}

// The wait popup

void LoadingScreenController::Init() {
    _waitPopUp = FindView<WaitPopUp>(RotawordViewConstants::kWaitPopupPath);
}

// Every pause starts the count from zero, so short pauses do not add up. A popup that is already
// showing stays, since `_isPopupActive` is left alone.
void LoadingScreenController::OnPauseScheduler() {
    _pauseTime = 0;
    _isSchedulerPaused = true;
}

void LoadingScreenController::OnResumeScheduler() {
    // Only a popup that this controller opened is hidden. One that was already active for another
    // reason never set `_isPopupActive`, so it is left on the screen.
    if (_isPopupActive && _waitPopUp) {
        _waitPopUp->Hide();
    }
    _isPopupActive = false;
    _isSchedulerPaused = false;
}

// Adds up the time of the current pause and opens the popup once it exceeds 999, so brief pauses
// pass without a flicker. With updates of 400 the count goes 400, 800, 1200, and the third opens
// it. Once the popup is open, counting stops until the scheduler resumes.
void LoadingScreenController::OnUpdate(int deltaTime) {
    if (!_isSchedulerPaused || _isPopupActive) {
        return;
    }
    _pauseTime += deltaTime;
    // If the popup is already active through someone else, it is not opened again and not claimed.
    // The count keeps running, so this controller opens it at the next update after the other use
    // ends, provided the pause still lasts.
    if (_pauseTime > 999 && _waitPopUp && !_waitPopUp->IsActive()) {
        _waitPopUp->Display();
        _isPopupActive = true;
    }
}

}  // namespace RotawordTivra3Prime::Client
