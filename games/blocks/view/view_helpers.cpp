/*
 * Connects animators, sound channels and game events to the views. The gameplay view turns events
 * into animator triggers, and the tab listener saves and restores channel volumes around a pause.
 * Both clip dispatchers work through AddClipEvents: they put named events on private copies of the
 * animator's clips, then register handlers under the same names. The animator therefore needs its
 * controller before they are set up.
 */
#include "games/blocks/view/view_helpers.h"

#include "games/blocks/view/day_night.h"
#include "games/blocks/view/effects.h"

#include <algorithm>
#include <cctype>

#include "engine/core/value.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "games/blocks/view/listening.h"
#include "legacy/sound_manager.h"
#include "legacy/utilities.h"

namespace Tivra3PrimeTilepath {

using Tivra3PrimeLegacy::Logger;
namespace AudioChannel = Tivra3PrimeLegacy::AudioChannel;

void TabSwitchingListenerComponent::VisibilityChanged(const std::string& isVisible) {
    std::string lower = isVisible;
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (lower == "true") {
        Resume();
    } else if (lower == "false") {
        Pause();
    }
}

void TabSwitchingListenerComponent::Pause() {
    Logger::Debug("PAUSE WAS CALLED");
    auto* sound = Tivra3PrimeLegacy::SoundManager::GetSoundManager();
    // A second Pause must not reach the saving below: it would record the zeros just set, and
    // Resume would then bring back silence.
    if (_isStateWasChanged || !sound) {
        return;
    }
    _isStateWasChanged = true;
    _beforePauseMasterState = sound->GetChannelVolume(AudioChannel::Master);
    _beforePauseMusicState = sound->GetChannelVolume(AudioChannel::Music);
    _beforePauseSfxState = sound->GetChannelVolume(AudioChannel::Sfx);
    for (int channel : {AudioChannel::Master, AudioChannel::Music, AudioChannel::Sfx}) {
        sound->SetChannelVolume(channel, 0, false);
    }
}

// Acts only after a Pause that took effect. The saved volumes overwrite whatever was set on the
// three channels in between. If the manager is absent the flag stays set, so a later call can
// still restore them.
void TabSwitchingListenerComponent::Resume() {
    Logger::Debug("RESUME WAS CALLED");
    auto* sound = Tivra3PrimeLegacy::SoundManager::GetSoundManager();
    if (!_isStateWasChanged || !sound) {
        return;
    }
    _isStateWasChanged = false;
    sound->SetChannelVolume(AudioChannel::Master, _beforePauseMasterState, false);
    sound->SetChannelVolume(AudioChannel::Music, _beforePauseMusicState, false);
    sound->SetChannelVolume(AudioChannel::Sfx, _beforePauseSfxState, false);
}

bool GroupFade::SetAnimatedValue(std::string_view property, float value) {
    if (property != "alpha") {
        return false;
    }
    if (auto* group = GetComponent<tivra::CanvasGroup>()) {
        group->alpha = value;
        // A faded play area takes no touches.
        group->blocksRaycasts = group->interactable = value > 0.5f;
    }
    // True even without a canvas group: the property is recognised, there is just nothing to set.
    return true;
}

// The messages are initialized on each call, while the two registrations sit behind the flag that
// Listen and Leave also receive.
void GameplayViewComponent::OnComponentsInitialized() {
    if (CollectedLinesViewController* messages = _collectedLinesViewController.TryGet()) {
        messages->Initialize();
    }
    if (!listening) {
        Listen(this, listening, EventConstants::UPDATE_GAMEPLAY_VISIBILITY, &GameplayViewComponent::OnVisibility);
        Listen(this, listening, EventConstants::START_INTRO, &GameplayViewComponent::OnStartIntro);
    }
}

void GameplayViewComponent::OnDestroy() {
    Leave(this, listening, EventConstants::UPDATE_GAMEPLAY_VISIBILITY, &GameplayViewComponent::OnVisibility);
    Leave(this, listening, EventConstants::START_INTRO, &GameplayViewComponent::OnStartIntro);
}

void GameplayViewComponent::OnStartIntro(const StartIntroEvent&) {
    tivra::Animator* animator = _animator.TryGet();
    if (!animator) {
        return;
    }
    // Starts the day and night state from its beginning on its own layer. A short game also runs
    // it fast-forwarded, and the sky, if there is one, follows this same state so that board and
    // background darken together.
    animator->Play(DayNightClips::kGameplayState, DayNightClips::kGameplayLayer, 0);
    if (DayNightFastForward::ShortGame()) {
        DayNightFastForward::Run(*animator, DayNightClips::kGameplayLayer,
                                 BackgroundAnimatorPauseListener::kFastForwardSpeed);
    }
    if (DayNightBackground* sky = DayNightBackground::Current()) {
        sky->Follow(*animator, DayNightClips::kGameplayState, DayNightClips::kGameplayLayer);
    }
}

void GameplayViewComponent::OnVisibility(const UpdateGameplayVisibilityEvent& e) {
    // ShouldTriggerAnimations counts only for hiding; showing goes through "Appear" either way.
    if (e.ShouldShowGameplay) {
        ShowGameplay();
    } else {
        HideGameplay(e.ShouldTriggerAnimations);
    }
}

void GameplayViewComponent::ShowGameplay() {
    if (tivra::Animator* animator = _animator.TryGet()) {
        // The opposite trigger is cleared first, so that a hide still waiting in the animator
        // cannot play after this show.
        animator->ResetTrigger("Disappear");
        animator->SetTrigger("Appear");
    }
}

void GameplayViewComponent::HideGameplay(bool playAnimations) {
    tivra::Animator* animator = _animator.TryGet();
    if (!animator) {
        return;
    }
    animator->ResetTrigger("Appear");
    if (playAnimations) {
        animator->SetTrigger("Disappear");
    } else {
        // An immediate close also drops a waiting fade, leaving "Close" as the only one of the
        // three triggers set.
        animator->ResetTrigger("Disappear");
        animator->SetTrigger("Close");
    }
}

// Copies the controller, then the clip of each state that has one, and installs the copy at the
// end. A clip used by two states is copied twice and make runs for both. It may edit the copy's
// events directly; what it puts in add is appended after it returns. An animator without a
// controller is left as it is.
void AddClipEvents(
    tivra::Animator& animator,
    const std::function<void(tivra::AnimationClip& clip, std::vector<tivra::AnimationEvent>& add)>& make) {
    if (!animator.controller) {
        return;
    }
    auto controller = std::make_shared<tivra::AnimatorController>(*animator.controller);
    for (auto& layer : controller->layers) {
        for (auto& state : layer.states) {
            if (!state.clip) {
                continue;
            }
            auto clip = std::make_shared<tivra::AnimationClip>(*state.clip);
            std::vector<tivra::AnimationEvent> add;
            make(*clip, add);
            clip->events.insert(clip->events.end(), add.begin(), add.end());
            state.clip = clip;
        }
    }
    animator.controller = controller;
}

void AnimationEventDispatcher::OnCreate() {
    tivra::Animator* own = GetComponent<tivra::Animator>();
    if (!own) {
        return;
    }
    animator = tivra::Ref<tivra::Animator>(own);
    // Function names of this dispatcher alone, so that two on one animator each get their own pair.
    const std::string start = "AnimationStartHandler#" + std::to_string(Id().slot);
    const std::string complete = "AnimationCompleteHandler#" + std::to_string(Id().slot);
    AddClipEvents(*own, [&](tivra::AnimationClip& clip, std::vector<tivra::AnimationEvent>& add) {
        add.push_back({0, start, tivra::Value(clip.name)});
        // A clip of 1.5 seconds gets its start event at 0 and this one at 1.5, both carrying the
        // clip's name for the handlers.
        add.push_back({clip.length, complete, tivra::Value(clip.name)});
    });
    own->OnEvent(this, start, [this](const tivra::Value& name) { AnimationStartHandler(name.ToText()); });
    own->OnEvent(this, complete, [this](const tivra::Value& name) { AnimationCompleteHandler(name.ToText()); });
}

void AnimationEventDispatcher::AnimationStartHandler(const std::string& name) {
    Logger::Info(name + " animation start.");
    OnAnimationStart(name);
}

void AnimationEventDispatcher::AnimationCompleteHandler(const std::string& name) {
    Logger::Info(name + " animation complete.");
    OnAnimationComplete(name);
}

// May be called again to choose another clip or moment: the earlier events are removed and the
// handler is kept. Without an animator it does nothing.
void ParticularAnimationClipDispatcher::InitAnimationDispatcher(const std::string& clipName, Moment moment,
                                                                float fireTime) {
    if (!_animator) {
        if (tivra::Animator* own = GetComponent<tivra::Animator>()) {
            _animator = tivra::Ref<tivra::Animator>(own);
        }
    }
    tivra::Animator* animator = _animator.TryGet();
    if (!animator) {
        return;
    }
    // The name is made once, for example "CallClipCallback#12" for slot 12, and the handler is
    // registered with it. A second registration is avoided, and the fixed name is how later calls
    // recognise their own events.
    if (function.empty()) {
        function = "CallClipCallback#" + std::to_string(Id().slot);
        animator->OnEvent(this, function, [this](const tivra::Value& name) { CallClipCallback(name.ToText()); });
    }
    bool wrongTime = false;
    AddClipEvents(*animator, [&](tivra::AnimationClip& clip, std::vector<tivra::AnimationEvent>& add) {
        // Events of an earlier call of this dispatcher go first.
        std::erase_if(clip.events, [this](const tivra::AnimationEvent& e) { return e.function == function; });
        // Stands after the removal so that the old events leave every clip, including those that
        // are not chosen or follow a wrong time.
        if (clip.name != clipName || wrongTime) {
            return;
        }
        float time = moment == Moment::Start ? 0 : moment == Moment::Complete ? clip.length : fireTime;
        // Both ends are allowed: a clip of 1.5 seconds accepts 0 to 1.5, while 2 logs the error
        // and adds nothing.
        if (moment == Moment::Fired && (fireTime < 0 || fireTime > clip.length)) {
            Logger::Error(
                "ParticularAnimationClipEventDispatcher.InitAnimationDispatcher: You try to add animation event for "
                "wrong time");
            wrongTime = true;
            return;
        }
        add.push_back({time, function, tivra::Value(clip.name)});
        // Counts one for each state that plays the clip and keeps adding up over calls; removed
        // events are not subtracted.
        ++eventsAdded;
    });
}

void ParticularAnimationClipDispatcher::CallClipCallback(const std::string&) {
    onAnimation();
}

}  // namespace Tivra3PrimeTilepath
