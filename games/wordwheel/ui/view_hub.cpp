/*
 * Ties the view hub to the runtime's events and updates. OnComponentsInitialized looks up the
 * views and the runtime, hides the play layers and registers two listeners: the start event brings
 * the layers back, and the update listener hands the elapsed time on to the views. References to
 * views can be empty, so they are tested before use.
 */
#include "games/wordwheel/ui/view_hub.h"

#include "engine/ui/canvas.h"
#include "games/wordwheel/ui/board_view.h"
#include "games/wordwheel/ui/controller.h"
#include "games/wordwheel/ui/hud_view.h"
#include "games/wordwheel/ui/keyboard_view.h"
#include "games/wordwheel/ui/screens.h"
#include "games/wordwheel/ui/sounds.h"
#include "games/wordwheel/ui/wheel_view.h"

namespace RotawordTivra3Prime::Client {

using namespace Tivra3PrimeLegacy;

void View::FindViews() {
    using C = RotawordViewConstants;
    _wheelView = FindView<WheelView>(C::WHEEL_PATH);
    _boardView = FindView<BoardView>(C::BOARD_PATH);
    _keyboardView = FindView<KeyboardView>(C::KEYBOARD_PATH);
    _usedLettersMainPuzzleView = FindView<UsedLettersMainPuzzleView>(C::USED_LETTERS_MAIN_PUZZLE_PATH);
    _usedLettersConsonantScoreView = FindView<UsedLettersConsonantScoreView>(C::USED_LETTERS_CONSONANT_SCORE_PATH);
    _turnOptionsView = FindView<TurnOptionsView>(C::TURN_OPTIONS_PATH);
    _tossUpTurnOptionsView = FindView<TossUpTurnOptionsView>(C::TOSS_UP_TURN_OPTIONS_PATH);
    _solvePuzzleOptionsView = FindView<SolvePuzzleOptionsView>(C::SOLVE_PUZZLE_OPTIONS_PATH);
    _hudView = FindView<HUDView>(C::HUD_PATH);
}

// May run more than once. The wheel's reference stands for all the views when deciding whether to
// look them up, and registered keeps the listeners from being added twice. Without a runtime
// nothing is registered, so a later call can still do it.
void View::OnComponentsInitialized() {
    _tivra3Runtime = Tivra3Runtime::Find();
    if (!_wheelView) {
        FindViews();
    }
    if (_tivra3Runtime && !registered) {
        registered = true;
        ShowGameplay(false);
        _tivra3Runtime->AddEventListener(Tivra3GameEventsTypes::startGameEventType, {this, &View::OnGameStarted});
        tivra::Ref<View> self(this);
        // The listener holds a reference and not a bare pointer, and tests it at each update, so a
        // view that has gone is not stepped.
        _tivra3Runtime->AddUpdateListener([self](int deltaTime) {
            if (View* view = self.TryGet()) {
                view->OnViewUpdate(deltaTime);
            }
        });
    }
}

void View::OnGameStarted(const GameStartedEvent&) {
    ShowGameplay(true);
}

void View::ShowGameplay(bool shown) {
    for (auto& layer : gameplayLayers) {
        if (tivra::CanvasGroup* group = layer.TryGet()) {
            // Alpha alone would only make a layer invisible. It must also stop taking input, or
            // unseen controls could still catch presses meant for the title.
            group->alpha = shown ? 1.0f : 0.0f;
            group->interactable = shown;
            group->blocksRaycasts = shown;
        }
    }
}

void View::OnViewUpdate(int deltaTime) {
    // The listener is registered before play starts, so updates can arrive early; they are dropped
    // here.
    if (!_tivra3Runtime || !_tivra3Runtime->GameStarted()) {
        return;
    }
    if (_wheelView) {
        _wheelView->OnUpdate(deltaTime);
    }
    if (_boardView) {
        _boardView->OnUpdate(deltaTime);
    }
    if (_keyboardView) {
        _keyboardView->OnUpdate(deltaTime);
    }
    if (_usedLettersMainPuzzleView) {
        _usedLettersMainPuzzleView->OnUpdate(deltaTime);
    }
    if (_usedLettersConsonantScoreView) {
        _usedLettersConsonantScoreView->OnUpdate(deltaTime);
    }
    if (_turnOptionsView) {
        _turnOptionsView->OnUpdate(deltaTime);
    }
    if (_tossUpTurnOptionsView) {
        _tossUpTurnOptionsView->OnUpdate(deltaTime);
    }
    if (_solvePuzzleOptionsView) {
        _solvePuzzleOptionsView->OnUpdate(deltaTime);
    }
    if (_hudView) {
        _hudView->OnUpdate(deltaTime);
    }
}

int View::GetCellIndex(const tivra::Label* image) const {
    return _boardView ? _boardView->GetCellIndex(image) : -1;
}

void View::PlaySoundOnExit() {
    PlaySfx("sfx_button_click");
}

// Where the user may pause, the request becomes a pause; otherwise the close popup is shown
// directly, if there is one. With no runtime the request is dropped.
void View::DisplayCloseConfirmationPopup() {
    Tivra3Runtime* runtime = _tivra3Runtime ? _tivra3Runtime.TryGet() : Tivra3Runtime::Find();
    if (!runtime) {
        return;
    }
    if (runtime->GetPauseHandler().UserPauseEnabled()) {
        runtime->GetPauseHandler().Pause(true);
    } else if (CloseConfirmationPopupBase* popup = runtime->GetLifeCycle().GetCloseConfirmationPopup()) {
        popup->Display(true, 0);
    }
}

DataSafeRetryPopup* View::GetDataSafeRetryPopup() const {
    return _dataSafeRetryPopup.TryGet();
}

}  // namespace RotawordTivra3Prime::Client
