/*
 * Keeps each sound channel's switch and volume in step between the audio group's values, local
 * storage and the mixer, and passes sound requests on to the sound service. InitializeController
 * gives the starting values, Enable registers the handlers and OnAssetsReady brings in the stored
 * settings; from then on a change to either value runs a handler that stores it and may set the
 * other value in turn. The music and effects controllers supply the keys, values and mixer group.
 * The components at the end raise sounds from buttons and sliders and run timed changes such as a
 * volume fade.
 */
#include "games/hiddenobject/world/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "games/hiddenobject/rules/view.h"
#include "games/hiddenobject/world/ui_framework.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeHiddenObject {

using Tivra3PrimeAPI::StorageScope;

namespace {

bool ApproximatelyZero(double v) {
    return Approximately(v, 0);
}

}  // namespace

AudioController::~AudioController() {
    Disable();
}

Tivra3PrimeAPI::Tivra3PrimeLocalStorage* AudioController::LocalStorage() const {
    if (storage) {
        return storage;
    }
    auto sdk = Tivra3PrimeAPI::Tivra3Prime::Instance();
    return sdk ? &sdk->GetLocalStorage() : nullptr;
}

// Set silently because a notification would reach the handlers, if registered, and write volume 0
// and muted over the player's stored settings before they are read.
void AudioController::InitializeController() {
    if (auto* v = volumeRef()) {
        v->SetSilently(0);
    }
    if (auto* m = isMutedRef()) {
        m->SetSilently(true);
    }
}

// Disable comes first so that a repeated call replaces the handlers instead of registering them
// twice.
void AudioController::Enable() {
    Disable();
    if (auto* m = isMutedRef()) {
        muteToken = m->OnValueChanged.Add([this](bool muted) { MuteStatusChanged(muted); });
    }
    if (auto* v = volumeRef()) {
        volumeToken = v->OnValueChanged.Add([this](double volume) { VolumeChanged(volume); });
    }
}

void AudioController::Disable() {
    if (auto* m = isMutedRef(); m && muteToken >= 0) {
        m->OnValueChanged.Remove(muteToken);
    }
    if (auto* v = volumeRef(); v && volumeToken >= 0) {
        v->OnValueChanged.Remove(volumeToken);
    }
    muteToken = volumeToken = -1;
}

bool AudioController::IsMuted() {
    auto* s = LocalStorage();
    // The key stores "enabled", the opposite of muted: 1 is on and 0 is muted. Without storage the
    // channel counts as on.
    return s && s->GetInt(EnabledKey(), 1, StorageScope::None) == 0;
}

double AudioController::GetVolume() {
    auto* s = LocalStorage();
    const double v = s ? double(s->GetFloat(VolumeKey(), 1, StorageScope::None)) : 1.0;
    // A stored volume that is not a number reads as full.
    return std::isfinite(v) ? v : 1.0;
}

void AudioController::OnAssetsReady() {
    // Both settings are read before either value is set, since the handlers write to storage. With
    // a stored switch of 0 and volume of 0.5, setting the volume makes VolumeChanged unmute the
    // channel and store 1; a switch read after that would have lost the mute.
    const bool muted = IsMuted();
    const double volume = GetVolume();
    if (auto* v = volumeRef()) {
        v->SetValue(volume);
    }
    if (auto* m = isMutedRef()) {
        m->SetValue(muted);
    }
    // A channel stored muted starts silent: its volume waits for the switch.
    SetVolumeInMixer(muted ? 0.0f : float(volume));
}

void AudioController::MuteStatusChanged(bool isMuted) {
    if (auto* s = LocalStorage()) {
        s->SetInt(EnabledKey(), isMuted ? 0 : 1, StorageScope::None);
    }
    // Muting silences the mixer only; the volume value keeps its number, so there is a level to
    // come back to.
    if (isMuted) {
        SetVolumeInMixer(0);
        return;
    }
    if (auto* v = volumeRef()) {
        v->SetValue(ApproximatelyZero(v->Value()) ? 1.0 : v->Value());
    }
}

void AudioController::VolumeChanged(double newVolume) {
    if (auto* s = LocalStorage()) {
        s->SetFloat(VolumeKey(), float(newVolume), StorageScope::None);
    }
    SetVolumeInMixer(float(newVolume));
    auto* m = isMutedRef();
    if (!m) {
        return;
    }
    // Dragging from 0.3 to 0 stores 0, takes the mixer to -80 dB and then sets the switch to
    // muted, whose own handler stores that as well.
    if (ApproximatelyZero(newVolume) && !m->Value()) {
        m->SetValue(true);
    } else if (m->Value()) {
        m->SetValue(false);
    }
}

void AudioController::SetVolumeInMixer(float volume) {
    // Clamping does not remove a NaN, so a volume that is not finite becomes full here. The lower
    // bound keeps log10 away from 0; a volume of 0.5 gives about -6 dB.
    if (!std::isfinite(volume)) {
        volume = 1;
    }
    if (audioMixer) {
        audioMixer->SetGroupVolumeDb((audioMixer->*mixerGroup)(), 20 * std::log10(std::clamp(volume, 0.0001f, 1.0f)));
    }
}

// Only a pointer to the mixer's getter is passed, because audioMixer is not set yet during
// construction; SetVolumeInMixer calls it on each use.
MusicController::MusicController() : AudioController(&tivra::Mixer::Music) {}

std::string MusicController::EnabledKey() const {
    return Constants::MUSIC_ENABLED;
}

std::string MusicController::VolumeKey() const {
    return Constants::MUSIC_VOLUME;
}

Tivra3PrimeCommon::ObservableValue<bool>* MusicController::isMutedRef() const {
    return audioSO ? &audioSO->IsMusicMutedValue : nullptr;
}

Tivra3PrimeCommon::ObservableValue<double>* MusicController::volumeRef() const {
    return audioSO ? &audioSO->MusicVolumeValue : nullptr;
}

void MusicController::Play(const std::string& key) {
    // An empty key, as from a missing audioConfig, requests nothing and does not stop the current
    // track.
    if (playMusic && !key.empty()) {
        playMusic(key);
    }
}

void MusicController::PlayMenuMusic() {
    Play(audioConfig ? audioConfig->MusicStartScreen : std::string());
}

void MusicController::PlayGameplayMusic() {
    Play(audioConfig ? audioConfig->MusicInGame : std::string());
}

void MusicController::PlayResultMusic() {
    Play(audioConfig ? audioConfig->MusicResultsScreen : std::string());
}

void MusicController::StopPlaying() {
    if (stopMusic) {
        stopMusic();
    }
}

SFXController::SFXController() : AudioController(&tivra::Mixer::Effects) {}

std::string SFXController::EnabledKey() const {
    return Constants::SOUND_ENABLED;
}

std::string SFXController::VolumeKey() const {
    return Constants::SOUND_VOLUME;
}

Tivra3PrimeCommon::ObservableValue<bool>* SFXController::isMutedRef() const {
    return audioSO ? &audioSO->IsSFXMutedValue : nullptr;
}

Tivra3PrimeCommon::ObservableValue<double>* SFXController::volumeRef() const {
    return audioSO ? &audioSO->SFXVolumeValue : nullptr;
}

// The subscriptions capture this controller, so they must be gone before it is.
SFXController::~SFXController() {
    OnDisable();
}

void SFXController::OnEnable(AudioSO& audio) {
    OnDisable();
    // Remembers the group subscribed to, so OnDisable unsubscribes from that same one. The group
    // must still exist when OnDisable runs.
    soundsSO = &audio;
    soundToken = audio.Sound2DEvent.Subscribe([this](const std::string& key, float delay) { Play2dSound(key, delay); });
    cooledToken =
        audio.CoollableSound2DEvent.Subscribe([this](const std::string& key, float delay) { Play2dSound(key, delay); });
    loopToken =
        audio.Sound2DLoopingEvent.Subscribe([this](const std::string& key, std::function<void(LoopingSound)> callback) {
            Play2dLoopingSound(key, callback);
        });
}

void SFXController::OnDisable() {
    if (soundsSO) {
        soundsSO->Sound2DEvent.Unsubscribe(soundToken);
        soundsSO->CoollableSound2DEvent.Unsubscribe(cooledToken);
        soundsSO->Sound2DLoopingEvent.Unsubscribe(loopToken);
    }
    soundsSO = nullptr;
    soundToken = cooledToken = loopToken = -1;
}

void SFXController::Play2dSound(const std::string& key, float delay) {
    if (playSound) {
        playSound(key, delay);
    }
}

void SFXController::Play2dLoopingSound(const std::string& key, const std::function<void(LoopingSound)>& callback) {
    LoopingSound loop = playLoop ? playLoop(key) : LoopingSound();
    if (callback && loop) {
        callback(loop);
    }
}

void AudioTrigger::EmitAudioEvent() {
    if (audioSO) {
        audioSO->Play(sound, delay);
    }
}

void AudibleButton::OnCreate() {
    // A button assigned beforehand is kept; otherwise the one on the same object is used.
    if (!button) {
        button = tivra::Ref(Owner().GetComponent<tivra::Button>());
    }
}

void AudibleButton::OnEnable() {
    if (tivra::Button* b = button.TryGet()) {
        b->onClick.Add(this, [this] { EmitAudioEvent(); });
    }
}

void AudibleButton::OnDisable() {
    if (tivra::Button* b = button.TryGet()) {
        b->onClick.RemoveAll(this);
    }
}

void AudibleSlider::OnCreate() {
    if (!slider) {
        slider = tivra::Ref(Owner().GetComponent<tivra::Slider>());
    }
}

void AudibleSlider::ValueChanged() {
    const double now = tivra::Time::Now();
    // A negative lastEmitTime means no sound yet. With a cooldown of 0.5 and a sound at 10.0, a
    // change at 10.2 is dropped and one at 10.5 sounds; dropped changes do not extend the wait.
    if (lastEmitTime >= 0 && now < lastEmitTime + double(emitCooldown)) {
        return;
    }
    lastEmitTime = now;
    EmitAudioEvent();
}

void AudibleSlider::OnEnable() {
    if (tivra::Slider* s = slider.TryGet()) {
        s->onValueChanged.Add(this, [this](float) { ValueChanged(); });
    }
}

void AudibleSlider::OnDisable() {
    if (tivra::Slider* s = slider.TryGet()) {
        s->onValueChanged.RemoveAll(this);
    }
}

void BaseAnimation::SetDelay(float newDelay) {
    delay = newDelay;
    // StartAnimation has already turned the delay into elapsedTime, so a later value cannot shift
    // a running animation.
    if (animationStarted) {
        tivra::Log::Error("SetDelay(delay) method should be called before starting animation!");
    }
}

void BaseAnimation::StartAnimation(std::function<void()> onFinish) {
    // The delay is a negative start time: with a delay of 0.2 and a duration of 1, progress stays
    // 0 for 0.2 seconds and reaches 0.5 at 0.7.
    elapsedTime = -delay;
    onAnimationFinished = std::move(onFinish);
    animationStarted = true;
    ProcessAnimation(0);
}

void BaseAnimation::OnUpdate() {
    if (!animationStarted) {
        return;
    }
    elapsedTime += tivra::Time::DeltaTime();
    // A duration of 0 or less skips the division and jumps from 0 to 1 once the delay has passed.
    const float progress = animationDuration > 0 ? std::clamp(elapsedTime / animationDuration, 0.0f, 1.0f)
                                                 : (elapsedTime >= 0 ? 1.0f : 0.0f);
    if (progress >= 1) {
        FinishAnimation();
    } else {
        ProcessAnimation(progress);
    }
}

void BaseAnimation::FinishAnimation() {
    animationStarted = false;
    ProcessAnimation(1);
    // The callback is moved into a local before it is called, so it no longer depends on the
    // member while it runs. The component then destroys itself, so each one serves a single run.
    if (auto finished = std::move(onAnimationFinished)) {
        finished();
    }
    tivra::Destroy(this);
}

void ChangeClipVolumeAnimation::StartAnimation(float target, float transitionDuration) {
    source = tivra::Ref(Owner().GetComponent<tivra::AudioSource>());
    tivra::AudioSource* s = source.TryGet();
    startVolume = s ? s->Volume() : 0;
    targetVolume = target;
    animationDuration = transitionDuration;
    if (s && !Approximately(target, 0)) {
        s->Play();
    }
    // Called last because the base applies progress 0 at once, which already reads the start and
    // target volumes.
    BaseAnimation::StartAnimation(nullptr);
}

void ChangeClipVolumeAnimation::ProcessAnimation(float t) {
    if (tivra::AudioSource* s = source.TryGet()) {
        // Going from 0.8 to 0.2, the halfway volume is 0.5.
        s->SetVolume(startVolume + (targetVolume - startVolume) * t);
    }
}

void ChangeClipVolumeAnimation::FinishAnimation() {
    if (tivra::AudioSource* s = source.TryGet(); s && Approximately(targetVolume, 0)) {
        s->Stop();
    }
    BaseAnimation::FinishAnimation();
}

}  // namespace Tivra3PrimeHiddenObject
