#pragma once
// The sound of play and of the game's own controls. Every sound effect is raised on the audio channel with its key;
// one scene component, the SFX controller, plays what is raised through the screens' sound player. Small
// components make a control audible by raising the channel's one-shot when a button is clicked, an object is shown or
// an animation calls for it.

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/bubbles/world/audio_so.h"

namespace Tivra3PrimeCommon {
class SoundPlayer;
}
namespace tivra {
class Button;
}  // namespace tivra

namespace Tivra3PrimeBubblePopper {

// A controller that plays through the sound player directly; the game's sound keys name the bundle's sounds.
class AudioController : public tivra::Component {
public:
    tivra::Ref<Tivra3PrimeCommon::SoundPlayer> soundManager;

protected:
    // The sound player on this object when none was given.
    void OnCreate() override;
};

// Plays what the audio channel raises, while it is enabled; a disabled controller leaves the channel silent.
class SFXController : public AudioController {
public:
    AudioSO* audioSO = nullptr;

    // A one-shot after its delay, with the sound's own volume and pitch.
    void Play2dSound(std::string sound, float delay);
    // A loop; the callback, when given, receives the source to stop it (empty when the sound cannot play).
    void Play2dLoopingSound(std::string sound, AudioSO::LoopCallback callback);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The common fields of the audible controls: the sound's key, the channel it is raised on and its delay.
struct AudibleSound {
    std::string sound;
    AudioSO* audioSO = nullptr;
    float delay = 0;

    void Raise() const;
};

// A button on the same object that sounds when clicked.
class AudibleButton : public tivra::Component, public AudibleSound {
public:
    tivra::Ref<tivra::Button> button;

    void PlaySound();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

// A sound that animations and other components call for.
class AudioTrigger : public tivra::Component, public AudibleSound {
public:
    void EmitAudioEvent() { Raise(); }
};

// Sounds its trigger each time its object is shown.
class AudioOnEnable : public tivra::Component {
public:
    tivra::Ref<AudioTrigger> trigger;

protected:
    // The trigger on the same object when none was given.
    void OnCreate() override;
    void OnEnable() override;
};

}  // namespace Tivra3PrimeBubblePopper
