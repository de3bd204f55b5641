/*
 * Drives the pause popup and the in-game button that asks for it. The popup holds only state:
 * Display, UpdatePauseRemainingTime and Hide write its flags and texts, and each opening or
 * closing also goes out as a visibility event for the gameplay. The button's component follows the
 * start and end of play through runtime events and hands a press to the life cycle, not straight
 * to the popup. Once the end animation starts, the popup closes itself and refuses to open again,
 * which needs the listener that InitializeUI adds.
 */
#include "games/blocks/screens/pause_popup.h"

#include "engine/core/format.h"
#include "engine/ui/button.h"
#include "games/blocks/model/events.h"
#include "games/blocks/screens/settings_screen.h"
#include "games/blocks/view/listening.h"
#include "games/blocks/view/sounds.h"
#include "legacy/container_interface.h"

namespace Tivra3PrimeTilepath {

using namespace Tivra3PrimeLegacy;

// Can be called again: `listening` keeps OnEnd from being added twice, while the settings panel,
// if there is one, is set up the first time and re-read after that.
void CloseConfirmationPopup::InitializeUI() {
    if (Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime(); runtime && !listening) {
        runtime->AddEventListener(Tivra3GameEventsTypes::endOfGameAnimationStartEventType,
                                  {this, &CloseConfirmationPopup::OnEnd});
        listening = true;
    }
    if (SettingsControlComponent* panel = _settingsControlComponent.TryGet()) {
        panel->InitializeUI();
    }
}

void CloseConfirmationPopup::OnDestroy() {
    if (Tivra3Runtime* runtime = Tivra3Runtime::Find(); runtime && listening) {
        runtime->RemoveEventListener(Tivra3GameEventsTypes::endOfGameAnimationStartEventType,
                                     {this, &CloseConfirmationPopup::OnEnd});
    }
    CloseConfirmationPopupBase::OnDestroy();
}

// Takes whole seconds. The callers divide milliseconds as integers, so 1999 gives 1 and the
// countdown, while 999 gives 0 and the end-early text.
void CloseConfirmationPopup::SetTexts(int seconds) {
    if (seconds < 1) {
        title = "End Early?";
        message =
            "The game can no longer be paused. Our games require timely score submission and cannot be paused "
            "indefinitely.";
    } else {
        title = "Game Paused\nResumes in " + GetSecondsInFormattedString(seconds);
        message = "If paused for too long, the game will end & submit your current score.";
    }
}

void CloseConfirmationPopup::Display(bool intentional, int timeLeftMS) {
    if (_isGameEnded) {
        return;
    }
    // Kept for UpdatePauseRemainingTime, whose arguments don't say which kind of pause is running.
    _intentional = intentional;
    SetTexts(timeLeftMS / 1000);
    if (SettingsControlComponent* panel = _settingsControlComponent.TryGet()) {
        panel->ReadSettingsValues();
    }
    endEarlyShown = intentional;
    panelShown = true;
    shown = true;
    if (Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime()) {
        runtime->DispatchEvent(UpdateGameplayVisibilityEvent(false, intentional));
    }
    PlayEffect(Sounds::kPopupOpen);
}

void CloseConfirmationPopup::UpdatePauseRemainingTime(int remainingPauseMS, const std::string&, const std::string&) {
    // The limit of 999 matches the integer division below: at 1000 the text still counts one
    // second, at 999 text and flags switch in the same call. An unintentional pause then loses its
    // panel and gains the end-early choice; an intentional one keeps both, as Display has set
    // them.
    panelShown = remainingPauseMS > 999 || _intentional;
    if (remainingPauseMS <= 999 && !_intentional) {
        endEarlyShown = true;
    }
    SetTexts(remainingPauseMS / 1000);
}

void CloseConfirmationPopup::Hide() {
    // A second Hide, or OnEnd on a closed popup, sends no event and plays no sound.
    if (!shown) {
        return;
    }
    shown = false;
    if (Tivra3Runtime* runtime = Tivra3Runtime::GetTivra3Runtime()) {
        runtime->DispatchEvent(UpdateGameplayVisibilityEvent(true, true));
    }
    PlayEffect(Sounds::kButtonPress);
}

void CloseConfirmationPopup::OnEnd(const EndOfGameAnimationStartEvent&) {
    // Set before Hide, so that a Display set off by the visibility event is already refused.
    _isGameEnded = true;
    Hide();
}

}  // namespace Tivra3PrimeTilepath

namespace Tivra3PrimeTilepath {

using namespace Tivra3PrimeLegacy;

void CloseGameComponent::OnComponentsInitialized() {
    // `_isInit` keeps a later call from adding the start listener again after OnGameStart has
    // removed it.
    if (!listeningStart && !_isInit) {
        Listen(this, listeningStart, Tivra3GameEventsTypes::startGameEventType, &CloseGameComponent::OnGameStart);
    }
    if (!listeningEnd) {
        Listen(this, listeningEnd, Tivra3GameEventsTypes::endOfGameEventType, &CloseGameComponent::OnGameEnd);
        Listen(this, listeningEnd, Tivra3GameEventsTypes::endOfGameAnimationStartEventType,
               &CloseGameComponent::OnEndAnimation);
    }
}

void CloseGameComponent::OnDestroy() {
    Leave(this, listeningStart, Tivra3GameEventsTypes::startGameEventType, &CloseGameComponent::OnGameStart);
    Leave(this, listeningEnd, Tivra3GameEventsTypes::endOfGameEventType, &CloseGameComponent::OnGameEnd);
    Leave(this, listeningEnd, Tivra3GameEventsTypes::endOfGameAnimationStartEventType,
          &CloseGameComponent::OnEndAnimation);
}

void CloseGameComponent::OnEndAnimation(const EndOfGameAnimationStartEvent&) {
    if (auto* button = GetComponent<tivra::Button>()) {
        button->interactable = false;
    }
}

void CloseGameComponent::OnGameStart(const GameStartedEvent&) {
    _isInit = true;
    Leave(this, listeningStart, Tivra3GameEventsTypes::startGameEventType, &CloseGameComponent::OnGameStart);
    listeningStart = false;
}

void CloseGameComponent::OnGameEnd(const EndOfGameEvent&) {
    isEnded = true;
}

void CloseGameComponent::OpenCloseConfirmationPopUp() {
    Tivra3Runtime* runtime = Tivra3Runtime::Find();
    // The life cycle's own end comes before the end-of-game event: a press in between pauses nothing either.
    if (!runtime || !_isInit || isEnded || runtime->GetLifeCycle().GameEnded()) {
        return;
    }
    runtime->GetLifeCycle().DisplayCloseConfirmationPopup();
}

}  // namespace Tivra3PrimeTilepath
