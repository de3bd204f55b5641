#pragma once
// The letter grid's own sounds: effects one at a time, effects that may overlap, spoken lines, timer warnings and
// music, by the keys the screens play, on the scene's sound player. Two volumes, sound and music, are stored in the
// game's storage as "soundVolume" and "musicVolume".

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_id.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "games/common/audio/sound_player.h"
#include "games/lettergrid/world/shared_sounds.h"
#include "sdk/api/services.h"

namespace Tivra3PrimeLexitileJumblex {

// One entry of the sound library: the key the screens play and the bundle's sound it names.
struct SoundDto {
    std::string_view Id;
    std::string_view Audio;
};

// The sound library: every key the game plays, to its sound.
class SoundData {
public:
    SoundData() = default;
    explicit SoundData(std::vector<SoundDto> pack) : _pack(std::move(pack)) {}
    // The game's own library.
    static const SoundData& Game();
    // The sound of the first entry for `id`; empty, with a warning, for a key the library lacks.
    std::string_view GetById(std::string_view id) const;
    const std::vector<SoundDto>& Pack() const { return _pack; }

private:
    std::vector<SoundDto> _pack;
};

class SoundManager : public tivra::Component, public Tivra3PrimeAPI::ITivra3GameLifecycle {
public:
    static constexpr const char* soundPref = "soundVolume";
    static constexpr const char* musicPref = "musicVolume";

    tivra::Ref<Tivra3PrimeCommon::SoundPlayer> player;
    // The family's shared sounds, which follow the effects volume.
    tivra::Ref<SharedSounds> shared;

    // Effects that may overlap play on this many sources at once; one more is dropped.
    static constexpr int kOverlaySources = 4;

    // The bundle's music for a key; empty for a key without one.
    static std::string_view MusicOf(std::string_view id);

    // On the effects source, in place of the effect playing; `callback` runs once it has stopped and the
    // application is back. By the library's key, or a clip of the bundle given directly.
    void PlaySound(std::string_view id, std::function<void()> callback = nullptr);
    void PlaySound(tivra::SoundId clip, std::function<void()> callback = nullptr);
    void PlayWithOverlay(std::string_view id);
    void PlayReplic(std::string_view id);
    void PlayTimerWarining(std::string_view id);
    void PlayMusic(std::string_view id);
    void PlayMusic();
    void PauseMusic();
    bool IsMusicPlaying() const { return musicPlaying; }
    void StopSound();
    void StopTimerSound();

    void SetVolumeSound(float v);
    static float GetVolumeSound();
    void SetVolumeMusic(float v);
    static float GetVolumeMusic();
    // The stored volumes on every source, the family's shared sounds too. The family's settings screen reads the
    // family's own volumes into the sound player as it opens, so the dialog puts this game's back.
    void ApplyVolumes();
    float VolumeSound() const { return GetVolumeSound(); }
    float VolumeMusic() const { return GetVolumeMusic(); }
    // The effects source: the one-shot effect playing now, if any.
    tivra::AudioSource* SoundAudioSource() const { return _soundSource.TryGet(); }

    // What was played last on each source, for the tests and the log.
    const std::string& LastSound() const { return lastSound; }
    const std::string& LastReplic() const { return lastReplic; }
    const std::string& LastTimer() const { return lastTimer; }
    const std::string& Music() const { return music; }

    // How many overlapping effects are playing now.
    int OverlaysPlaying() const;

    void OnAssetsReady() override;
    void OnLoadScreenHide() override;
    // While the application is away (paused, or without the focus) an end-of-sound callback waits for its return.
    void OnApplicationPause(bool paused) override { isApplicationPaused = paused; }
    void OnApplicationFocus(bool focused) override { isApplicationPaused = !focused; }
    bool IsApplicationPaused() const { return isApplicationPaused; }

protected:
    // While enabled, every scene load drops the end-of-sound callbacks still waiting.
    void OnEnable() override;
    void OnDisable() override;

private:
    tivra::Routine CallWhenDone(tivra::Ref<tivra::AudioSource> source, std::function<void()> callback);
    tivra::AudioSource* Play(std::string_view id, float volume);
    void PlayEffect(std::string_view sound, std::function<void()> callback);

    const SoundData& _data = SoundData::Game();
    tivra::Ref<tivra::AudioSource> _soundSource, _replicsSource, _timerSource;
    std::vector<tivra::Ref<tivra::AudioSource>> _overlaySource =
        std::vector<tivra::Ref<tivra::AudioSource>>(kOverlaySources);
    std::string lastSound, lastReplic, lastTimer, music;
    bool musicPlaying = false;
    bool isApplicationPaused = false;
};

}  // namespace Tivra3PrimeLexitileJumblex
