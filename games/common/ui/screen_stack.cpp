/*
 * Supplies the parts of the screen stack that need compiling once: the template classes over
 * ProtoComp, the clips that give screens their looks, and the setup of the animator that plays
 * them. PrepareScreenAnimator puts the group, its GroupAlpha and the animator on one object, so
 * the clips' "alpha" tracks fade the whole screen while their scale tracks move the child at
 * scalePath.
 */
#include "games/common/ui/screen_stack.h"

#include "games/common/ui/screen_stack_impl.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace Tivra3PrimeCommon {

// These match the extern template declarations in the header, which keep other sources from
// instantiating the classes themselves.
template class BasicUIScreen<TivProto::ProtoComp>;
template class BasicScreenStack<TivProto::ProtoComp>;
template class BasicUIScreenAnimEvents<TivProto::ProtoComp>;

bool GroupAlpha::SetAnimatedValue(std::string_view property, float value) {
    if (property != "alpha") {
        return false;
    }
    if (tivra::CanvasGroup* g = group.TryGet()) {
        g->alpha = std::clamp(value, 0.0f, 1.0f);
    }
    // The property counts as handled even when the group is gone; false is kept for names this
    // component doesn't know.
    return true;
}

// --- clips

std::vector<std::shared_ptr<const tivra::AnimationClip>> ScreenClips(const std::string& scalePath, float openSeconds,
                                                                     float closeSeconds) {
    using tivra::AnimatedProperty;
    using tivra::AnimationCurve;
    auto clip = [](const char* name, float length) {
        auto c = std::make_shared<tivra::AnimationClip>();
        c->name = name;
        c->length = length;
        return c;
    };
    auto scale = [&scalePath](tivra::AnimationClip& c, const AnimationCurve& curve) {
        c.Track(scalePath, AnimatedProperty::ScaleX, curve);
        c.Track(scalePath, AnimatedProperty::ScaleY, curve);
    };
    // Grows past its size and settles, fading up.
    auto open = clip("Open", openSeconds);
    // With the default 0.25 seconds the scale runs from 0.86 to 1.03 at 0.175 and back to 1 at the
    // end, while the alpha is already full at 0.15.
    scale(*open, AnimationCurve({{0, 0.86f, 0, 2.4f}, {openSeconds * 0.7f, 1.03f, 0, 0}, {openSeconds, 1, 0, 0}}));
    open->Track("", "alpha", AnimationCurve::EaseInOut(0, 0, openSeconds * 0.6f, 1));
    auto close = clip("Close", closeSeconds);
    scale(*close, AnimationCurve::EaseInOut(0, 1, closeSeconds, 0.9f));
    close->Track("", "alpha", AnimationCurve::EaseInOut(0, 1, closeSeconds, 0));
    // Placed at the clip's very end, since the event switches the screen off and an earlier one
    // would cut the fade short.
    close->Event(closeSeconds, "AnimEvent_Closed");
    // Covered by another screen: it steps back and dims.
    auto unfocus = clip("UnFocus", 0.2f);
    scale(*unfocus, AnimationCurve::EaseInOut(0, 1, 0.2f, 0.95f));
    unfocus->Track("", "alpha", AnimationCurve::EaseInOut(0, 1, 0.2f, 0.35f));
    auto focus = clip("Focus", 0.2f);
    // Starts at the scale and alpha where UnFocus ends, 0.95 and 0.35, so the screen doesn't jump;
    // change the two clips together.
    scale(*focus, AnimationCurve::EaseInOut(0, 0.95f, 0.2f, 1));
    focus->Track("", "alpha", AnimationCurve::EaseInOut(0, 0.35f, 0.2f, 1));
    auto reset = clip("Reset", 0.01f);
    scale(*reset, AnimationCurve::Constant(0, 0.01f, 1));
    reset->Track("", "alpha", AnimationCurve::Constant(0, 0.01f, 1));
    return {open, close, unfocus, focus, reset};
}

tivra::Ref<tivra::Animator> PrepareScreenAnimator(tivra::SceneObject& object, const std::string& scalePath) {
    // A group already on the object is reused, so its other settings stay as they were.
    auto* group = object.GetComponent<tivra::CanvasGroup>();
    if (!group) {
        group = object.AddComponent<tivra::CanvasGroup>();
    }
    object.AddComponent<GroupAlpha>()->group = tivra::Ref(group);
    auto* animator = object.AddComponent<tivra::Animator>();
    animator->controller = tivra::AnimatorController::Triggered(ScreenClips(scalePath), "Reset");
    animator->unscaledTime = true;
    return tivra::Ref(animator);
}

}  // namespace Tivra3PrimeCommon
