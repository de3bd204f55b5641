/*
 * Shows and hides a set of child panels together and lets the settings button work only while a
 * game runs. SetGameRunning passes on changes alone, so it can be called with the same value
 * repeatedly.
 */
#include "games/bubbles/ui/gameplay_panel.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace Tivra3PrimeBubblePopper {

void UIGameplayPanel::OnShow() {
    for (const tivra::Ref<UIView>& ref : panels) {
        if (UIView* panel = ref.TryGet()) {
            panel->Show();
        }
    }
    if (tivra::Button* b = settingsButton.TryGet()) {
        b->onClick.RemoveAll(this);
        b->onClick.Add(this, [this] { SettingsClicked(); });
    }
    running = false;
    // Called directly because SetGameRunning(false) would return early with running already false,
    // leaving the button as it was.
    OnGameEnded();
}

void UIGameplayPanel::OnHide() {
    if (tivra::Button* b = settingsButton.TryGet()) {
        b->onClick.RemoveAll(this);
    }
    for (const tivra::Ref<UIView>& ref : panels) {
        // Children that no longer exist are skipped.
        if (UIView* panel = ref.TryGet()) {
            panel->Hide();
        }
    }
}

void UIGameplayPanel::SettingsClicked() {
    if (vibrate) {
        vibrate();
    }
    // Works on a copy, so the action may replace the data model while it runs.
    if (auto clicked = dataModel.OnSettingsClicked) {
        clicked();
    }
}

void UIGameplayPanel::SetGameRunning(bool now) {
    if (now == running) {
        return;
    }
    running = now;
    if (running) {
        OnGameStarted();
    } else {
        OnGameEnded();
    }
}

void UIGameplayPanel::OnGameStarted() {
    if (tivra::Button* b = settingsButton.TryGet()) {
        b->interactable = true;
    }
}

void UIGameplayPanel::OnGameEnded() {
    if (tivra::Button* b = settingsButton.TryGet()) {
        b->interactable = false;
    }
}

}  // namespace Tivra3PrimeBubblePopper
