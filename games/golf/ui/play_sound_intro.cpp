#include "games/golf/ui/play_sound_intro.h"

#include "games/common/audio/sound_player.h"

namespace Tivra3PrimeGolf {

void PlaySoundAnimationEventIntro::PlaySoundLogo() {
    if (Tivra3PrimeCommon::SoundPlayer* p = sounds.TryGet(); p && !soundLogo.empty()) {
        p->Play(soundLogo);
        ++played;
    }
}

}  // namespace Tivra3PrimeGolf
