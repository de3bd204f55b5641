#pragma once
// A small stack of animated screens (Spider's pages and popups). Pushing a screen opens it (its animator plays "Open")
// and dims the one below
// ("UnFocus"); popping closes it ("Close", whose clip ends with the `AnimEvent_Closed` event that switches it
// off) and gives the focus back ("Focus"). A screen that was hidden by "UnFocus" and is popped from below the
// top resets at once ("Reset"). Screens open and close through their own operations, from buttons and clips.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/scene_object.h"
#include "framework/core/proto_comp.h"

namespace tivra {
class Animator;
class CanvasGroup;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeCommon {

class ScreenStack;

class UIScreen : public TivProto::ProtoComp {
public:
    // The animator's triggers of a screen's looks.
    static constexpr const char* kOpen = "Open";
    static constexpr const char* kUnFocus = "UnFocus";
    static constexpr const char* kFocus = "Focus";
    static constexpr const char* kClose = "Close";
    static constexpr const char* kReset = "Reset";

    tivra::Ref<tivra::Animator> AnimCon;
    // One-shot sounds by the game's keys; empty plays nothing.
    std::string OpenSound;
    std::string CloseSound;
    // Keeps its look when another screen comes above it: no focus triggers.
    bool StayVisibleUnFocused = false;
    // The stack this screen opens on; the scene sets it.
    tivra::Ref<ScreenStack> manager;
    // Plays a sound key; the scene wires it to the game's sounds.
    std::function<void(const std::string&)> playSound;

    tivra::Event<> OnClosed;
    tivra::Event<> OnClosedOnce;

    bool IsOpen() const { return isOpen; }
    bool HasFocus() const { return hasFocus; }

    void OpenScreen(std::function<void()> onClosed = {});
    void CloseScreen();
    void PushScreen();
    void PopScreen();
    void GainFocus();
    void LoseFocus();

    // Ignores input while an animation runs; the deadline (unscaled seconds) covers a closing event that
    // never comes.
    void OpenInputBlockWindow(float maxDuration);
    void CloseInputBlockWindow();
    bool ShouldAcceptInput();
    bool ShouldDiscardInput() { return !ShouldAcceptInput(); }

    virtual void Populate() {}
    virtual bool AcceptsFocus() { return true; }
    virtual void OnScreenOpened() {}
    virtual void OnScreenClosed() {}
    virtual void AnimEvent_Closed();

private:
    void Trigger(const char* name);

    bool isOpen = false;
    bool hasFocus = false;
    int inputBlockCounter = 0;
    double inputBlockFallbackDuration = -1;
    std::vector<std::function<void()>> closedOnce;
};

class ScreenStack : public TivProto::ProtoComp {
public:
    // Bottom first; the last is the top screen.
    std::vector<tivra::Ref<UIScreen>> screens;

    void PushScreen(UIScreen& screen);
    void PopTopScreen();
    void PopTo(int index);
    UIScreen* Top() const;
};

// Sits on a screen's animated object and passes the clips' events to the nearest screen above it.
class UIScreenAnimEvents : public TivProto::ProtoComp {
public:
    void Init() override;
    void AnimEvent_OpenInputBlockWindow(float maxDuration);
    void AnimEvent_CloseInputBlockWindow();
    // A game's relay may do more as its screen closes.
    virtual void AnimEvent_Closed();

private:
    tivra::Ref<UIScreen> screen;
};

// Lets clips fade a canvas group: the named property "alpha".
class GroupAlpha : public tivra::Component, public tivra::Animatable {
public:
    tivra::Ref<tivra::CanvasGroup> group;
    bool SetAnimatedValue(std::string_view property, float value) override;
};

// The five clips of a screen: it grows in and fades up, dims when covered, shrinks away and fades out. The
// child at `scalePath` (empty: the screen itself) grows and shrinks; the whole screen fades through its group.
std::vector<std::shared_ptr<const tivra::AnimationClip>> ScreenClips(const std::string& scalePath,
                                                                     float openSeconds = 0.25f,
                                                                     float closeSeconds = 0.2f);

// Readies `object` to open and close as a screen: a group to fade, the animator playing `ScreenClips(scalePath)` on
// unscaled time, and the events that pass its clips to the screen. Returns the animator.
tivra::Ref<tivra::Animator> PrepareStackScreen(tivra::SceneObject& object, const std::string& scalePath);

// Makes `object` a screen of `stack`, of the game's own kind of screen where it has one.
template <class Screen = UIScreen>
tivra::Ref<Screen> StackScreen(tivra::SceneObject& object, const std::string& scalePath,
                               tivra::Ref<ScreenStack> stack) {
    tivra::Ref<tivra::Animator> animator = PrepareStackScreen(object, scalePath);
    auto* screen = object.AddComponent<Screen>();
    screen->AnimCon = animator;
    screen->manager = stack;
    return tivra::Ref(screen);
}

}  // namespace Tivra3PrimeCommon
