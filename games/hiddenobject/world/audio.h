#pragma once
// The game's sound: the music controller plays the start screen's, the game's and the results' tracks; the effects
// controller plays every sound the audio group is asked for (one-shot with its delay, cooled, or looping with its
// handle handed back). Each is also its channel's switch and volume, kept in the game's storage. Small components
// give a button, a slider or a trigger its sound through the same group.

#include <functional>
#include <string>

#include "engine/audio/mixer.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/hiddenobject/world/groups.h"
#include "sdk/api/services.h"

namespace tivra {
class AudioSource;
class Button;
class Slider;
}  // namespace tivra

namespace Tivra3PrimeHiddenObject {

// One channel's switch and volume: the audio group's two values for it, kept in the game's storage under the
// channel's keys and applied to its mixer group in decibels. A volume dragged to 0 mutes the channel; any volume set
// while muted unmutes it; unmuting at volume 0 brings the channel back at full volume.
class AudioController : public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    tivra::Mixer* audioMixer = nullptr;
    AudioSO* audioSO = nullptr;
    // Where the settings are kept; unset, the SDK's local storage (none without an SDK).
    Tivra3PrimeAPI::Tivra3PrimeLocalStorage* storage = nullptr;

    ~AudioController() override;
    AudioController(const AudioController&) = delete;
    AudioController& operator=(const AudioController&) = delete;

    // Reads the stored switch and volume into the values (notifying) and applies the volume.
    void OnAssetsReady() override;

    virtual std::string EnabledKey() const { return "Enabled"; }
    virtual std::string VolumeKey() const { return "Volume"; }
    // The group's values this channel keeps; none in the base.
    virtual Tivra3PrimeCommon::ObservableValue<bool>* isMutedRef() const { return nullptr; }
    virtual Tivra3PrimeCommon::ObservableValue<double>* volumeRef() const { return nullptr; }
    // Hears its two values until `Disable`.
    virtual void Enable();
    virtual void Disable();
    // At start: volume 0 and muted, quietly, until the stored settings are read.
    virtual void InitializeController();
    // The stored switch (on when absent) and volume (full when absent).
    virtual bool IsMuted();
    virtual double GetVolume();
    virtual void MuteStatusChanged(bool isMuted);
    virtual void VolumeChanged(double newVolume);

    // 20 log10 of the volume held within 0.0001 and 1 on the channel's group: 0 dB to -80 dB.
    void SetVolumeInMixer(float volume);
    Tivra3PrimeAPI::Tivra3PrimeLocalStorage* LocalStorage() const;

protected:
    using MixerGroup = tivra::MixerGroupId (tivra::Mixer::*)() const;
    explicit AudioController(MixerGroup group) : mixerGroup(group) {}

private:
    MixerGroup mixerGroup;
    int muteToken = -1, volumeToken = -1;
};

class MusicController : public AudioController {
public:
    MusicController();
    const GlobalAudioConfig* audioConfig = nullptr;
    // The sound service's music: a looping track by key, and silence.
    std::function<void(const std::string& key)> playMusic;
    std::function<void()> stopMusic;

    std::string EnabledKey() const override;
    std::string VolumeKey() const override;
    Tivra3PrimeCommon::ObservableValue<bool>* isMutedRef() const override;
    Tivra3PrimeCommon::ObservableValue<double>* volumeRef() const override;

    void PlayMenuMusic();
    void PlayGameplayMusic();
    void PlayResultMusic();
    void StopPlaying();

private:
    void Play(const std::string& key);
};

class SFXController : public AudioController {
public:
    SFXController();
    ~SFXController() override;
    std::string EnabledKey() const override;
    std::string VolumeKey() const override;
    Tivra3PrimeCommon::ObservableValue<bool>* isMutedRef() const override;
    Tivra3PrimeCommon::ObservableValue<double>* volumeRef() const override;
    // The sound service: a sound by key after a delay, and a loop on a voice of its own (empty when none plays).
    std::function<void(const std::string& key, float delay)> playSound;
    std::function<LoopingSound(const std::string& key)> playLoop;

    // Hears the group's three sound channels until `OnDisable`.
    void OnEnable(AudioSO& audio);
    void OnDisable();
    void Play2dSound(const std::string& key, float delay);
    // The loop's handle goes to the callback, when a loop started and a callback is given; its caller stops it.
    void Play2dLoopingSound(const std::string& key, const std::function<void(LoopingSound)>& callback);

private:
    AudioSO* soundsSO = nullptr;
    int soundToken = -1, cooledToken = -1, loopToken = -1;
};

// Raises its sound on the audio group when asked.
class AudioTrigger : public tivra::Component {
public:
    std::string sound;
    AudioSO* audioSO = nullptr;
    float delay = 0;
    void EmitAudioEvent();
};

// Its button's every click raises its sound; it listens while enabled.
class AudibleButton : public AudioTrigger {
public:
    tivra::Ref<tivra::Button> button;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

// Its slider's changes raise its sound at most once every `emitCooldown` seconds of game time; it listens while
// enabled.
class AudibleSlider : public AudioTrigger {
public:
    tivra::Ref<tivra::Slider> slider;
    float emitCooldown = 0.5f;
    double lastEmitTime = -1;
    // A change of the slider's value.
    void ValueChanged();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

// A timed change run on the game's frames: after `delay`, its progress runs from 0 to 1 over `animationDuration`
// seconds of game time; at 1 it tells `onAnimationFinished` and removes itself.
class BaseAnimation : public tivra::Component {
public:
    float delay = 0, elapsedTime = 0, animationDuration = 1;
    bool animationStarted = false;
    std::function<void()> onAnimationFinished;

    // Before the start only; later it is refused with an error.
    void SetDelay(float newDelay);
    void StartAnimation(std::function<void()> onFinish);

protected:
    void OnUpdate() override;
    virtual void ProcessAnimation(float) {}
    virtual void FinishAnimation();
};

// Carries its object's sound source from its volume to a target; a target of 0 stops the sound at the end, any other
// starts it playing.
class ChangeClipVolumeAnimation : public BaseAnimation {
public:
    tivra::Ref<tivra::AudioSource> source;
    float startVolume = 1, targetVolume = 0;
    void StartAnimation(float target, float transitionDuration);

protected:
    void ProcessAnimation(float t) override;
    void FinishAnimation() override;
};

}  // namespace Tivra3PrimeHiddenObject
