#include "games/golf/ui/play_sound_intro.h"

#include <memory>

#include "engine/assets/bundle.h"
#include "engine/assets/bundles.h"
#include "games/common/audio/sound_player.h"

namespace Tivra3PrimeGolf {

void PlaySoundAnimationEventIntro::ReadAhead() const {
    const Tivra3PrimeCommon::SoundPlayer* p = sounds.TryGet();
    std::shared_ptr<tivra::Bundle> found = p ? tivra::Bundles::Find(p->bundle) : nullptr;
    // The bundle keeps what it has read; the chime's play takes it from there.
    if (found && found->HasSound(soundLogo)) {
        found->LoadSound(soundLogo);
    }
}

void PlaySoundAnimationEventIntro::PlaySoundLogo() {
    if (Tivra3PrimeCommon::SoundPlayer* p = sounds.TryGet(); p && !soundLogo.empty()) {
        p->Play(soundLogo);
        ++played;
    }
}

}  // namespace Tivra3PrimeGolf
