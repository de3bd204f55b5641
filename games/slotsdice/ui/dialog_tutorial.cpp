/*
 * Drives the tutorial overlay by switching scene objects on and off, and keeps two lists of
 * widgets: m_highlightTargets for those lifted into the highlight layer now, `unfocused` for those
 * sent home while focus is away. HandleFocusChange moves widgets between the two, and both
 * Initialise and Show go through it, so opening the dialog also lifts again whatever was waiting.
 * Hide empties both lists. References that resolve to nothing are skipped.
 */
#include "games/slotsdice/ui/dialog_tutorial.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "games/slotsdice/ui/dialog_animator.h"
#include "games/slotsdice/ui/dialog_tutorial_settings.h"
#include "games/slotsdice/ui/effect_positioner.h"
#include "games/slotsdice/ui/front_layer.h"

namespace Tivra3PrimeSlotsDice {

namespace {
void SetShown(const tivra::Ref<tivra::SceneObject>& object, bool shown) {
    if (tivra::SceneObject* o = object.TryGet()) {
        o->SetActive(shown);
    }
}

void SetShown(const tivra::Ref<tivra::Button>& button, bool shown) {
    if (tivra::Button* b = button.TryGet()) {
        b->Owner().SetActive(shown);
    }
}

// Switches just the menu's opener; a settings panel that is open stays as it is.
void SetShown(const tivra::Ref<DialogTutorialSettings>& menu, bool shown) {
    if (DialogTutorialSettings* m = menu.TryGet()) {
        SetShown(m->m_closeButton, shown);
    }
}
}  // namespace

void DialogTutorial::Initialise() {
    Owner().SetActive(true);
    HandleFocusChange(true);
    SetShown(m_tutorialBubble, false);
    SetShown(m_continueText, false);
    SetShown(m_continueButton, false);
    SetShown(m_darkness, true);
    SetShown(m_tutorialSettings, false);
    m_active = true;
}

void DialogTutorial::Show() {
    Owner().SetActive(true);
    // Undoes the alpha of 0 and the switched-off input that Hide leaves on the group.
    HandleFocusChange(true);
    SetShown(m_darkness, false);
    SetShown(m_continueButton, false);
    SetShown(m_continueText, false);
    SetShown(m_tutorialSettings, true);
    SetShown(m_tutorialBubble, true);
    m_active = true;
}

void DialogTutorial::Hide() {
    SetShown(m_continueButton, false);
    RemoveHighlights();
    for (const auto* pointer : {&m_straightArrow1, &m_straightArrow2, &m_straightArrow3, &m_curvedArrow1,
                                &m_curvedArrow2, &m_pulse, &m_pulse2}) {
        if (EffectPositioner* p = pointer->TryGet()) {
            // Without a reference, a later Place call hides the pointer too, until it is given a
            // new target.
            p->SetReferenceTransform(nullptr);
            p->Owner().SetActive(false);
        }
    }
    // Widgets still waiting for focus are dropped as well, or the HandleFocusChange(true) in the
    // next Show would lift them again.
    unfocused.clear();
    SetShown(m_tutorialSettings, false);
    if (tivra::CanvasGroup* group = m_group.TryGet()) {
        group->alpha = 0;
        group->blocksRaycasts = false;
        group->interactable = false;
    }
    m_active = false;
    Owner().SetActive(false);
}

void DialogTutorial::SetText(const std::string& content) {
    if (tivra::Label* text = m_tutorialText.TryGet()) {
        text->SetText(content);
    }
}

// The third argument is ignored, and so is Play's result: a state the animator doesn't have leaves
// the present one running.
void DialogTutorial::PlayAnimation(const std::string& anim, int layer, float) {
    if (DialogAnimator* animator = m_animator.TryGet()) {
        animator->Play(anim, layer);
    }
}

float DialogTutorial::AnimationSpeed() const {
    const DialogAnimator* animator = m_animator.TryGet();
    return animator ? animator->speed : 1;
}

void DialogTutorial::SetAnimationSpeed(float speed) {
    if (DialogAnimator* animator = m_animator.TryGet()) {
        animator->speed = speed;
    }
}

bool DialogTutorial::Highlighted(const tivra::SceneObject* target) const {
    return std::any_of(m_highlightTargets.begin(), m_highlightTargets.end(),
                       [&](const HighLightPairs& pair) { return pair.m_orig.TryGet() == target; });
}

void DialogTutorial::HighlightObject(tivra::SceneObject* target) {
    TemporaryTransformParentUI* layer = m_highlightParent.TryGet();
    if (!target || !layer) {
        return;
    }
    // Lifting a widget twice would record the layer as its home; one inside a lifted widget is over the shade too.
    for (const tivra::SceneObject* at = target; at; at = at->Parent()) {
        if (Highlighted(at)) {
            return;
        }
    }
    layer->Add(target);
    m_highlightTargets.push_back({tivra::Ref(target)});
}

void DialogTutorial::RemoveHighlights() {
    TemporaryTransformParentUI* layer = m_highlightParent.TryGet();
    // The last lifted first, so that each goes back to its own place among its siblings.
    for (auto it = m_highlightTargets.rbegin(); it != m_highlightTargets.rend(); ++it) {
        tivra::SceneObject* widget = it->m_orig.TryGet();
        // Remove logs a warning for a widget the layer doesn't hold, so the layer is asked first.
        if (layer && widget && layer->Contains(widget)) {
            layer->Remove(widget);
        }
    }
    m_highlightTargets.clear();
}

void DialogTutorial::ShowTapToContinue(TapCallback callback, bool enableButton) {
    SetShown(m_continueText, true);
    SetShown(m_continueButton, enableButton);
    if (tivra::Button* button = m_continueButton.TryGet()) {
        // Cleared before adding, so that showing the prompt twice doesn't run two callbacks on one
        // press. The listener is set even when the button stays hidden.
        button->onClick.Clear();
        button->onClick.Add(this, [callback] {
            // Calling an empty std::function throws, so without a callback the press does nothing.
            if (callback) {
                callback();
            }
        });
    }
}

void DialogTutorial::HideTapToContinue() {
    SetShown(m_continueText, false);
    if (tivra::Button* button = m_continueButton.TryGet()) {
        button->onClick.Clear();
    }
    SetShown(m_continueButton, false);
}

void DialogTutorial::HandleFocusChange(bool focus) {
    if (tivra::CanvasGroup* group = m_group.TryGet()) {
        group->alpha = focus ? 1.0f : 0.0f;
        group->blocksRaycasts = focus;
        group->interactable = focus;
    }
    // A second loss of focus finds no targets and leaves the waiting list alone. The references
    // are copied before RemoveHighlights, which clears the list they come from.
    if (!focus && !m_highlightTargets.empty()) {
        for (const HighLightPairs& pair : m_highlightTargets) {
            unfocused.push_back(pair.m_orig);
        }
        RemoveHighlights();
    } else if (focus && !unfocused.empty()) {
        // Taken into a local and then cleared, since a moved-from vector has no promised contents.
        // Lifting in the old order keeps the reverse walk in RemoveHighlights right.
        const std::vector<tivra::Ref<tivra::SceneObject>> lifted = std::move(unfocused);
        unfocused.clear();
        for (const auto& widget : lifted) {
            HighlightObject(widget.TryGet());
        }
    }
}

}  // namespace Tivra3PrimeSlotsDice
