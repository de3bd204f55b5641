#pragma once
// Plays the runtime's channel sounds through the engine's mixer, from the game's bundle: effects on the
// effects group, music on the music group, with each sound's volume, mute and looping.

#include <map>
#include <string>

#include "engine/audio/mixer.h"
#include "legacy/sound_manager.h"

namespace Tivra3PrimeTilepath {

class BundleSoundOutput : public Tivra3PrimeLegacy::SoundOutput {
public:
    explicit BundleSoundOutput(std::string bundle) : bundle(std::move(bundle)) {}
    void Play(const Tivra3PrimeLegacy::Sound& sound) override;
    void Stop(const Tivra3PrimeLegacy::Sound& sound) override;
    void Changed(const Tivra3PrimeLegacy::Sound& sound) override;

private:
    std::string bundle;
    // By the sound's object id, packed; only looked up, never walked.
    std::map<uint64_t, tivra::Voice> voices;
    static uint64_t Key(const Tivra3PrimeLegacy::Sound& sound);
};

}  // namespace Tivra3PrimeTilepath
