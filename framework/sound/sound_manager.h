#pragma once
// The scene's sound and music service: one-shot and looping sounds, flat or positional, and music, played on
// pooled objects; variations by weight or from a shuffled bag; re-triggers that come too soon dropped; delayed
// plays; cross-faded music and playlists. It also keeps the player's audio settings in the game's settings
// storage and applies them to the mixer groups as attenuations around their authored levels.
//
// Variation, volume, pitch and playlist choices use the engine's unseeded generator, never the game's seeded
// one, so sound never disturbs a replay.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/math.h"
#include "engine/scene/routine.h"
#include "framework/core/proto_comp.h"
#include "framework/pools/pools_manager.h"
#include "framework/sound/sound_data.h"
#include "framework/sound/sound_pool_objects.h"
#include "sdk/api/services.h"

namespace TivProto {

class SoundManager : public ProtoComp, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    static constexpr const char* kSoundEnabled = "SoundEnabled";
    static constexpr const char* kMusicEnabled = "MusicEnabled";
    static constexpr const char* kSoundVolume = "SoundVolume";
    static constexpr const char* kMusicVolume = "MusicVolume";
    static constexpr const char* kCustomSoundEnabled = "{0}SoundEnabled";
    static constexpr const char* kCustomSoundVolume = "{0}SoundVolume";
    static constexpr Tivra3PrimeAPI::StorageScope kAudioScope = Tivra3PrimeAPI::StorageScope::Mobile;

    // Made with the framework's own templates when none is set before the manager is created.
    std::shared_ptr<GlobalSoundConfig> globalSoundConfig;
    bool DebugSoundDisabled = false;

    // ---- Player settings, in the current SDK instance's settings storage. Throw without an instance. ----
    static Tivra3PrimeAPI::Tivra3PrimeLocalStorage& LocalStorage();
    static bool SoundEnabled();
    static void SetSoundEnabledSetting(bool value);
    static bool MusicEnabled();
    static void SetMusicEnabledSetting(bool value);
    // 0 while disabled, else the stored volume.
    static float SoundVolume();
    static void SetSoundVolumeSetting(float value);
    static float MusicVolume();
    static void SetMusicVolumeSetting(float value);
    static bool GetGroupSoundEnabled(const std::string& groupName);
    static void SetGroupSoundEnabled(const std::string& groupName, bool value);
    static float GetGroupSoundVolume(const std::string& groupName);
    static void SetGroupSoundVolume(const std::string& groupName, float value);

    // ---- Settings applied to the mixer ----
    void SetSoundVolume(float soundVolume);
    void SetMusicVolume(float musicVolume);
    void SetSoundEnabled(bool soundEnabled);
    void SetMusicEnabled(bool musicEnabled);
    void SetSoundMixerVolume(float volume);
    void SetMusicMixerVolume(float volume);
    float GetSoundMixerVolume() const;
    float GetMusicMixerVolume() const;
    void SetCustomSoundMixerVolume(const CustomSoundGroup& soundGroup, float soundVolume, bool savePlayerPrefs);
    void SetCustomSoundMixerVolume(const std::string& groupName, float soundVolume, bool savePlayerPrefs);
    void SetCustomSoundMixerEnabled(const std::string& groupName, bool soundEnabled);
    float GetCustomSoundMixerVolume(const std::string& groupName) const;
    // dB = offset + (offset + 80) * log10(v) / 4, with v clamped to [0.0001, 1].
    static float ConvertToAttentuationScale(float value, float defaultOffset);
    bool IsInitialized() const { return isInitialized; }

    // ---- Playback. Delayed plays return an empty reference. ----
    PoolRef<Sound2dOneShot> PlaySound2d(const Sound2dKey& sound2dKey, float delay = 0,
                                        std::optional<float> volumeOverride = std::nullopt,
                                        std::optional<float> pitchOverride = std::nullopt);
    // Nothing (and no message) for a key without an id.
    std::optional<PoolRef<Sound2dOneShot>> PlaySound2dSafe(const Sound2dKey& sound2dKey, float delay = 0,
                                                           std::optional<float> volumeOverride = std::nullopt,
                                                           std::optional<float> pitchOverride = std::nullopt);
    // The caller despawns a looping emitter.
    PoolRef<SoundPoolObject> PlaySound2dLooping(const Sound2dLoopingKey& key);
    PoolRef<Sound3dOneShot> PlaySound3d(const Sound3dKey& key, tivra::Vec3 position, float delay = 0);
    PoolRef<SoundPoolObject> PlaySound3dLooping(const Sound3dLoopingKey& key, tivra::Vec3 position);
    void PlayMusic(const MusicKey& musicKey, bool loop);
    void PlayMusicAsPlaylist(std::vector<MusicKey> playlist, float timeToWaitBetweenTracks);
    bool IsMusicPlaying() const;
    void StopMusic();
    void PauseMusic();
    void UnPauseMusic();

    // Called after every 2D sound is started or queued; a game may vibrate with the sound's haptics here.
    virtual void Handle2DSoundPlay(const Sound2d& sound2d) {}

    using ITivra3GameLifecycle::OnAssetsReady;
    // Reads the mixer's levels and applies the stored settings.
    void OnAssetsReady(Tivra3PrimeAPI::Tivra3PrimeLocalStorage& settings) override;

    // Picks the variation to play; empty (no clip) when the play is dropped.
    SoundVariation InitializeSoundInternal(const Sound2d& sound2d);

    // State, readable by tests and the settings screens.
    std::map<std::string, double> SoundTriggerTimes;
    float defaultSoundMixerOffset = 0;
    float defaultMusicMixerOffset = 0;
    std::map<std::string, float> defaultCustomMixerOffset;
    MusicKey preInitializedMusic;
    std::vector<PoolRef<SoundPoolObject>> preInitializedSFX;
    int lastMusicIndexFromPlaylist = -1;
    std::optional<std::vector<MusicKey>> musicPlaylist;
    float timeToWaitBetweenTracksFromPlaylist = 0;
    PoolRef<MusicPoolObject> musicPoolRef;
    std::map<std::string, std::vector<int>> shuffleValues;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    template <typename T>
    std::shared_ptr<T> Resolve(const std::string& id);
    PoolsManager* Pools();
    template <typename T>
    PoolRef<T> PlaySound2dInternal(const Sound2d& sound2d, const PrefabPtr& prefab, float fadeInTime, float fadeOutTime,
                                   std::optional<float> volumeOverride, std::optional<float> pitchOverride);
    template <typename T>
    PoolRef<T> PlaySound3dInternal(const Sound3d& sound3d, tivra::Vec3 position, const PrefabPtr& prefab);
    void PlayRandomTrackFromPlaylist();
    const CustomSoundGroup* FindGroup(const std::string& name, bool last) const;

    tivra::Routine FirstFrame();
    tivra::Routine Delayed2d(std::shared_ptr<Sound2d> sound, float seconds, std::optional<float> volumeOverride,
                             std::optional<float> pitchOverride);
    tivra::Routine Delayed3d(std::shared_ptr<Sound3d> sound, tivra::Vec3 position, float seconds);
    tivra::Routine CheckPlaylist();

    bool isInitialized = false;
    tivra::RoutineHandle musicPlaylistCoroutine;
    bool musicPlaylistStarted = false;
    bool offsetsRead = false;
};

}  // namespace TivProto
