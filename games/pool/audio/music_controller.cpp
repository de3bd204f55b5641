/*
 * Switches between single loops, played on one source of its own, and the layered music, which it
 * starts and stops through AdaptiveMusic. `playing` names the current loop and is cleared when it
 * stops.
 */
#include "games/pool/audio/music_controller.h"

#include "engine/assets/bundles.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimePool {

void MusicController::PlayLoop(const std::string& name) {
    if (!source.TryGet()) {
        source = tivra::Ref<tivra::AudioSource>(Owner().CreateChild("Loop")->AddComponent<tivra::AudioSource>());
    }
    tivra::AudioSource* s = source.TryGet();
    auto found = tivra::Bundles::Find(bundle);
    if (!s) {
        return;
    }
    // A missing loop is logged and the one playing goes on, as nothing has been changed yet.
    if (!found || !found->HasMusic(name)) {
        tivra::Log::Warning(tivra::Format("[{0}] failed to get music {1}", "MusicController", name));
        return;
    }
    // Asking again for the running loop does not restart it; one whose source has stopped is
    // started again.
    if (playing == name && s->IsPlaying()) {
        return;
    }
    playing = name;
    s->SetClip(found->Get(tivra::MusicId{bundle, name}));
    s->SetGroup(tivra::Audio::GetMixer().Music());
    s->SetLoop(true);
    s->SetVolume(musicVolume);
    s->Play(crossFadeSeconds);
}

void MusicController::StopPlaying() {
    if (tivra::AudioSource* s = source.TryGet()) {
        s->Stop(crossFadeSeconds);
    }
    playing.clear();
}

void MusicController::PlayGameplayMusic() {
    if (AdaptiveMusic* a = adaptiveMusic.TryGet()) {
        // Set only when empty, so a callback installed by other code is kept.
        if (!a->stopOtherMusic) {
            a->stopOtherMusic = [this] { StopPlaying(); };
        }
        a->PlayMusic();
    } else {
        // Without layered music the menu's loop still has to end when play begins.
        StopPlaying();
    }
}

void MusicController::StopGameplayMusic() {
    if (AdaptiveMusic* a = adaptiveMusic.TryGet()) {
        a->StopMusic(false);
    }
}

}  // namespace Tivra3PrimePool
