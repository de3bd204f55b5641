/*
 * Plays one sound at a time on an audio source that is added to the owner on first use and then
 * kept. `playing` holds the requested key until Stop clears it.
 */
#include "games/pool/audio/looping_sound.h"

#include "engine/assets/bundles.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "games/common/audio/sound_player.h"

namespace Tivra3PrimePool {

tivra::AudioSource* LoopingSound::Source() {
    if (!source.TryGet()) {
        source = tivra::Ref(Owner().AddComponent<tivra::AudioSource>());
    }
    return source.TryGet();
}

void LoopingSound::Play(const std::string& key, bool loop, double fadeIn) {
    auto found = tivra::Bundles::Find(bundle);
    tivra::AudioSource* s = Source();
    // Checked before the source is touched, so a missing sound leaves the current one running.
    if (!found || !found->HasSound(key) || !s) {
        return;
    }
    s->SetClip(found->Get(tivra::SoundId{bundle, key}));
    s->SetGroup(tivra::Audio::GetMixer().Effects());
    s->SetLoop(loop);
    // Both volumes are read here only; a later change is heard from the next Play.
    s->SetVolume(volume * Tivra3PrimeCommon::SoundPlayer::SoundVolume);
    s->Play(fadeIn);
    playing = key;
}

void LoopingSound::Stop(double fadeOut) {
    if (tivra::AudioSource* s = source.TryGet(); s && !playing.empty()) {
        s->Stop(fadeOut);
    }
    // Cleared at once, so IsPlaying is false even while the fade still sounds.
    playing.clear();
}

bool LoopingSound::IsPlaying() const {
    const tivra::AudioSource* s = source.TryGet();
    return s && !playing.empty() && s->IsPlaying();
}

}  // namespace Tivra3PrimePool
