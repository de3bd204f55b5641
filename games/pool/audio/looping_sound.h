#pragma once
// One sound of the effects on a source of its own, so that the one-shots never take its place: the hall's
// ambience, the neon's hum, a ball's roll down the return tray. It plays in the mixer's effects group, so the
// player's sound switch and volume reach it.

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class AudioSource;
}

namespace Tivra3PrimePool {

class LoopingSound : public tivra::Component {
public:
    std::string bundle;
    float volume = 1;

    // Starts `key` from its beginning, replacing what played; a missing bundle or name plays nothing.
    void Play(const std::string& key, bool loop, double fadeIn = 0);
    void Stop(double fadeOut = 0);
    bool IsPlaying() const;
    // The sound playing now, empty for none.
    const std::string& Playing() const { return playing; }

private:
    tivra::AudioSource* Source();

    tivra::Ref<tivra::AudioSource> source;
    std::string playing;
};

}  // namespace Tivra3PrimePool
