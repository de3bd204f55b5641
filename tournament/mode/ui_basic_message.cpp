/*
 * Shows one line of centred text whose look is played by an animator. Build makes the object,
 * label, canvas group and animator, and the display calls set the label and then fire a trigger
 * that bears a clip's name. Sizes are multiples of MssgStartSize, which is 0 until OnStart has
 * read it from the label, so a display call needs OnStart to have run first.
 */
#include "tournament/mode/ui_basic_message.h"

#include <memory>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/text/label.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui.h"
#include "games/common/ui/labels.h"
#include "games/common/ui/screen_stack.h"

namespace TivSuperTournament {

namespace {

std::shared_ptr<tivra::AnimatorController> MessageLooks() {
    using tivra::AnimatedProperty;
    using tivra::AnimationClip;
    using tivra::AnimationCurve;
    auto hidden = std::make_shared<AnimationClip>(AnimationClip{.name = "Hidden", .length = 0.01f});
    hidden->Track("", "alpha", AnimationCurve::Constant(0, 0.01f, 0));
    // Pops past its size, settles and stays.
    auto display = std::make_shared<AnimationClip>(AnimationClip{.name = "Display", .length = 0.3f});
    // Alpha is full at 0.15, before the scale peaks at 1.08 at 0.2, so the overshoot is seen at
    // full strength.
    const AnimationCurve pop({{0, 0.5f, 0, 0}, {0.2f, 1.08f, 0, 0}, {0.3f, 1, 0, 0}});
    display->Track("", AnimatedProperty::ScaleX, pop)
        .Track("", AnimatedProperty::ScaleY, pop)
        .Track("", "alpha", AnimationCurve::EaseInOut(0, 0, 0.15f, 1));
    // Pops in, holds a moment and fades away.
    auto quick = std::make_shared<AnimationClip>(AnimationClip{.name = "QuickDisplay", .length = 1.1f});
    // The scale settles at 0.28, and the repeated 1 at 1.1 holds it there to the clip's end while
    // alpha, full from 0.12 to 0.85, falls to 0.
    const AnimationCurve quickPop({{0, 0.6f, 0, 0}, {0.18f, 1.1f, 0, 0}, {0.28f, 1, 0, 0}, {1.1f, 1, 0, 0}});
    quick->Track("", AnimatedProperty::ScaleX, quickPop)
        .Track("", AnimatedProperty::ScaleY, quickPop)
        .Track("", "alpha", AnimationCurve({{0, 0, 0, 0}, {0.12f, 1, 0, 0}, {0.85f, 1, 0, 0}, {1.1f, 0, 0, 0}}));
    auto clear = std::make_shared<AnimationClip>(AnimationClip{.name = "Clear", .length = 0.2f});
    clear->Track("", "alpha", AnimationCurve::EaseInOut(0, 1, 0.2f, 0));
    return tivra::AnimatorController::Triggered({hidden, display, quick, clear}, "Hidden");
}

}  // namespace

void UIBasicMessage::OnStart() {
    if (const tivra::Label* label = message.TryGet()) {
        MssgStartSize = label->style.size;
    }
}

void UIBasicMessage::Show(const std::string& text, float size, const char* trigger) {
    if (tivra::Label* label = message.TryGet()) {
        // Size and text go in before the trigger, so the clip opens on the new message rather than
        // the last one.
        label->style.size = size;
        label->SetText(text);
    }
    if (tivra::Animator* a = messageAnim.TryGet()) {
        a->SetTrigger(trigger);
    }
}

void UIBasicMessage::DisplayMessageLong(const std::string& text, float sizeMult) {
    Show(text, MssgStartSize * sizeMult, "Display");
}

void UIBasicMessage::DisplayMessageQuick(const std::string& text) {
    // Scaled from the stored start size, not the label's current one, so repeated calls don't
    // compound: a start size of 56 gives 84 each time.
    Show(text, MssgStartSize * 1.5f, "QuickDisplay");
}

void UIBasicMessage::ClearMessage() {
    if (tivra::Animator* a = messageAnim.TryGet()) {
        a->SetTrigger("Clear");
    }
}

UIBasicMessage* UIBasicMessage::Build(tivra::SceneObject* parent) {
    tivra::Ui root = tivra::Ui(parent).Child("BasicMessage");
    root.At({0.5f, 0.5f}, {0, 80}, {500, 200});
    auto* group = root.Add<tivra::CanvasGroup>().TryGet();
    group->alpha = 0;
    // The group must let pointer input through, since the object stays in place over the screen
    // even while invisible.
    group->blocksRaycasts = false;
    root.Object()->AddComponent<Tivra3PrimeCommon::GroupAlpha>()->group = tivra::Ref(group);
    auto* animator = root.Object()->AddComponent<tivra::Animator>();
    animator->controller = MessageLooks();
    // Keeps the clips running when game time is slowed or paused.
    animator->unscaledTime = true;
    auto* shown = root.Object()->AddComponent<UIBasicMessage>();
    shown->messageAnim = tivra::Ref(animator);
    shown->message = Tivra3PrimeCommon::TextLabel(root, "Text", "", 56, tivra::Color::White(), tivra::TextAlign::Center,
                                                  tivra::FontWeight::Black, "League Spartan");
    return shown;
}

}  // namespace TivSuperTournament
