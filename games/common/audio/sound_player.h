#pragma once
// One-shot sounds and one music track for a card game: a few sources on child objects, used in turn, and a
// music source that cross-fades. Sounds are found by name in a bundle; a missing bundle or name plays nothing.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"

namespace Tivra3PrimeCommon {

class SoundPlayer : public tivra::Component {
public:
    std::string bundle;
    int voices = 8;
    // The player's settings, 0 to 1; a switch that is off reads as 0.
    static inline float SoundVolume = 1;
    static inline float MusicVolume = 1;

    // The stored audio settings of the framework's sound service (switch and volume of each), read into the two
    // volumes above; with no SDK instance the volumes stay as they are.
    static void LoadSettings();
    static void StoreSound(bool on, float volume);
    static void StoreMusic(bool on, float volume);
    // The slider's volume, kept while the switch is off; 1 without storage.
    static float StoredSoundVolume();
    static float StoredMusicVolume();

    // Returns the source it plays on, for a sound that may be stopped early; null when nothing plays.
    tivra::AudioSource* Play(std::string_view sound, float delay = 0, float volume = 1, float pitch = 1);
    // A sound played over and over on a source of its own (an ambience), at the sound volume of the moment and
    // following it in ApplyVolumes; a loop of that sound already playing is returned as it is, not started twice.
    // Stop it through the returned handle; empty when the sound is missing.
    tivra::Ref<tivra::AudioSource> PlayLoop(std::string_view sound, float volume = 1);
    void PlayMusic(std::string_view music, bool loop = true);
    void StopMusic(double fadeOut = 0.5);
    // The name of the music playing now; empty when none plays.
    std::string_view PlayingMusic() const;
    void ApplyVolumes();
    // Reads these sounds and tunes of the player's bundle now (in a load), so that the frame that first plays one
    // reads and inflates none; the bundle keeps what it reads and hands the same clip to whatever plays it. An empty
    // name or one the bundle lacks is passed over; one that can't be read is logged and left for its first play.
    void ReadAhead(std::span<const std::string_view> sounds, std::span<const std::string_view> tunes = {}) const;

protected:
    void OnCreate() override;

private:
    std::vector<tivra::Ref<tivra::AudioSource>> sources;
    tivra::Ref<tivra::AudioSource> music;
    struct LoopVoice {
        tivra::Ref<tivra::AudioSource> source;
        std::string sound;
        float volume = 1;
    };
    std::vector<LoopVoice> loops;
    std::string musicName;
    size_t next = 0;
};

}  // namespace Tivra3PrimeCommon
