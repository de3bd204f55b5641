/*
 * Connects the menu's buttons to the callbacks of the current model and decides when presses
 * count. Setup subscribes and leaves input off, Anim_OnShowFinished turns it on, and Hide or the
 * model's start event turns it off again. Every press goes through Clicked, which checks that
 * state, buzzes and then runs the action.
 */
#include "games/bubbles/ui/main_menu_panel.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "games/bubbles/ui/menu_bubble_field.h"
#include "games/common/art/art_library.h"

namespace Tivra3PrimeBubblePopper {

void UIMainMenuPanel::SetupLogo(bool isZW) {
    if (tivra::Image* logo = logoHolder.TryGet()) {
        logo->sprite = Tivra3PrimeCommon::ArtLibrary::Ui(isZW ? logo_ZW : logo_PN);
    }
}

void UIMainMenuPanel::Setup(UIMainMenuPanelDM data) {
    // Drops the handlers of an earlier setup, so that a second one does not make each press count
    // twice. It must come before the model is replaced, because it unsubscribes from the old
    // model's event.
    OnHide();
    model = std::move(data);
    hasModel = true;
    if (tivra::Button* b = settingsButton.TryGet()) {
        b->onClick.Add(this, &UIMainMenuPanel::SettingsClicked);
    }
    if (tivra::Button* b = startButton.TryGet()) {
        b->onClick.Add(this, &UIMainMenuPanel::StartClicked);
    }
    if (tivra::Button* b = htpButton.TryGet()) {
        b->onClick.Add(this, &UIMainMenuPanel::HowToPlayClicked);
    }
    if (tivra::Button* b = proTipsButton.TryGet()) {
        b->onClick.Add(this, &UIMainMenuPanel::ProTipsClicked);
    }
    if (model.OnStartedGame) {
        model.OnStartedGame->Add(this, &UIMainMenuPanel::DisableInteractions);
    }
    // Input stays off until the show has ended.
    DisableInteractions();
}

void UIMainMenuPanel::DisableInteractions() {
    for (tivra::CanvasGroup* g : {mainButtonsGroup.TryGet(), settingsGroup.TryGet()}) {
        if (g) {
            g->blocksRaycasts = false;
            g->interactable = false;
        }
    }
}

// Judged by the main group alone, also for the settings button; without that group no press is
// accepted.
bool UIMainMenuPanel::Interactive() const {
    const tivra::CanvasGroup* g = mainButtonsGroup.TryGet();
    return g && g->blocksRaycasts && g->interactable;
}

void UIMainMenuPanel::ToggleContent(bool toggle) {
    tivra::SceneObject* body = bodyGroup.TryGet();
    // Asking for the state the body already has does nothing, so a repeated call does not restart
    // the demo.
    if (!body || body->ActiveSelf() == toggle) {
        return;
    }
    body->SetActive(toggle);
    if (MenuBubbleField* field = animator_BubbleField.TryGet()) {
        field->held = !toggle;
    }
    if (toggle) {
        Anim_RestartLoop();
    }
}

void UIMainMenuPanel::Hide(std::function<void()> hidden) {
    OnHide();
    DisableInteractions();
    // Kept until Anim_OnHideFinished; a second Hide before then replaces it.
    onHidden = std::move(hidden);
}

void UIMainMenuPanel::OnHide() {
    for (tivra::Button* b :
         {startButton.TryGet(), htpButton.TryGet(), proTipsButton.TryGet(), settingsButton.TryGet()}) {
        if (b) {
            b->onClick.RemoveAll(this);
        }
    }
    // The model holds a plain pointer, so the event must still exist at this point.
    if (hasModel && model.OnStartedGame) {
        model.OnStartedGame->RemoveAll(this);
    }
}

void UIMainMenuPanel::Clicked(const std::function<void()>& action) {
    // A press that the groups should have stopped (one queued in the frame they went dead) does nothing.
    if (!Interactive()) {
        return;
    }
    // The buzz comes even when the button has no action set.
    if (vibrate) {
        vibrate();
    }
    if (hasModel && action) {
        action();
    }
}

void UIMainMenuPanel::StartClicked() {
    Clicked(model.OnStartClicked);
}

void UIMainMenuPanel::HowToPlayClicked() {
    Clicked(model.OnHowToPlayClicked);
}

void UIMainMenuPanel::ProTipsClicked() {
    Clicked(model.OnProTipsClicked);
}

void UIMainMenuPanel::SettingsClicked() {
    Clicked(model.OnSettingsClicked);
}

void UIMainMenuPanel::Anim_OnShowFinished() {
    for (tivra::CanvasGroup* g : {mainButtonsGroup.TryGet(), settingsGroup.TryGet()}) {
        if (g) {
            g->blocksRaycasts = true;
            g->interactable = true;
        }
    }
    Anim_RestartLoop();
}

void UIMainMenuPanel::Anim_RestartLoop() {
    if (MenuBubbleField* field = animator_BubbleField.TryGet()) {
        field->Restart();
    }
}

void UIMainMenuPanel::Anim_OnHideFinished() {
    if (auto hidden = std::move(onHidden)) {
        // The member is cleared before the call, so the callback runs once and may itself call
        // Hide with a new callback without losing it. The explicit null is needed because a
        // moved-from function need not be empty.
        onHidden = nullptr;
        hidden();
    }
}

}  // namespace Tivra3PrimeBubblePopper
