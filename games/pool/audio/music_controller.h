#pragma once
// Which music plays: the menu's loop, the table's layered music while a game runs, the results' loop on the
// summary. Everything plays in the mixer's music group, so the player's music switch and volume reach it.

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/pool/audio/adaptive_music.h"

namespace tivra {
class AudioSource;
}

namespace Tivra3PrimePool {

class MusicController : public tivra::Component {
public:
    std::string bundle;
    std::string menuMusic = "menu";
    std::string resultsMusic = "results";
    float musicVolume = 0.7f;
    float crossFadeSeconds = 0.4f;
    tivra::Ref<AdaptiveMusic> adaptiveMusic;

    void PlayMenuMusic() { PlayLoop(menuMusic); }
    void PlayGameplayMusic();
    void StopGameplayMusic();
    void PlayResultMusic() { PlayLoop(resultsMusic); }
    // Stops the menu's or the results' loop.
    void StopPlaying();
    // The loop playing now ("menu", "results"), empty for none.
    const std::string& PlayingLoop() const { return playing; }

private:
    void PlayLoop(const std::string& name);

    tivra::Ref<tivra::AudioSource> source;
    std::string playing;
};

}  // namespace Tivra3PrimePool
