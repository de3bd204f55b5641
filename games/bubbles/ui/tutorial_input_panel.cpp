/*
 * Wires the two kinds of button to the actions of the current page and holds them asleep for the
 * input delay. Setup clears old listeners and adds new ones, OnShow starts the delay, Tick counts
 * it down and WakeButtons ends it.
 */
#include "games/bubbles/ui/tutorial_input_panel.h"

#include <utility>

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace Tivra3PrimeBubblePopper {

void UITutorialInputPanel::Setup(const UITutorialInputPanelDM& data) {
    // Listeners of an earlier setup go first; otherwise one press could run its action twice.
    OnHide();
    const bool awake = data.InputDelay <= 0;
    if (tivra::Button* skip = skipButton.TryGet()) {
        skip->Owner().SetActive(bool(data.OnSkip));
        skip->interactable = awake;
        if (data.OnSkip) {
            skip->onClick.Add(this, [this] {
                // The action may hide the bar and so take this listener off: it runs from a copy.
                if (auto skipAction = dataModel.OnSkip) {
                    skipAction();
                }
                if (vibrate) {
                    vibrate();
                }
            });
        }
    }
    for (const tivra::Ref<tivra::Button>& ref : continueButtons) {
        tivra::Button* button = ref.TryGet();
        if (!button) {
            continue;
        }
        button->Owner().SetActive(bool(data.OnContinue));
        button->interactable = awake;
        if (data.OnContinue) {
            // The listener keeps the reference, not the bare pointer, and looks the button up
            // again when pressed.
            button->onClick.Add(this, [this, ref] {
                if (tivra::Button* pressed = ref.TryGet()) {
                    // The button sleeps before the action runs: an action that sets this bar up
                    // again may wake it, and sleeping afterwards would undo that.
                    pressed->interactable = false;
                }
                if (auto continueAction = dataModel.OnContinue) {
                    continueAction();
                }
            });
        }
    }
}

void UITutorialInputPanel::OnShow() {
    delayLeft = dataModel.InputDelay;
    if (delayLeft <= 0) {
        WakeButtons();
    }
}

void UITutorialInputPanel::Tick(float unscaledDeltaTime) {
    // A delay already run out stops here. Waking the buttons on every tick would also wake a
    // CONTINUE that has just been pressed.
    if (!IsVisible() || delayLeft <= 0) {
        return;
    }
    delayLeft -= unscaledDeltaTime;
    if (delayLeft <= 0) {
        WakeButtons();
    }
}

void UITutorialInputPanel::WakeButtons() {
    delayLeft = 0;
    if (tivra::Button* skip = skipButton.TryGet()) {
        skip->interactable = true;
    }
    for (const tivra::Ref<tivra::Button>& ref : continueButtons) {
        if (tivra::Button* button = ref.TryGet()) {
            button->interactable = true;
        }
    }
}

void UITutorialInputPanel::OnHide() {
    delayLeft = 0;
    if (tivra::Button* skip = skipButton.TryGet()) {
        skip->onClick.RemoveAll(this);
    }
    for (const tivra::Ref<tivra::Button>& ref : continueButtons) {
        if (tivra::Button* button = ref.TryGet()) {
            button->onClick.RemoveAll(this);
        }
    }
}

}  // namespace Tivra3PrimeBubblePopper
