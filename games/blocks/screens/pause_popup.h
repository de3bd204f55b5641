#pragma once
// The pause and end-early popup.

#include <string>

#include "games/blocks/view/drag_speed.h"
#include "legacy/screens.h"

namespace Tivra3PrimeTilepath {

class SettingsControlComponent;

class CloseConfirmationPopup : public Tivra3PrimeLegacy::CloseConfirmationPopupBase {
public:
    bool shown = false;
    bool endEarlyShown = false;
    bool panelShown = false;
    std::string title;
    std::string message;
    // The settings panel inside the popup; optional.
    tivra::Ref<SettingsControlComponent> _settingsControlComponent;

    void Display(bool intentional, int timeLeftMS) override;
    void Hide() override;
    void InitializeUI() override;
    void RegisterYesCallback(Tivra3PrimeLegacy::IAction action) override { yes = std::move(action); }
    void RegisterNoCallback(Tivra3PrimeLegacy::IAction action) override { no = std::move(action); }
    void UpdatePauseRemainingTime(int remainingPauseMS, const std::string&, const std::string&) override;
    void PressEndEarly() {
        if (yes) {
            yes();
        }
    }
    void PressResume() {
        if (no) {
            no();
        }
    }

protected:
    void OnDestroy() override;

private:
    Tivra3PrimeLegacy::IAction yes, no;
    bool _intentional = false;
    bool _isGameEnded = false;
    bool listening = false;
    void SetTexts(int seconds);
    void OnEnd(const Tivra3PrimeLegacy::EndOfGameAnimationStartEvent&);
};

// The in-game close button: it asks for the end-early popup (an intentional pause) only between the start of
// play and the end of the game.
class CloseGameComponent : public tivra::Component, public Tivra3PrimeLegacy::IComponentsInitializeHandler {
public:
    void OnComponentsInitialized() override;
    void OpenCloseConfirmationPopUp();
    bool IsEnded() const { return isEnded; }

protected:
    void OnDestroy() override;

private:
    bool _isInit = false;
    bool isEnded = false;
    bool listeningStart = false;
    bool listeningEnd = false;
    void OnGameStart(const Tivra3PrimeLegacy::GameStartedEvent&);
    void OnGameEnd(const Tivra3PrimeLegacy::EndOfGameEvent&);
    // The button on its object greys out as the end begins.
    void OnEndAnimation(const Tivra3PrimeLegacy::EndOfGameAnimationStartEvent&);
};

}  // namespace Tivra3PrimeTilepath
