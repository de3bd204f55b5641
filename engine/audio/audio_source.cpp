/*
 * Plays one clip at a time for a scene object, through a voice handle in the shared mixer. The
 * settings live here and outlast the voice: most setters store the value for later starts and pass
 * it to the current voice, and Start copies them all into the options of a new one. The listener
 * passes its object's place and direction to the same mixer.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/scene/scene_object.h"

namespace tivra {

void AudioSource::SetGroup(MixerGroupId value) {
    group = value;
    Audio::GetMixer().SetGroup(voice, value);
}

void AudioSource::SetVolume(float value) {
    volume = value;
    Audio::GetMixer().SetVolume(voice, value);
}

void AudioSource::SetPitch(float value) {
    pitch = value;
    Audio::GetMixer().SetPitch(voice, value);
}

void AudioSource::SetPan(float value) {
    pan = value;
    Audio::GetMixer().SetPan(voice, value);
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    Audio::GetMixer().SetLoop(voice, value);
}

// Stored without telling the mixer, so distances and blend reach a voice at the next Start.
void AudioSource::SetSpatial(bool value, float minimum, float maximum, float blend) {
    spatial = value;
    minDistance = minimum;
    maxDistance = maximum;
    spatialBlend = blend;
}

// The old voice is stopped and its handle cleared before the clip is checked, so starting without
// a clip leaves the source silent.
void AudioSource::Start(int64_t startAt, double fadeIn) {
    Mixer& mixer = Audio::GetMixer();
    mixer.Stop(voice);
    voice = {};
    if (!clip)
        return;
    PlayOptions options;
    options.group = group;
    options.volume = volume;
    options.pitch = pitch;
    options.pan = pan;
    options.loop = loop;
    options.fadeIn = fadeIn;
    options.startAt = startAt;
    options.spatial = spatial;
    options.position = Owner().Position();
    options.minDistance = minDistance;
    options.maxDistance = maxDistance;
    options.spatialBlend = spatialBlend;
    options.priority = priority;
    voice = mixer.Play(clip, options);
}

void AudioSource::Play(double fadeIn) {
    Start(-1, fadeIn);
}

void AudioSource::PlayDelayed(double seconds) {
    Mixer& mixer = Audio::GetMixer();
    Start(mixer.SampleTime() + mixer.SecondsToSamples(seconds), 0.0);
}

// During a fade the handle is kept, so the fading voice can still be queried, changed or cut off
// by a later Start.
void AudioSource::Stop(double fadeOut) {
    Audio::GetMixer().Stop(voice, fadeOut);
    if (fadeOut <= 0.0)
        voice = {};
}

void AudioSource::Pause() {
    Audio::GetMixer().SetPaused(voice, true);
}

void AudioSource::UnPause() {
    Audio::GetMixer().SetPaused(voice, false);
}

bool AudioSource::IsPlaying() const {
    return Audio::GetMixer().IsPlaying(voice);
}

// The mixer's negative answer is turned into 0, so PlaybackTime never goes below zero.
int64_t AudioSource::SamplePosition() const {
    int64_t position = Audio::GetMixer().SamplePosition(voice);
    return position < 0 ? 0 : position;
}

void AudioSource::SetSamplePosition(int64_t frame) {
    Audio::GetMixer().SetSamplePosition(voice, frame);
}

double AudioSource::PlaybackTime() const {
    return clip ? static_cast<double>(SamplePosition()) / clip->Rate() : 0.0;
}

void AudioSource::OnEnable() {
    if (playOnEnable)
        Play();
}

// Follows the object after its ordinary updates have moved it.
void AudioSource::OnLateUpdate() {
    if (spatial)
        Audio::GetMixer().SetPosition(voice, Owner().Position());
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

// Sets the listener at once, without waiting for the first late update.
void AudioListener::OnEnable() {
    Audio::GetMixer().SetListener(Owner().Position(), Owner().TransformDirection({1, 0, 0}));
}

void AudioListener::OnLateUpdate() {
    Audio::GetMixer().SetListener(Owner().Position(), Owner().TransformDirection({1, 0, 0}));
}

}  // namespace tivra
