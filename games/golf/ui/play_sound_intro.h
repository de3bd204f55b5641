#pragma once
// The opening logo's sound: the chime as the game's name comes up, played through the interface's sounds.

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace Tivra3PrimeCommon {
class SoundPlayer;
}  // namespace Tivra3PrimeCommon

namespace Tivra3PrimeGolf {

class PlaySoundAnimationEventIntro : public tivra::Component {
public:
    static constexpr const char* kLogoSound = "logo_chime";

    std::string soundLogo = kLogoSound;
    tivra::Ref<Tivra3PrimeCommon::SoundPlayer> sounds;

    // The logo has come up: its sound plays when there are sounds to play it on.
    void PlaySoundLogo();
    // Reads the chime from the sounds' bundle now (the load), so that the frame the logo comes up in doesn't stop to
    // read and decode it.
    void ReadAhead() const;
    int Played() const { return played; }

private:
    int played = 0;
};

}  // namespace Tivra3PrimeGolf
