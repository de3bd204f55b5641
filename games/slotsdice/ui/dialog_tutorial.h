#pragma once
// The tutorial's dialog: the bubble and its text, the shade over the game, the continue button and its prompt, the
// tutorial menu's opener, and the highlights. A highlighted widget is lifted out of its layout into a layer above
// the shade, where it stands out and still takes touches; its layout keeps its place meanwhile, and it goes back to
// its own parent and order when the highlights are removed. While the game is paused the whole overlay fades out
// and lets touches through; the lifted widgets go home for the while, so that the cabinet behind the pause shows
// whole, and are lifted again on the way back.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Button;
class CanvasGroup;
class Label;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeSlotsDice {

class DialogAnimator;
class DialogTutorialSettings;
class EffectPositioner;
class TemporaryTransformParentUI;

// A highlighted widget. The layer it is lifted into keeps the place it left in its layout.
struct HighLightPairs {
    tivra::Ref<tivra::SceneObject> m_orig;
};

using TapCallback = std::function<void()>;

class DialogTutorial : public tivra::Component {
public:
    tivra::Ref<DialogAnimator> m_animator;
    tivra::Ref<tivra::Label> m_tutorialText;
    tivra::Ref<tivra::SceneObject> m_tutorialBubble;
    std::vector<HighLightPairs> m_highlightTargets;
    tivra::Ref<tivra::Button> m_continueButton;
    tivra::Ref<tivra::SceneObject> m_continueText;
    tivra::Ref<tivra::SceneObject> m_darkness;
    tivra::Ref<TemporaryTransformParentUI> m_highlightParent;
    // The tutorial's menu, whose opener is shown and hidden with the bubble.
    tivra::Ref<DialogTutorialSettings> m_tutorialSettings;
    tivra::Ref<tivra::CanvasGroup> m_group;
    // The pointers the script puts on widgets.
    tivra::Ref<EffectPositioner> m_straightArrow1, m_straightArrow2, m_straightArrow3;
    tivra::Ref<EffectPositioner> m_curvedArrow1, m_curvedArrow2;
    tivra::Ref<EffectPositioner> m_pulse, m_pulse2;

    // The first step: the shade over the game, no bubble, no continue button, no menu.
    void Initialise();
    // The bubble with its text and the menu's opener; the shade off until the script asks for it.
    void Show();
    // Everything away: the continue button, the highlights, the menu's opener; the overlay off.
    void Hide();
    void SetText(const std::string& content);
    // The animation state from its start (the only normalised time the scripts use).
    void PlayAnimation(const std::string& anim, int layer, float normalisedTime);
    float AnimationSpeed() const;
    void SetAnimationSpeed(float speed);

    // Lifts a widget over the shade; one already lifted, or inside one that is, stays as it is.
    void HighlightObject(tivra::SceneObject* target);
    // Every lifted widget back in its own place, the last lifted first.
    void RemoveHighlights();
    bool Highlighted(const tivra::SceneObject* target) const;

    // The prompt, and the button when `enableButton`; a press runs `callback`, the only listener it keeps.
    void ShowTapToContinue(TapCallback callback, bool enableButton);
    void HideTapToContinue();

    // Out of focus (the game paused): the overlay invisible and letting touches through; back in focus as it was.
    void HandleFocusChange(bool focus);
    bool Active() const { return m_active; }

private:
    bool m_active = false;
    // What was lifted when the focus left, lifted again when it comes back.
    std::vector<tivra::Ref<tivra::SceneObject>> unfocused;
};

}  // namespace Tivra3PrimeSlotsDice
