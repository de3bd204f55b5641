/*
 * Plays the logo's sound on call, or nothing while the world or its sounds are absent.
 */
#include "games/cornhole/ui/logo_sound.h"

#include "games/cornhole/world/ch_world.h"

namespace Tivra3PrimeCornhole {

void PlaySoundAnimationEventIntro::PlaySoundLogo() {
    if (CHWorld* w = world.TryGet(); w && w->sound) {
        w->PlaySound("LogoSound");
    }
}

}  // namespace Tivra3PrimeCornhole
