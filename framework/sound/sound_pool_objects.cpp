/*
 * Carries pooled sounds from their fade-in to their return to the pool. Init stores the times and
 * level of a fade, the transition call copies them into countdowns and starts a coroutine, and the
 * done check reads those countdowns. The coroutines set the levels in between, while the done
 * checks set the final one. Sounds and music hand their settings to the two fade components, so
 * Init has to come before the transition starts.
 */
#include "framework/sound/sound_pool_objects.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace TivProto {

namespace {
// Normal follows game time, so such a fade slows down or stands still with the time scale; the
// other choice keeps running.
float FrameTime(TransitionUpdateMode mode) {
    return mode == TransitionUpdateMode::Normal ? tivra::Time::DeltaTime() : tivra::Time::UnscaledDeltaTime();
}
}  // namespace

void FadeInAudioSource::Init(float delaySeconds, float fadeSeconds, float targetVolume, TransitionUpdateMode mode) {
    delay = delaySeconds;
    fadeInTime = fadeSeconds;
    volume = targetVolume;
    updateMode = mode;
}

void FadeInAudioSource::TransitionIn() {
    delayRemaining = delay;
    fadeTimeRemaining = fadeInTime;
    Start(Fade());
}

// SkipDelay ends the first loop at its next check, which is how a long placeholder delay is cut
// short. With a level of 0.8 and a fade of 2 seconds, 0.5 seconds left gives 0.8 * (1 - 0.25) =
// 0.6. The division is reached only with time left, so a fade time of zero does not get there.
tivra::Routine FadeInAudioSource::Fade() {
    while (delayRemaining > 0) {
        delayRemaining -= FrameTime(updateMode);
        co_await tivra::NextFrame();
    }
    if (tivra::AudioSource* source = audioSource.TryGet()) {
        source->Play();
    }
    float r = fadeTimeRemaining;
    while (r > 0) {
        if (tivra::AudioSource* source = audioSource.TryGet()) {
            source->SetVolume(volume * (1 - r / fadeInTime));
        }
        co_await tivra::NextFrame();
        r = fadeTimeRemaining - FrameTime(updateMode);
        fadeTimeRemaining = r;
    }
}

// Asking has an effect: once done, the source is set to the full level, which the fade loop stops
// short of. The first condition makes a fade without delay or duration done at once, whatever the
// countdowns hold.
bool FadeInAudioSource::IsTransitionInDone() {
    bool done = (delay <= 0 && fadeInTime <= 0) || (delayRemaining <= 0 && fadeTimeRemaining <= 0);
    if (done) {
        if (tivra::AudioSource* source = audioSource.TryGet()) {
            source->SetVolume(volume);
        }
    }
    return done;
}

void FadeOutAudioSource::Init(float delaySeconds, float fadeSeconds, float startVolume, TransitionUpdateMode mode) {
    delay = delaySeconds;
    fadeOutTime = fadeSeconds;
    volume = startVolume;
    updateMode = mode;
}

void FadeOutAudioSource::TransitionOut() {
    delayRemaining = delay;
    fadeTimeRemaining = fadeOutTime;
    Start(Fade());
}

// Mirrors the fade-in: with a level of 0.8 over 2 seconds, 0.5 seconds left gives 0.2. The last
// step to silence is left to IsTransitionOutDone.
tivra::Routine FadeOutAudioSource::Fade() {
    while (delayRemaining > 0) {
        delayRemaining -= FrameTime(updateMode);
        co_await tivra::NextFrame();
    }
    float r = fadeTimeRemaining;
    while (r > 0) {
        if (tivra::AudioSource* source = audioSource.TryGet()) {
            source->SetVolume(volume * r / fadeOutTime);
        }
        co_await tivra::NextFrame();
        r = fadeTimeRemaining - FrameTime(updateMode);
        fadeTimeRemaining = r;
    }
}

bool FadeOutAudioSource::IsTransitionOutDone() {
    bool done = (delay <= 0 && fadeOutTime <= 0) || (delayRemaining <= 0 && fadeTimeRemaining <= 0);
    if (done) {
        if (tivra::AudioSource* source = audioSource.TryGet()) {
            source->SetVolume(0);
        }
    }
    return done;
}

void SoundPoolObject::SetFadeInFadeOut(float fadeInTime, float fadeOutTime, float fadeInDelay, float fadeOutDelay) {
    float current = audioSource ? audioSource->Volume() : 1.0f;
    if (FadeInAudioSource* in = fadeInAudioSource.TryGet()) {
        in->Init(fadeInDelay, fadeInTime, current, TransitionUpdateMode::Normal);
    }
    if (FadeOutAudioSource* out = fadeOutAudioSource.TryGet()) {
        out->Init(fadeOutDelay, fadeOutTime, current, TransitionUpdateMode::Normal);
    }
}

void SoundPoolObject::SkipFadeInDelay() {
    if (FadeInAudioSource* in = fadeInAudioSource.TryGet()) {
        in->SkipDelay();
    }
}

void Sound2dOneShot::OnCreate() {
    SoundPoolObject::OnCreate();
    Tick.Add(this, &Sound2dOneShot::CheckEnded);
}

// A missing source counts as ended, so an object that cannot play does not stay out of its pool.
void Sound2dOneShot::CheckEnded(float) {
    if (!pendingInitialization && !(audioSource && audioSource->IsPlaying())) {
        PoolDespawnStart();
    }
}

// Does not start the clip: FadeInAudioSource does so when its delay is over. The volume is zero
// until then, so the track does not begin with a burst at the last one's level.
void MusicPoolObject::Init(const Music& music, tivra::MixerGroupId musicGroup, bool musicIsPlaying, float crossFadeTime,
                           bool loop) {
    if (tivra::AudioSource* source = audioSource.TryGet()) {
        source->SetClip(music.clip);
        source->SetVolume(0);
        source->SetLoop(loop);
        source->SetGroup(music.customAudioMixerGroup.IsValid() ? music.customAudioMixerGroup : musicGroup);
    }
    // Has to come before both fades are set up. It affects this track alone: the one being
    // replaced fades out over the time it was given at its own Init.
    if (music.useCrossfadeOverride) {
        crossFadeTime = music.crossFadeOverride;
    }
    if (FadeInAudioSource* in = fadeInAudioSource.TryGet()) {
        in->Init(music.fadeInDelay, musicIsPlaying ? crossFadeTime : music.defaultFadeIn, music.volume,
                 music.transitionUpdateMode);
    }
    if (FadeOutAudioSource* out = fadeOutAudioSource.TryGet()) {
        out->Init(music.fadeOutDelay, crossFadeTime, music.volume, music.transitionUpdateMode);
    }
}

}  // namespace TivProto
