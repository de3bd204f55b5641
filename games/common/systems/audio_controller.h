#pragma once
// One audio channel's switch and volume (music, or the effects): two observable values, kept in the game's own
// storage and applied to the mixer in decibels. Dragging the volume to 0 mutes; raising it from 0 unmutes;
// unmuting a channel whose volume is 0 brings it back at full volume. A volume set while muted is stored as it is
// and the channel stays muted.
//
//     AudioController music{"MusicEnabled", "MusicVolume"};
//     music.applyDecibels = [](float db) { Audio::GetMixer().SetGroupVolumeDb(mixer.Music(), db); };
//     music.Enable();                     // reads storage and applies it
//     music.volume.SetValue(0.4);         // a slider

#include <functional>
#include <string>

#include "games/common/systems/observable_value.h"

namespace Tivra3PrimeAPI {
class Tivra3PrimeLocalStorage;
}

namespace Tivra3PrimeCommon {

class AudioController {
public:
    ObservableValue<bool> isMuted;
    ObservableValue<double> volume{1};
    std::string enabledKey, volumeKey;
    // Where the level goes; unset, nothing is applied.
    std::function<void(float decibels)> applyDecibels;
    // The storage it keeps its settings in; unset, the SDK's local storage (none without an SDK).
    // The SDK instance that holds it is dropped only once the game's scene has unloaded.
    Tivra3PrimeAPI::Tivra3PrimeLocalStorage* storage = nullptr;

    AudioController(std::string enabledKey, std::string volumeKey);
    ~AudioController();
    AudioController(const AudioController&) = delete;
    AudioController& operator=(const AudioController&) = delete;

    // Reads the stored settings into the values (which applies them) and starts listening to them.
    void Enable();
    void Disable();
    void ReloadValues();
    bool IsMuted() const;
    double StoredVolume() const;
    // The level the mixer gets: silence for a muted channel.
    float Decibels() const;
    // 20 log10 of the volume held within 0.0001 and 1: -80 dB to 0 dB.
    static float ToDecibels(double volume);

private:
    void MuteStatusChanged(bool muted);
    void VolumeChanged(double newVolume);
    void Apply();
    Tivra3PrimeAPI::Tivra3PrimeLocalStorage* Storage() const;

    int muteToken = -1, volumeToken = -1;
};

}  // namespace Tivra3PrimeCommon
