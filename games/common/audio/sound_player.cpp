/*
 * Plays a bundle's sounds, loops and music through audio sources created as children of its
 * object. One-shot sounds take turns on a fixed set of voices, loops get voices added as needed,
 * and music has a single source. SoundVolume and MusicVolume are the live levels, read from the
 * stored settings at creation; changing them reaches loops and music already playing only through
 * ApplyVolumes. Requests that can't be met return quietly, so callers must expect a null or empty
 * result.
 */
#include "games/common/audio/sound_player.h"

#include <exception>

#include "engine/assets/bundles.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "framework/sound/sound_manager.h"
#include "sdk/api/tivra3prime.h"

namespace Tivra3PrimeCommon {

namespace {

bool HasStorage() {
    return Tivra3PrimeAPI::Tivra3Prime::Instance() != nullptr;
}

// Without an SDK instance there is no storage to ask, and the level counts as full.
float StoredVolume(const char* key) {
    return HasStorage() ? TivProto::SoundManager::LocalStorage().GetFloat(key, 1, TivProto::SoundManager::kAudioScope)
                        : 1.0f;
}

}  // namespace

void SoundPlayer::LoadSettings() {
    if (!HasStorage()) {
        return;
    }
    SoundVolume = TivProto::SoundManager::SoundVolume();
    MusicVolume = TivProto::SoundManager::MusicVolume();
}

float SoundPlayer::StoredSoundVolume() {
    return StoredVolume(TivProto::SoundManager::kSoundVolume);
}

float SoundPlayer::StoredMusicVolume() {
    return StoredVolume(TivProto::SoundManager::kMusicVolume);
}

void SoundPlayer::StoreSound(bool on, float volume) {
    if (HasStorage()) {
        TivProto::SoundManager::SetSoundEnabledSetting(on);
        // A zero level is not saved, so the last audible one survives for when sound is switched
        // on again. StoreSound(false, 0.6) saves 0.6 with sound off and sets the live level to 0.
        if (volume > 0) {
            TivProto::SoundManager::SetSoundVolumeSetting(volume);
        }
    }
    SoundVolume = on ? volume : 0;
}

void SoundPlayer::StoreMusic(bool on, float volume) {
    if (HasStorage()) {
        TivProto::SoundManager::SetMusicEnabledSetting(on);
        if (volume > 0) {
            TivProto::SoundManager::SetMusicVolumeSetting(volume);
        }
    }
    MusicVolume = on ? volume : 0;
}

void SoundPlayer::OnCreate() {
    LoadSettings();
    for (int i = 0; i < voices; ++i) {
        sources.emplace_back(Owner().CreateChild("Voice")->AddComponent<tivra::AudioSource>());
    }
    music = tivra::Ref<tivra::AudioSource>(Owner().CreateChild("Music")->AddComponent<tivra::AudioSource>());
}

tivra::AudioSource* SoundPlayer::Play(std::string_view sound, float delay, float volume, float pitch) {
    auto found = tivra::Bundles::Find(bundle);
    // The check for no sources also guards the remainder below, which would divide by zero if Play
    // came before OnCreate.
    if (!found || !found->HasSound(sound) || sources.empty() || SoundVolume <= 0) {
        return nullptr;
    }
    // Voices are taken in turn whether or not they are busy: with 8 of them, the ninth sound cuts
    // off the first if that still plays.
    tivra::AudioSource* source = sources[next % sources.size()].TryGet();
    next += 1;
    if (!source) {
        return nullptr;
    }
    source->SetClip(found->Get(tivra::SoundId{bundle, sound}));
    // Fixed at the start: ApplyVolumes leaves one-shot sounds alone.
    source->SetVolume(volume * SoundVolume);
    source->SetPitch(pitch);
    if (delay > 0) {
        source->PlayDelayed(delay);
    } else {
        source->Play();
    }
    return source;
}

tivra::Ref<tivra::AudioSource> SoundPlayer::PlayLoop(std::string_view sound, float volume) {
    auto found = tivra::Bundles::Find(bundle);
    // Unlike Play, this doesn't refuse at zero volume, so a loop begun while muted becomes audible
    // once ApplyVolumes raises it.
    if (!found || !found->HasSound(sound)) {
        return {};
    }
    LoopVoice* free = nullptr;
    for (LoopVoice& loop : loops) {
        tivra::AudioSource* source = loop.source.TryGet();
        // The scan goes on after finding a free voice, because a later one may already play this
        // sound. That one is returned as it is, and the volume asked for now is ignored.
        if (source && source->IsPlaying() && loop.sound == sound) {
            return loop.source;
        }
        if (source && !source->IsPlaying() && !free) {
            free = &loop;
        }
    }
    if (!free) {
        // The pointer is taken after the list has grown, and nothing grows it again before the
        // last use.
        free = &loops.emplace_back();
        free->source = tivra::Ref(Owner().CreateChild("Loop")->AddComponent<tivra::AudioSource>());
    }
    free->sound = std::string(sound);
    free->volume = volume;
    tivra::AudioSource& source = *free->source;
    source.SetClip(found->Get(tivra::SoundId{bundle, sound}));
    source.SetLoop(true);
    // A reused voice may have been repitched through the reference an earlier caller holds. That
    // reference now steers this sound too.
    source.SetPitch(1);
    source.SetVolume(volume * SoundVolume);
    source.Play();
    return free->source;
}

void SoundPlayer::PlayMusic(std::string_view name, bool loop) {
    auto found = tivra::Bundles::Find(bundle);
    tivra::AudioSource* source = music.TryGet();
    if (!found || !found->HasMusic(name) || !source) {
        return;
    }
    // Asking for the tune already playing doesn't restart it, nor does it change its looping. One
    // that has ended starts again.
    if (musicName == name && source->IsPlaying()) {
        return;
    }
    musicName = std::string(name);
    source->SetClip(found->Get(tivra::MusicId{bundle, name}));
    source->SetLoop(loop);
    // The 0.7 must match the one in ApplyVolumes, or the music would jump in level when volumes
    // are next applied.
    source->SetVolume(0.7f * MusicVolume);
    source->Play(0.4);
}

std::string_view SoundPlayer::PlayingMusic() const {
    const tivra::AudioSource* source = music.TryGet();
    // The view looks into musicName, so copy it if it must outlast the next PlayMusic or
    // StopMusic.
    return source && source->IsPlaying() ? std::string_view(musicName) : std::string_view();
}

void SoundPlayer::StopMusic(double fadeOut) {
    if (tivra::AudioSource* source = music.TryGet()) {
        source->Stop(fadeOut);
    }
    // Cleared at once, even if the source is still fading, so that asking for the same tune again
    // starts it instead of counting it as playing.
    musicName.clear();
}

void SoundPlayer::ReadAhead(std::span<const std::string_view> sounds, std::span<const std::string_view> tunes) const {
    auto found = tivra::Bundles::Find(bundle);
    if (!found) {
        return;
    }
    auto read = [&](std::string_view name, bool tune) {
        // Empty names are skipped, so the result of a key lookup that found nothing can be passed
        // in as it is.
        if (name.empty() || !(tune ? found->HasMusic(name) : found->HasSound(name))) {
            return;
        }
        // Caught for each name, so one asset that fails to load doesn't keep the rest from being
        // read.
        try {
            tune ? found->LoadMusic(name) : found->LoadSound(name);
        } catch (const std::exception& e) {
            tivra::Log::Warning("Not read ahead: " + std::string(name) + ": " + e.what());
        }
    };
    for (std::string_view name : sounds) {
        read(name, false);
    }
    for (std::string_view name : tunes) {
        read(name, true);
    }
}

void SoundPlayer::ApplyVolumes() {
    if (tivra::AudioSource* source = music.TryGet()) {
        source->SetVolume(0.7f * MusicVolume);
    }
    for (const LoopVoice& loop : loops) {
        if (tivra::AudioSource* source = loop.source.TryGet()) {
            // Each loop keeps the volume it was asked for, so levels don't compound: 0.5 at a
            // SoundVolume of 0.4 gives 0.2 however often this runs.
            source->SetVolume(loop.volume * SoundVolume);
        }
    }
}

}  // namespace Tivra3PrimeCommon
