/*
 * Turns the round's state changes into the panel's own state, its buttons flag and its up flag.
 * Attach subscribes the panel to the controller's events; For maps a round state to a Change, and
 * OnGameControllerStateChanged merges that into the stored members before refreshing the info art.
 * An empty field of a Change keeps the earlier value, so what shows can depend on the states that
 * came before. The tutorial's hold on the swing button is tracked apart from this and changes none
 * of those three members.
 */
#include "games/golf/ui/bottom_buttons_panel.h"

#include <stdexcept>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeGolf {

BottomButtonsPanel::Change BottomButtonsPanel::For(Tivra3PrimeGolf::EState state) {
    using G = Tivra3PrimeGolf::EState;
    // There is no default case, so a value outside the enumeration falls out of the switch to the
    // throw below. ShotIntro, PlanningIdle, ExecuteIdle in turn give PreShot, Aim, Swing: neither
    // button, then SWING, then AIM.
    switch (state) {
        case G::Init:
        case G::Ready:
        case G::StartScreen:
        case G::LoadingHole:
            return {std::nullopt, true, false};
        case G::ShotIntro:
            return {EState::PreShot, true, true};
        case G::PlanningIdle:
        case G::PlanningCameraDrag:
        case G::PlanningAimPointDrag:
            return {EState::Aim, true, true};
        case G::ExecuteIdle:
        case G::ExecuteEngaged:
        case G::PracticeSwingSuccess:
        case G::PracticeSwingFail:
            return {EState::Swing, true, true};
        case G::PreShot:
            return {std::nullopt, true, true};
        case G::PuttingIntro:
        case G::PuttingIdle:
            return {std::nullopt, false, true};
        case G::PuttingEngaged:
        case G::PuttingAutoIntro:
        case G::PuttingAuto:
        case G::PuttingCameraDrag:
        case G::PrePutt:
            return {std::nullopt, false, false};
        // The buttons flag is kept here because the info art follows it even while the panel is
        // down; a value would swap the art as the ball is struck.
        case G::LiveShot:
        case G::ShotOutro:
        case G::ShotDrop:
            return {EState::PreShot, std::nullopt, false};
        case G::Interhole:
        case G::PreFini:
        case G::Fini:
            return {std::nullopt, std::nullopt, false};
    }
    throw std::out_of_range("state");
}

void BottomButtonsPanel::Attach(GameController& controller) {
    tivra::Ref<BottomButtonsPanel> self(this);
    // The handler holds a Ref and looks the panel up at each event, so it does nothing once TryGet
    // gives null.
    controller.gameControllerStateChanged.Subscribe([self](Tivra3PrimeGolf::EState state) {
        if (BottomButtonsPanel* panel = self.TryGet()) {
            panel->OnGameControllerStateChanged(state);
        }
    });
    controller.Delegates().swingButtonDisabledByTutorial.Subscribe([self](bool isDisabled) {
        if (BottomButtonsPanel* panel = self.TryGet()) {
            panel->OnSwingButtonDisabledByTutorial(isDisabled);
        }
    });
}

void BottomButtonsPanel::OnSwingButtonDisabledByTutorial(bool isDisabled) {
    swingDisabled = isDisabled;
    if (tivra::Button* b = SwingButton.TryGet()) {
        b->interactable = !isDisabled;
    }
    for (const auto& element : SwingButtonElementsToHide) {
        if (tivra::SceneObject* o = element.TryGet()) {
            o->SetActive(!isDisabled);
        }
    }
}

void BottomButtonsPanel::OnGameControllerStateChanged(Tivra3PrimeGolf::EState gameState) {
    const Change change = For(gameState);
    if (change.state) {
        // Logged before the assignment below, while `state` still holds the old value. The names
        // are indexed by the panel's EState values 0 to 3, so a new enumerator needs its name
        // here.
        if (GameController::DbgLogStateChanges) {
            static const char* const kNames[] = {"Init", "PreShot", "Aim", "Swing"};
            tivra::Log::Info(tivra::Format("BottomButtonPanel.StateChange {0} -> {1}", kNames[int(state)],
                                           kNames[int(*change.state)]));
        }
        state = *change.state;
    }
    if (change.buttons) {
        buttons = *change.buttons;
    }
    show = change.show;
    // Must follow the merge, since it reads the new `buttons`.
    ShowInfoArt();
}

void BottomButtonsPanel::ShowInfoArt() {
    if (!pnSkin) {
        return;
    }
    for (const auto& art : PN_Info_Button_Art_Default) {
        if (tivra::SceneObject* o = art.TryGet()) {
            o->SetActive(buttons);
        }
    }
    for (const auto& art : PN_Info_Button_Art_Putt) {
        if (tivra::SceneObject* o = art.TryGet()) {
            o->SetActive(!buttons);
        }
    }
}

}  // namespace Tivra3PrimeGolf
