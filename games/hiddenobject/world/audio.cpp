#include "games/hiddenobject/world/audio.h"

#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "games/hiddenobject/world/ui_framework.h"

namespace Tivra3PrimeHiddenObject {

MusicController::MusicController() : AudioController(Constants::MUSIC_ENABLED, Constants::MUSIC_VOLUME) {}

void MusicController::Play(const std::string& key) {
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

SFXController::SFXController() : AudioController(Constants::SOUND_ENABLED, Constants::SOUND_VOLUME) {}

SFXController::~SFXController() {
    OnDisable();
}

void SFXController::OnEnable(AudioSO& audio) {
    OnDisable();
    audioSO = &audio;
    soundToken = audio.Sound2DEvent.Subscribe([this](const std::string& key, float delay) { Play2dSound(key, delay); });
    cooledToken =
        audio.CoollableSound2DEvent.Subscribe([this](const std::string& key, float delay) { Play2dSound(key, delay); });
    loopToken =
        audio.Sound2DLoopingEvent.Subscribe([this](const std::string& key, std::function<void(LoopingSound)> callback) {
            Play2dLoopingSound(key, callback);
        });
}

void SFXController::OnDisable() {
    if (audioSO) {
        audioSO->Sound2DEvent.Unsubscribe(soundToken);
        audioSO->CoollableSound2DEvent.Unsubscribe(cooledToken);
        audioSO->Sound2DLoopingEvent.Unsubscribe(loopToken);
    }
    audioSO = nullptr;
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

}  // namespace Tivra3PrimeHiddenObject
