#include "games/common/ui/screen_stack.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace Tivra3PrimeCommon {

// --- screen

// The screen's look follows its last trigger: one set earlier in the same frame (a focus given back just before
// the screen closes) is dropped, or it would play after the close and leave the screen standing.
void UIScreen::Trigger(const char* name) {
    if (tivra::Animator* a = AnimCon.TryGet()) {
        for (const char* other : {kOpen, kUnFocus, kFocus, kClose, kReset}) {
            a->ResetTrigger(other);
        }
        a->SetTrigger(name);
    }
}

void UIScreen::OpenScreen(std::function<void()> onClosed) {
    if (onClosed) {
        OnClosedOnce.Add(std::move(onClosed));
    }
    if (ScreenStack* m = manager.TryGet()) {
        m->PushScreen(*this);
    } else {
        PushScreen();
    }
}

void UIScreen::CloseScreen() {
    if (!isOpen) {
        return;
    }
    ScreenStack* m = manager.TryGet();
    if (m && !m->screens.empty()) {
        m->PopTopScreen();
    } else {
        PopScreen();
    }
}

void UIScreen::PushScreen() {
    if (!isOpen) {
        Owner().SetActive(true);
        if (tivra::Animator* a = AnimCon.TryGet()) {
            a->Owner().SetActive(true);
        }
        Trigger(kOpen);
        isOpen = true;
        hasFocus = true;
    } else if (!hasFocus) {
        GainFocus();
    }
    Populate();
    if (!OpenSound.empty() && playSound) {
        playSound(OpenSound);
    }
    OnScreenOpened();
}

void UIScreen::LoseFocus() {
    if (!StayVisibleUnFocused) {
        Trigger(kUnFocus);
    }
    hasFocus = false;
}

void UIScreen::GainFocus() {
    Owner().SetActive(true);
    if (!StayVisibleUnFocused) {
        Trigger(kFocus);
    }
    hasFocus = true;
}

void UIScreen::PopScreen() {
    if (!isOpen) {
        return;
    }
    if (hasFocus || StayVisibleUnFocused) {
        // The close clip switches the screen off with its last event.
        Trigger(kClose);
    } else {
        Trigger(kReset);
        Owner().SetActive(false);
    }
    isOpen = false;
    hasFocus = false;
    if (!CloseSound.empty() && playSound) {
        playSound(CloseSound);
    }
    OnScreenClosed();
    OnClosed.Raise();
    OnClosedOnce.Raise();
    OnClosedOnce.Clear();
}

void UIScreen::AnimEvent_Closed() {
    // A screen opened again while its close clip ran stays.
    if (!isOpen) {
        Owner().SetActive(false);
    }
}

void UIScreen::OpenInputBlockWindow(float maxDuration) {
    inputBlockCounter += 1;
    inputBlockFallbackDuration = std::max(inputBlockFallbackDuration, tivra::Time::UnscaledNow() + maxDuration);
}

void UIScreen::CloseInputBlockWindow() {
    inputBlockCounter = std::max(0, inputBlockCounter - 1);
}

bool UIScreen::ShouldAcceptInput() {
    if (!hasFocus) {
        return false;
    }
    if (inputBlockCounter > 0 && tivra::Time::UnscaledNow() < inputBlockFallbackDuration) {
        return false;
    }
    inputBlockCounter = 0;
    return true;
}

// --- stack

UIScreen* ScreenStack::Top() const {
    for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
        if (UIScreen* s = it->TryGet()) {
            return s;
        }
    }
    return nullptr;
}

void ScreenStack::PushScreen(UIScreen& screen) {
    std::erase_if(screens, [](const tivra::Ref<UIScreen>& s) { return !s.TryGet(); });
    auto found = std::find_if(screens.begin(), screens.end(),
                              [&](const tivra::Ref<UIScreen>& s) { return s.TryGet() == &screen; });
    if (found == screens.end()) {
        screens.push_back(tivra::Ref(&screen));
    } else {
        PopTo(int(found - screens.begin()));
    }
    if (screens.size() > 1) {
        if (UIScreen* below = screens[screens.size() - 2].TryGet()) {
            below->LoseFocus();
        }
    }
    screen.PushScreen();
}

void ScreenStack::PopTo(int index) {
    while (int(screens.size()) > index + 1) {
        tivra::Ref<UIScreen> top = screens.back();
        screens.pop_back();
        if (UIScreen* s = top.TryGet()) {
            s->PopScreen();
        }
    }
}

void ScreenStack::PopTopScreen() {
    if (screens.empty()) {
        return;
    }
    tivra::Ref<UIScreen> top = screens.back();
    screens.pop_back();
    if (UIScreen* s = top.TryGet()) {
        s->PopScreen();
    }
    while (!screens.empty() && (!screens.back().TryGet() || !screens.back()->AcceptsFocus())) {
        screens.pop_back();
    }
    if (UIScreen* s = Top()) {
        s->GainFocus();
    }
}

// --- clip events

void UIScreenAnimEvents::Init() {
    ProtoComp::Init();
    for (tivra::SceneObject* o = &Owner(); o; o = o->Parent()) {
        if (auto* s = o->GetComponent<UIScreen>()) {
            screen = tivra::Ref(s);
            break;
        }
    }
    // The clips of the animator on this object call the screen by their events' names.
    if (auto* animator = Owner().GetComponent<tivra::Animator>()) {
        animator->OnEvent(this, "AnimEvent_Closed", [this](const tivra::Value&) { AnimEvent_Closed(); });
        animator->OnEvent(this, "AnimEvent_OpenInputBlockWindow",
                          [this](const tivra::Value& v) { AnimEvent_OpenInputBlockWindow(float(v.DoubleOr(0.5))); });
        animator->OnEvent(this, "AnimEvent_CloseInputBlockWindow",
                          [this](const tivra::Value&) { AnimEvent_CloseInputBlockWindow(); });
    }
}

void UIScreenAnimEvents::AnimEvent_OpenInputBlockWindow(float maxDuration) {
    if (UIScreen* s = screen.TryGet()) {
        s->OpenInputBlockWindow(maxDuration);
    }
}

void UIScreenAnimEvents::AnimEvent_CloseInputBlockWindow() {
    if (UIScreen* s = screen.TryGet()) {
        s->CloseInputBlockWindow();
    }
}

void UIScreenAnimEvents::AnimEvent_Closed() {
    if (UIScreen* s = screen.TryGet()) {
        s->AnimEvent_Closed();
    }
}

bool GroupAlpha::SetAnimatedValue(std::string_view property, float value) {
    if (property != "alpha") {
        return false;
    }
    if (tivra::CanvasGroup* g = group.TryGet()) {
        g->alpha = std::clamp(value, 0.0f, 1.0f);
    }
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
    scale(*open, AnimationCurve({{0, 0.86f, 0, 2.4f}, {openSeconds * 0.7f, 1.03f, 0, 0}, {openSeconds, 1, 0, 0}}));
    open->Track("", "alpha", AnimationCurve::EaseInOut(0, 0, openSeconds * 0.6f, 1));
    auto close = clip("Close", closeSeconds);
    scale(*close, AnimationCurve::EaseInOut(0, 1, closeSeconds, 0.9f));
    close->Track("", "alpha", AnimationCurve::EaseInOut(0, 1, closeSeconds, 0));
    close->Event(closeSeconds, "AnimEvent_Closed");
    // Covered by another screen: it steps back and dims.
    auto unfocus = clip("UnFocus", 0.2f);
    scale(*unfocus, AnimationCurve::EaseInOut(0, 1, 0.2f, 0.95f));
    unfocus->Track("", "alpha", AnimationCurve::EaseInOut(0, 1, 0.2f, 0.35f));
    auto focus = clip("Focus", 0.2f);
    scale(*focus, AnimationCurve::EaseInOut(0, 0.95f, 0.2f, 1));
    focus->Track("", "alpha", AnimationCurve::EaseInOut(0, 0.35f, 0.2f, 1));
    auto reset = clip("Reset", 0.01f);
    scale(*reset, AnimationCurve::Constant(0, 0.01f, 1));
    reset->Track("", "alpha", AnimationCurve::Constant(0, 0.01f, 1));
    return {open, close, unfocus, focus, reset};
}

tivra::Ref<tivra::Animator> PrepareStackScreen(tivra::SceneObject& object, const std::string& scalePath) {
    auto* group = object.GetComponent<tivra::CanvasGroup>();
    if (!group) {
        group = object.AddComponent<tivra::CanvasGroup>();
    }
    object.AddComponent<GroupAlpha>()->group = tivra::Ref(group);
    auto* animator = object.AddComponent<tivra::Animator>();
    animator->controller = tivra::AnimatorController::Triggered(ScreenClips(scalePath), "Reset");
    animator->unscaledTime = true;
    object.AddComponent<UIScreenAnimEvents>();
    return tivra::Ref(animator);
}

}  // namespace Tivra3PrimeCommon
