#pragma once
// Small helpers around the views: the sound held while the page is hidden, and dispatchers that turn the
// starts and ends of animation clips into events.

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "games/blocks/model/events.h"
#include "legacy/runtime.h"

namespace Tivra3PrimeTilepath {

// Silences every channel while the host's page is hidden and gives the volumes back when it shows again.
class TabSwitchingListenerComponent : public tivra::Component {
public:
    // "True" or "False", in any letter case; anything else changes nothing.
    void VisibilityChanged(const std::string& isVisible);
    void Pause();
    void Resume();

private:
    float _beforePauseMasterState = 0, _beforePauseMusicState = 0, _beforePauseSfxState = 0;
    bool _isStateWasChanged = false;
};

// An animatable "alpha" for the canvas group on its object, so that clips can fade a part of the interface.
class GroupFade : public tivra::Component, public tivra::Animatable {
public:
    bool SetAnimatedValue(std::string_view property, float value) override;
};

// The play area's answer to popups: it fades away as one opens ("Disappear", or "Close" at once) and comes back
// as it goes ("Appear"). As the intro starts, its board begins to darken with the sky (layer 1).
class CollectedLinesViewController;

class GameplayViewComponent : public tivra::Component, public Tivra3PrimeLegacy::IComponentsInitializeHandler {
public:
    tivra::Ref<tivra::Animator> _animator;
    // The combo and streak messages, set going with the view.
    tivra::Ref<CollectedLinesViewController> _collectedLinesViewController;

    void OnComponentsInitialized() override;
    void ShowGameplay();
    void HideGameplay(bool playAnimations);

protected:
    void OnDestroy() override;

private:
    bool listening = false;
    void OnVisibility(const UpdateGameplayVisibilityEvent& e);
    void OnStartIntro(const StartIntroEvent&);
};

// Reports the start and the end of every clip of its object's animator, with the clip's name.
class AnimationEventDispatcher : public tivra::Component {
public:
    tivra::Event<const std::string&> OnAnimationStart, OnAnimationComplete;
    tivra::Ref<tivra::Animator> animator;

    void AnimationStartHandler(const std::string& name);
    void AnimationCompleteHandler(const std::string& name);

protected:
    void OnCreate() override;
};

// One clip's start, end or a moment in it, as an event without arguments. The animator is the component's own
// unless one is set.
class ParticularAnimationClipDispatcher : public tivra::Component {
public:
    enum class Moment { Start, Complete, Fired };

    tivra::Event<> onAnimation;
    tivra::Ref<tivra::Animator> _animator;

    void InitAnimationDispatcher(const std::string& clipName, Moment moment, float fireTime = 0);
    void CallClipCallback(const std::string& clipName);
    int EventsAdded() const { return eventsAdded; }

private:
    std::string function;
    int eventsAdded = 0;
};

// Gives the animator a controller whose clips carry extra events: the clips are shared, so each caller's events
// go on copies of them.
void AddClipEvents(
    tivra::Animator& animator,
    const std::function<void(tivra::AnimationClip& clip, std::vector<tivra::AnimationEvent>& add)>& make);

}  // namespace Tivra3PrimeTilepath
