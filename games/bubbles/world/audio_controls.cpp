/*
 * Joins the audio channel to the sound player, and buttons and shown objects to the channel. A
 * control raises its key on the channel, the enabled SFXController hears it, looks up the asset
 * for the key and has the player play it. Listeners are added on enable and removed on disable, so
 * each pair must stay matched.
 */
#include "games/bubbles/world/audio_controls.h"

#include <utility>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "games/bubbles/world/sound_table.h"
#include "games/common/audio/sound_player.h"

namespace Tivra3PrimeBubblePopper {

void AudioController::OnCreate() {
    if (!soundManager) {
        soundManager = tivra::Ref(Owner().GetComponent<Tivra3PrimeCommon::SoundPlayer>());
    }
}

void SFXController::OnEnable() {
    if (!audioSO) {
        return;
    }
    audioSO->Sound2DEvent.Add(this, &SFXController::Play2dSound);
    // The cooled one-shot has already dropped its repeats when it arrives, so it can share the
    // plain one-shot's handler.
    audioSO->CoollableSound2DEvent.onRaised.Add(this, &SFXController::Play2dSound);
    audioSO->Sound2DLoopingEvent.Add(this, &SFXController::Play2dLoopingSound);
}

void SFXController::OnDisable() {
    if (!audioSO) {
        return;
    }
    // Clears what OnEnable added; otherwise a second enable would play each sound twice.
    audioSO->Sound2DEvent.RemoveAll(this);
    audioSO->CoollableSound2DEvent.onRaised.RemoveAll(this);
    audioSO->Sound2DLoopingEvent.RemoveAll(this);
}

void SFXController::Play2dSound(std::string sound, float delay) {
    const std::string_view asset = SoundAssetFor(sound);
    // A key with no asset, or a missing player, gives silence.
    if (Tivra3PrimeCommon::SoundPlayer* player = soundManager.TryGet(); player && !asset.empty()) {
        player->Play(asset, delay);
    }
}

void SFXController::Play2dLoopingSound(std::string sound, AudioSO::LoopCallback callback) {
    const std::string_view asset = SoundAssetFor(sound);
    Tivra3PrimeCommon::SoundPlayer* player = soundManager.TryGet();
    tivra::Ref<tivra::AudioSource> source =
        player && !asset.empty() ? player->PlayLoop(asset) : tivra::Ref<tivra::AudioSource>{};
    // The callback runs even when nothing plays, with an empty source, so the asker gets an answer
    // either way.
    if (callback) {
        callback(source);
    }
}

void AudibleSound::Raise() const {
    // A control with no channel set stays silent.
    if (audioSO) {
        audioSO->Sound2DEvent.Raise(sound, delay);
    }
}

void AudibleButton::OnCreate() {
    if (!button) {
        button = tivra::Ref(Owner().GetComponent<tivra::Button>());
    }
}

void AudibleButton::OnEnable() {
    if (tivra::Button* b = button.TryGet()) {
        b->onClick.Add(this, &AudibleButton::PlaySound);
    }
}

void AudibleButton::OnDisable() {
    if (tivra::Button* b = button.TryGet()) {
        // Without this, showing the button again would add a second listener and double its click.
        b->onClick.RemoveAll(this);
    }
}

void AudibleButton::PlaySound() {
    Raise();
}

void AudioOnEnable::OnCreate() {
    if (!trigger) {
        trigger = tivra::Ref(Owner().GetComponent<AudioTrigger>());
    }
}

void AudioOnEnable::OnEnable() {
    // Relies on OnCreate having looked up the trigger when none was assigned.
    if (AudioTrigger* t = trigger.TryGet()) {
        t->EmitAudioEvent();
    }
}

}  // namespace Tivra3PrimeBubblePopper
