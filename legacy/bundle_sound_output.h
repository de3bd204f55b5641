#pragma once
// Plays the runtime's channel sounds through the engine's mixer from a bundle: effects on the effects group, music
// on the music group, each with its volume, mute, pitch, looping and scheduled start. Games on the legacy runtime
// install one with `Sound::SetOutput`.

#include <map>
#include <string>

#include "engine/audio/mixer.h"
#include "legacy/sound_manager.h"

namespace Tivra3PrimeLegacy {

class BundleSoundOutput : public SoundOutput {
public:
    struct Options {
        // The bundle a sound's clip comes from when the clip names none.
        std::string bundle;
        // Every clip from `bundle`, whatever bundle the clip names.
        bool bundleOnly = false;
        // The clip's own name before the sound's, in lower case, as a bundle whose names are all lower case
        // keeps it.
        bool clipNameLowerCase = false;
    };
    struct Lookup {
        std::string bundle;
        std::string name;
    };

    explicit BundleSoundOutput(Options options) : options(std::move(options)) {}
    void Play(const Sound& sound) override;
    void Stop(const Sound& sound) override;
    void Changed(const Sound& sound) override;

    // Where the sound's clip is looked for: its bundle and its name there.
    Lookup Find(const Sound& sound) const;

private:
    Options options;
    // By the sound's object id, packed; only looked up, never walked.
    std::map<uint64_t, tivra::Voice> voices;
    static uint64_t Key(const Sound& sound);
};

}  // namespace Tivra3PrimeLegacy
