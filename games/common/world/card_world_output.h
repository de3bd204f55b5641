#pragma once
// What a card game's world does alike for its rules and screens: sounds and music by the keys they name, played on
// the scene's sound player; vibration behind the player's own setting; and the input log. The world holds one and
// answers its rules' calls through it.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "games/common/audio/card_game_sounds.h"
#include "games/common/services/input_telemetry.h"

namespace tivra {
class AudioSource;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeCommon {

class CardWorldOutput {
public:
    // The game's own sound keys (a static table), searched before the shared ones.
    explicit CardWorldOutput(std::span<const SoundKey> ownSounds) : sounds(ownSounds) {}

    // The input log of the entry: every touch the rules act on and every change of the running score.
    InputTelemetry inputTelemetry;

    // Plays a key's sound on the sound player under `root`, at the key's own pitch times `pitch`; none for a key
    // without a sound, or without a player.
    tivra::AudioSource* PlaySound(tivra::SceneObject& root, std::string_view key, float delay = 0,
                                  float pitch = 1) const;
    void PlayMusic(tivra::SceneObject& root, std::string_view key);
    // Reads the sounds of these keys and the tunes of these music keys from the bundle of the sound player under
    // `root` now (in a load), so that the frame that first plays one reads and inflates none; the bundle keeps them.
    void ReadAhead(tivra::SceneObject& root, std::initializer_list<std::string_view> soundKeys,
                   std::initializer_list<std::string_view> musicKeys) const;
    void StopMusic(tivra::SceneObject& root);
    // The music key last played; empty once stopped.
    const std::string& MusicPlaying() const { return musicPlaying; }
    const CardGameSounds& Sounds() const { return sounds; }

    // A vibration of the SDK's kinds, when the device, the game and the player's setting allow it.
    static void Vibrate(int kind);

    // The rules' reports of a touch (a game's optional pointer with `x` and `y`).
    template <class Pointer>
    void ReportInput(std::string_view action, const Pointer& pointer, std::string_view key, std::string_view value) {
        inputTelemetry.ReportInput(action, TouchOf(pointer), key, value);
    }
    template <class Pointer>
    void ReportDragStart(const Pointer& pointer) {
        inputTelemetry.OnDragStart(TouchOf(pointer));
    }
    template <class Pointer>
    void ReportDrag(const Pointer& pointer) {
        inputTelemetry.OnDrag(TouchOf(pointer));
    }
    void ReportScore(int score) { inputTelemetry.ReportScoreChange(score); }

private:
    CardGameSounds sounds;
    std::string musicPlaying;
};

}  // namespace Tivra3PrimeCommon
