#pragma once
// A small stack of animated screens (Spider's pages and popups). Pushing a screen opens it (its animator plays "Open")
// and dims the one below
// ("UnFocus"); popping closes it ("Close", whose clip ends with the `AnimEvent_Closed` event that switches it
// off) and gives the focus back ("Focus"). A screen that was hidden by "UnFocus" and is popped from below the
// top resets at once ("Reset"). Screens open and close through their own operations, from buttons and clips.
//
// The stack is written once over the component it stands on: the games' screens are ProtoComps, and a scene with a
// base of its own (the tournament's) instantiates the same classes over it (screen_stack_impl.h).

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

template <class Base>
class BasicScreenStack;
template <class Base>
class BasicUIScreenAnimEvents;

template <class Base>
class BasicUIScreen : public Base {
public:
    using Stack = BasicScreenStack<Base>;
    using AnimEvents = BasicUIScreenAnimEvents<Base>;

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
    tivra::Ref<Stack> manager;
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

    // The stack it opens on: the one the scene set, unless the scene's kind of screen finds its own.
    virtual Stack* Manager() const { return manager.TryGet(); }

private:
    void Trigger(const char* name);

    bool isOpen = false;
    bool hasFocus = false;
    int inputBlockCounter = 0;
    double inputBlockFallbackDuration = -1;
};

template <class Base>
class BasicScreenStack : public Base {
public:
    using Screen = BasicUIScreen<Base>;

    // Bottom first; the last is the top screen.
    std::vector<tivra::Ref<Screen>> screens;

    void PushScreen(Screen& screen);
    void PopTopScreen();
    void PopTo(int index);
    Screen* Top() const;
};

// Sits on a screen's animated object and passes the clips' events to the nearest screen above it.
template <class Base>
class BasicUIScreenAnimEvents : public Base {
public:
    using Screen = BasicUIScreen<Base>;

    void Init() override;
    void AnimEvent_OpenInputBlockWindow(float maxDuration);
    void AnimEvent_CloseInputBlockWindow();
    // A game's relay may do more as its screen closes.
    virtual void AnimEvent_Closed();

private:
    tivra::Ref<Screen> screen;
};

// The games' screens, on the framework's component.
using UIScreen = BasicUIScreen<TivProto::ProtoComp>;
using ScreenStack = BasicScreenStack<TivProto::ProtoComp>;
using UIScreenAnimEvents = BasicUIScreenAnimEvents<TivProto::ProtoComp>;
extern template class BasicUIScreen<TivProto::ProtoComp>;
extern template class BasicScreenStack<TivProto::ProtoComp>;
extern template class BasicUIScreenAnimEvents<TivProto::ProtoComp>;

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

// Readies `object`'s look to open and close as a screen: a group to fade and the animator playing
// `ScreenClips(scalePath)` on unscaled time. Returns the animator.
tivra::Ref<tivra::Animator> PrepareScreenAnimator(tivra::SceneObject& object, const std::string& scalePath);

// The same, with the events that pass its clips to the screen (of the kind `Events` serves).
template <class Events = UIScreenAnimEvents>
tivra::Ref<tivra::Animator> PrepareStackScreen(tivra::SceneObject& object, const std::string& scalePath) {
    tivra::Ref<tivra::Animator> animator = PrepareScreenAnimator(object, scalePath);
    object.AddComponent<Events>();
    return animator;
}

// Makes `object` a screen of `stack`, of the game's own kind of screen where it has one.
template <class Screen = UIScreen>
tivra::Ref<Screen> StackScreen(tivra::SceneObject& object, const std::string& scalePath,
                               tivra::Ref<typename Screen::Stack> stack) {
    tivra::Ref<tivra::Animator> animator = PrepareScreenAnimator(object, scalePath);
    auto* screen = object.AddComponent<Screen>();
    screen->AnimCon = animator;
    screen->manager = stack;
    // After the screen: the relay looks for it as it is created, which in a running scene is at once.
    object.AddComponent<typename Screen::AnimEvents>();
    return tivra::Ref(screen);
}

}  // namespace Tivra3PrimeCommon
