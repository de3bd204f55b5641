#pragma once
// On the title's logo: its sting as the logo comes up.

#include "engine/core/object.h"
#include "framework/core/proto_comp.h"
#include "games/cornhole/world/ch_comp.h"

namespace Tivra3PrimeCornhole {

class CHWorld;

class PlaySoundAnimationEventIntro : public CHComp {
public:
    tivra::Ref<CHWorld> world;
    // Plays the configuration's `LogoSound` when the world's sounds exist.
    void PlaySoundLogo();
};

}  // namespace Tivra3PrimeCornhole
