// The sound manager's playing: one-shots, loops and music spawned on pooled objects, delayed plays, and playlists.

#include "framework/sound/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "framework/core/proto_world.h"

namespace TivProto {

// The play methods treat a null result as an error: they log it and start nothing. Null is
// returned here while there is no world, no data manager or no master library, so a play requested
// too early ends the same way.
template <typename T>
std::shared_ptr<T> SoundManager::Resolve(const std::string& id) {
    ProtoWorld* world = GetProtoWorld();
    ProtoDataManager* data = world ? world->protoDataManager.TryGet() : nullptr;
    if (!data || !data->masterProtoDataLibrary) {
        return nullptr;
    }
    return data->Data<T>(id);
}

PoolsManager* SoundManager::Pools() {
    ProtoWorld* world = GetProtoWorld();
    return world ? world->poolsManager.TryGet() : nullptr;
}

// Shared path of 2D one-shots and loops: it picks a variation, spawns the prefab and sets up the
// pooled source inside the spawn callback. The callback captures locals by reference, so it has to
// run before Spawn returns. Without a clip or a pools manager the result is an empty ref and
// nothing is spawned.
template <typename T>
PoolRef<T> SoundManager::PlaySound2dInternal(const Sound2d& sound2d, const PrefabPtr& prefab, float fadeInTime,
                                             float fadeOutTime, std::optional<float> volumeOverride,
                                             std::optional<float> pitchOverride) {
    SoundVariation variation = InitializeSoundInternal(sound2d);
    PoolsManager* pools = Pools();
    if (!variation.clip || !pools) {
        return {};
    }
    tivra::MixerGroupId group =
        sound2d.customAudioMixerGroup.IsValid() ? sound2d.customAudioMixerGroup : globalSoundConfig->soundGroup;
    // Read once so that the callback and the queueing below take the same branch: a sound marked
    // pending must also end up in preInitializedSFX.
    bool initialized = isInitialized;
    PoolRef<T> ref = pools->Spawn<T>(prefab, [&](T* object) {
        tivra::AudioSource* source = object->audioSource.TryGet();
        if (!source) {
            return;
        }
        // The volume has to be set before SetFadeInFadeOut, which reads it back as the level for
        // both fades. Set afterwards, the fades would work with the level left by the object's
        // last sound. An override replaces the random pick and is not multiplied with it.
        source->SetVolume(volumeOverride ? *volumeOverride
                                         : tivra::UnseededRandom::Range(variation.minVolume, variation.maxVolume));
        source->SetPitch(pitchOverride ? *pitchOverride
                                       : tivra::UnseededRandom::Range(variation.minPitch, variation.maxPitch));
        // A pooled source keeps what its last sound set, so every play sets its own.
        source->SetPriority(sound2d.priority);
        source->SetGroup(group);
        source->SetClip(variation.clip);
        if (initialized) {
            object->SetFadeInFadeOut(fadeInTime, fadeOutTime, 0, 0);
            source->Play();
        } else {
            // Cut short by the manager's first frame.
            object->SetFadeInFadeOut(fadeInTime, fadeOutTime, 99, 0);
            // While this is set, Sound2dOneShot::CheckEnded leaves the object alone. Without it, a
            // sound that has not started would look finished and go back to the pool unheard.
            object->pendingInitialization = true;
        }
    });
    if (!initialized && ref.isValid()) {
        // The queue holds refs to the base type, so the typed ref is copied field by field. Both
        // refs carry the same handle and stand for the same spawn.
        PoolRef<SoundPoolObject> queued;
        queued.poolsManager = ref.poolsManager;
        queued._poolObject = ref._poolObject;
        queued.prefab = ref.prefab;
        queued.handle = ref.handle;
        preInitializedSFX.push_back(queued);
    }
    Handle2DSoundPlay(sound2d);
    return ref;
}

// Follows the 2D path, but takes no overrides, sets no fades and does not call Handle2DSoundPlay.
// A sound requested before initialization is marked pending and queued in the same way.
template <typename T>
PoolRef<T> SoundManager::PlaySound3dInternal(const Sound3d& sound3d, tivra::Vec3 position, const PrefabPtr& prefab) {
    SoundVariation variation = InitializeSoundInternal(sound3d);
    PoolsManager* pools = Pools();
    if (!variation.clip || !pools) {
        return {};
    }
    tivra::MixerGroupId group =
        sound3d.customAudioMixerGroup.IsValid() ? sound3d.customAudioMixerGroup : globalSoundConfig->soundGroup;
    bool initialized = isInitialized;
    PoolRef<T> ref = pools->Spawn<T>(prefab, [&](T* object) {
        // Placed before Play, so that the sound is heard from its own position from the start and
        // not from where the pooled object was last used.
        object->Owner().SetPosition(position);
        tivra::AudioSource* source = object->audioSource.TryGet();
        if (!source) {
            return;
        }
        source->SetVolume(tivra::UnseededRandom::Range(variation.minVolume, variation.maxVolume));
        source->SetPitch(tivra::UnseededRandom::Range(variation.minPitch, variation.maxPitch));
        source->SetGroup(group);
        source->SetSpatial(true, sound3d.minDistance, sound3d.maxDistance,
                           tivra::UnseededRandom::Range(sound3d.minSpatialBlend, sound3d.maxSpatialBlend));
        source->SetClip(variation.clip);
        if (initialized) {
            source->Play();
        } else {
            object->pendingInitialization = true;
        }
    });
    if (!initialized && ref.isValid()) {
        PoolRef<SoundPoolObject> queued;
        queued.poolsManager = ref.poolsManager;
        queued._poolObject = ref._poolObject;
        queued.prefab = ref.prefab;
        queued.handle = ref.handle;
        preInitializedSFX.push_back(queued);
    }
    return ref;
}

PoolRef<Sound2dOneShot> SoundManager::PlaySound2d(const Sound2dKey& sound2dKey, float delay,
                                                  std::optional<float> volumeOverride,
                                                  std::optional<float> pitchOverride) {
    std::shared_ptr<Sound2d> sound = Resolve<Sound2d>(sound2dKey.Id());
    if (!sound) {
        tivra::Log::Error("failed to get audio source");
        return {};
    }
    // The sound's own delay and the caller's add up: 0.2 and 0.3 wait 0.5 seconds. A sum other
    // than zero goes through the coroutine and returns an empty ref, so the caller has no handle
    // on a delayed sound, and an invalid ref does not by itself mean failure.
    float total = sound->delay + delay;
    if (total != 0) {
        Start(Delayed2d(sound, total, volumeOverride, pitchOverride));
        return {};
    }
    return PlaySound2dInternal<Sound2dOneShot>(*sound, globalSoundConfig->sound2dOneShotPrefab, 0, 0, volumeOverride,
                                               pitchOverride);
}

// The shared pointer is taken by value, so the coroutine keeps the sound data alive during the
// wait. Prefab, variation and initialization state are looked up after the wait, not when the play
// was requested.
tivra::Routine SoundManager::Delayed2d(std::shared_ptr<Sound2d> sound, float seconds,
                                       std::optional<float> volumeOverride, std::optional<float> pitchOverride) {
    co_await tivra::WaitRealSeconds(seconds);
    PlaySound2dInternal<Sound2dOneShot>(*sound, globalSoundConfig->sound2dOneShotPrefab, 0, 0, volumeOverride,
                                        pitchOverride);
}

// An unset key gives nullopt and no error log. A key that is set but cannot be resolved still
// logs, and gives an optional holding an empty ref, so callers have to check both levels.
std::optional<PoolRef<Sound2dOneShot>> SoundManager::PlaySound2dSafe(const Sound2dKey& sound2dKey, float delay,
                                                                     std::optional<float> volumeOverride,
                                                                     std::optional<float> pitchOverride) {
    if (!sound2dKey.HasValue()) {
        return std::nullopt;
    }
    return PlaySound2d(sound2dKey, delay, volumeOverride, pitchOverride);
}

// PlaySound2dInternal sets no loop flag, so repeating depends on the looping prefab. Unlike
// Sound2dOneShot, SoundPoolObject has no end check of its own: the caller should keep the ref,
// since it is needed to end the sound.
PoolRef<SoundPoolObject> SoundManager::PlaySound2dLooping(const Sound2dLoopingKey& key) {
    std::shared_ptr<Sound2dLooping> sound = Resolve<Sound2dLooping>(key.Id());
    if (!sound) {
        tivra::Log::Error("failed to get audio source");
        return {};
    }
    return PlaySound2dInternal<SoundPoolObject>(*sound, globalSoundConfig->sound2dLoopingPrefab, sound->FadeIn,
                                                sound->FadeOut, std::nullopt, std::nullopt);
}

PoolRef<Sound3dOneShot> SoundManager::PlaySound3d(const Sound3dKey& key, tivra::Vec3 position, float delay) {
    std::shared_ptr<Sound3d> sound = Resolve<Sound3d>(key.Id());
    if (!sound) {
        tivra::Log::Error("failed to get audio source");
        return {};
    }
    float total = sound->delay + delay;
    if (total != 0) {
        Start(Delayed3d(sound, position, total));
        return {};
    }
    return PlaySound3dInternal<Sound3dOneShot>(*sound, position, globalSoundConfig->sound3dOneShotPrefab);
}

// The position is copied at the request, so the sound plays there even if whatever caused it has
// moved during the wait.
tivra::Routine SoundManager::Delayed3d(std::shared_ptr<Sound3d> sound, tivra::Vec3 position, float seconds) {
    co_await tivra::WaitRealSeconds(seconds);
    PlaySound3dInternal<Sound3dOneShot>(*sound, position, globalSoundConfig->sound3dOneShotPrefab);
}

// The position is set once at the spawn, and the sound data's delay is not applied. As with the 2D
// loop, the returned ref is the caller's means to end it.
PoolRef<SoundPoolObject> SoundManager::PlaySound3dLooping(const Sound3dLoopingKey& key, tivra::Vec3 position) {
    std::shared_ptr<Sound3dLooping> sound = Resolve<Sound3dLooping>(key.Id());
    if (!sound) {
        tivra::Log::Error("failed to get audio source");
        return {};
    }
    return PlaySound3dInternal<SoundPoolObject>(*sound, position, globalSoundConfig->sound3dLoopingPrefab);
}

// Before initialization the key is only remembered, and a later request replaces an earlier one.
// The checks up to the pools manager come before the despawn, so a request that fails them leaves
// the current music playing.
void SoundManager::PlayMusic(const MusicKey& musicKey, bool loop) {
    if (!isInitialized) {
        preInitializedMusic = musicKey;
        return;
    }
    if (DebugSoundDisabled) {
        return;
    }
    std::shared_ptr<Music> music = Resolve<Music>(musicKey.Id());
    if (!music) {
        tivra::Log::Error("failed to get music");
        return;
    }
    PoolsManager* pools = Pools();
    if (!pools) {
        return;
    }
    // Has to be read before Despawn, while the ref still tells whether there was music to replace.
    // It selects the new track's fade-in: with a cross-fade of 2 seconds and a default fade-in of
    // 0.5, a replacement without an override fades in over 2 and a first track over 0.5.
    bool musicWasPlaying = musicPoolRef.isValid();
    musicPoolRef.Despawn();
    tivra::MixerGroupId group = globalSoundConfig->musicGroup;
    float crossFade = globalSoundConfig->musicCrossFadeTime;
    musicPoolRef = pools->Spawn<MusicPoolObject>(
        globalSoundConfig->musicPoolObjectPrefab,
        [&](MusicPoolObject* object) { object->Init(*music, group, musicWasPlaying, crossFade, loop); });
}

// The list is replaced as a whole, but the last played index is kept, so the first pick from the
// new list avoids that position too. StopMusic clears it.
void SoundManager::PlayMusicAsPlaylist(std::vector<MusicKey> playlist, float timeToWaitBetweenTracks) {
    musicPlaylist = std::move(playlist);
    timeToWaitBetweenTracksFromPlaylist = timeToWaitBetweenTracks;
    PlayRandomTrackFromPlaylist();
}

void SoundManager::PlayRandomTrackFromPlaylist() {
    if (!musicPlaylist) {
        return;
    }
    int n = int(musicPlaylist->size());
    if (n == 0) {
        tivra::Log::Error("PlayMusicAsPlaylist: the playlist is empty");
        return;
    }
    int i = tivra::UnseededRandom::Range(0, n);
    // Avoids an immediate repeat by stepping to a neighbour, wrapping at both ends. With three
    // tracks and 2 picked again, the step leads to 1, or to 3, which wraps to 0. With a single
    // track both steps wrap back to 0, so it repeats.
    if (i == lastMusicIndexFromPlaylist) {
        i = tivra::UnseededRandom::Range(0, 2) == 0 ? i - 1 : i + 1;
        if (i < 0) {
            i = n - 1;
        } else if (i > n - 1) {
            i = 0;
        }
    }
    lastMusicIndexFromPlaylist = i;
    // Played without looping: a looping track would not end, and CheckPlaylist would not get to
    // the next one.
    PlayMusic((*musicPlaylist)[size_t(i)], false);
    musicPlaylistCoroutine = Start(CheckPlaylist());
    musicPlaylistStarted = true;
}

// Watches one track and ends after starting the next, whose own watcher takes over. The first
// check comes a frame after the start.
tivra::Routine SoundManager::CheckPlaylist() {
    while (true) {
        co_await tivra::NextFrame();
        // Silence counts as the end of the track only while the engine has focus; otherwise the
        // watcher keeps polling each frame and does not skip ahead.
        if (!IsMusicPlaying() && tivra::Engine::Get().Focused()) {
            co_await tivra::WaitRealSeconds(timeToWaitBetweenTracksFromPlaylist);
            PlayRandomTrackFromPlaylist();
            co_return;
        }
    }
}

bool SoundManager::IsMusicPlaying() const {
    MusicPoolObject* object = musicPoolRef.poolObject();
    return object && object->audioSource && object->audioSource->IsPlaying();
}

// The watcher is stopped along with the music, since it would take the silence for the end of a
// track. The cleared playlist also makes PlayRandomTrackFromPlaylist return at once. The flag
// guards against stopping a coroutine that was not started.
void SoundManager::StopMusic() {
    musicPoolRef.Despawn();
    musicPlaylist.reset();
    lastMusicIndexFromPlaylist = -1;
    if (musicPlaylistStarted) {
        musicPlaylistCoroutine.Stop();
    }
}

// The object stays spawned, so UnPauseMusic can find the same source again. Without spawned music
// both calls do nothing.
void SoundManager::PauseMusic() {
    if (MusicPoolObject* object = musicPoolRef.poolObject()) {
        if (object->audioSource) {
            object->audioSource->Pause();
        }
    }
}

void SoundManager::UnPauseMusic() {
    if (MusicPoolObject* object = musicPoolRef.poolObject()) {
        if (object->audioSource) {
            object->audioSource->UnPause();
        }
    }
}

}  // namespace TivProto
