#pragma once
// The game's sound: the music controller plays the start screen's, the game's and the results' tracks; the effects
// controller plays every sound the audio group is asked for (one-shot with its delay, cooled, or looping with its
// handle handed back). Each is also its channel's switch and volume, kept in the game's storage. Small components
// give a button, a slider or a trigger its sound through the same group.

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/common/systems/audio_controller.h"
#include "games/hiddenobject/world/groups.h"

namespace tivra {
class Button;
class Slider;
}  // namespace tivra

namespace Tivra3PrimeHiddenObject {

class MusicController : public Tivra3PrimeCommon::AudioController {
public:
    MusicController();
    const GlobalAudioConfig* audioConfig = nullptr;
    // The sound service's music: a looping track by key, and silence.
    std::function<void(const std::string& key)> playMusic;
    std::function<void()> stopMusic;

    void PlayMenuMusic();
    void PlayGameplayMusic();
    void PlayResultMusic();
    void StopPlaying();

private:
    void Play(const std::string& key);
};

class SFXController : public Tivra3PrimeCommon::AudioController {
public:
    SFXController();
    ~SFXController();
    // The sound service: a sound by key after a delay, and a loop on a voice of its own (empty when none plays).
    std::function<void(const std::string& key, float delay)> playSound;
    std::function<LoopingSound(const std::string& key)> playLoop;

    // Hears the group's three sound channels until `OnDisable`.
    void OnEnable(AudioSO& audio);
    void OnDisable();
    void Play2dSound(const std::string& key, float delay);
    // The loop's handle goes to the callback, when a loop started and a callback is given; its caller stops it.
    void Play2dLoopingSound(const std::string& key, const std::function<void(LoopingSound)>& callback);

private:
    AudioSO* audioSO = nullptr;
    int soundToken = -1, cooledToken = -1, loopToken = -1;
};

// Raises its sound on the audio group when asked.
class AudioTrigger : public tivra::Component {
public:
    std::string sound;
    AudioSO* audioSO = nullptr;
    float delay = 0;
    void EmitAudioEvent();
};

// Its button's every click raises its sound; it listens while enabled.
class AudibleButton : public AudioTrigger {
public:
    tivra::Ref<tivra::Button> button;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

// Its slider's changes raise its sound at most once every `emitCooldown` seconds of game time; it listens while
// enabled.
class AudibleSlider : public AudioTrigger {
public:
    tivra::Ref<tivra::Slider> slider;
    float emitCooldown = 0.5f;
    double lastEmitTime = -1;
    // A change of the slider's value.
    void ValueChanged();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Tivra3PrimeHiddenObject
