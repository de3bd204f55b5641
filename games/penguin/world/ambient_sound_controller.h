#pragma once
// The rows' looping sounds, counted by key: every live row that has one adds its key when it comes and removes it
// when it is retired, and one loop plays for each key while at least one live row carries it (the traffic of the
// roads, the lapping of the water).

#include <map>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/scene/component.h"
#include "games/common/audio/sound_player.h"

namespace Tivra3PrimeGlaciby {

class AmbientSoundController : public tivra::Component {
public:
    // The loops' level under the player's sound volume.
    static constexpr float kLevel = 0.6f;

    tivra::Ref<Tivra3PrimeCommon::SoundPlayer> sound;

    // An empty key does nothing.
    void AddAmbientSound(const std::string& key);
    // A key that was never added does nothing.
    void RemoveAmbientSound(const std::string& key);
    // Stops every loop (a new run lays its rows out afresh).
    void Clear();
    int Count(const std::string& key) const;
    // The source of a key's loop while it plays, or null.
    const tivra::AudioSource* Source(const std::string& key) const;

protected:
    void OnLateUpdate() override;

private:
    struct SoundRef {
        int Count = 0;
        // The loop playing for the key.
        tivra::Ref<tivra::AudioSource> PoolObjectRef;
    };
    std::map<std::string, SoundRef> _currentAmbientSounds;
};

}  // namespace Tivra3PrimeGlaciby
