#pragma once
// The pooled objects that sounds play on, and the two fades that serve as their transitions.

#include "engine/audio/audio_source.h"
#include "engine/scene/routine.h"
#include "framework/pools/pool_object.h"
#include "framework/sound/sound_data.h"

namespace TivProto {

class FadeInAudioSource : public PooledComponent, public PoolObjectTransitionIn {
public:
    tivra::Ref<tivra::AudioSource> audioSource;
    float delay = 0;
    float fadeInTime = 0;
    float volume = 1;
    TransitionUpdateMode updateMode = TransitionUpdateMode::Normal;
    float delayRemaining = 0;
    float fadeTimeRemaining = 0;

    void Init(float delaySeconds, float fadeSeconds, float targetVolume, TransitionUpdateMode mode);
    // Playback starts when the delay is over; the full level comes with the done check.
    void TransitionIn() override;
    bool IsTransitionInDone() override;
    void SkipDelay() { delayRemaining = 0; }

private:
    tivra::Routine Fade();
};

class FadeOutAudioSource : public PooledComponent, public PoolObjectTransitionOut {
public:
    tivra::Ref<tivra::AudioSource> audioSource;
    float delay = 0;
    float fadeOutTime = 0;
    float volume = 1;
    TransitionUpdateMode updateMode = TransitionUpdateMode::Normal;
    float delayRemaining = 0;
    float fadeTimeRemaining = 0;

    void Init(float delaySeconds, float fadeSeconds, float startVolume, TransitionUpdateMode mode);
    void TransitionOut() override;
    bool IsTransitionOutDone() override;

private:
    tivra::Routine Fade();
};

class SoundPoolObject : public PoolObject {
public:
    tivra::Ref<tivra::AudioSource> audioSource;
    tivra::Ref<FadeInAudioSource> fadeInAudioSource;
    tivra::Ref<FadeOutAudioSource> fadeOutAudioSource;
    // Waits for the sound manager's first frame before it may play or end.
    bool pendingInitialization = false;

    // Both fades start from the source's current volume.
    void SetFadeInFadeOut(float fadeInTime, float fadeOutTime, float fadeInDelay, float fadeOutDelay);
    void SkipFadeInDelay();
};

// Returns to its pool on the first frame after its clip has finished.
class Sound2dOneShot : public SoundPoolObject {
protected:
    void OnCreate() override;

private:
    void CheckEnded(float time);
};

class Sound3dOneShot : public Sound2dOneShot {};

class MusicPoolObject : public PoolObject {
public:
    tivra::Ref<tivra::AudioSource> audioSource;
    tivra::Ref<FadeInAudioSource> fadeInAudioSource;
    tivra::Ref<FadeOutAudioSource> fadeOutAudioSource;

    // Fades in over the cross-fade when it replaces playing music, over its own fade-in otherwise, and always
    // fades out over the cross-fade.
    void Init(const Music& music, tivra::MixerGroupId musicGroup, bool musicIsPlaying, float crossFadeTime, bool loop);
};

// An effect's sounds; data only.
class ParticleEndSound : public tivra::Component {
public:
    float poolReturnTimer = 1.5f;
    float explosionMinVolume = 0.3f, explosionMaxVolume = 0.7f;
    float explosionPitchMin = 0.75f, explosionPitchMax = 1.25f;
    float shootMinVolume = 0.05f, shootMaxVolume = 0.1f;
    float shootPitchMin = 0.75f, shootPitchMax = 1.25f;
    std::vector<AudioClipPtr> audioExplosion;
    std::vector<AudioClipPtr> audioShot;
};

}  // namespace TivProto
