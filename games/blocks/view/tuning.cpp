#include "games/blocks/view/tuning.h"

namespace Tivra3PrimeTilepath::Tuning {

// The theme brings the game's own sounds and tunes; these few belong to the shared switches and the prize meter.
const std::vector<Tivra3PrimeLegacy::SoundClip>& EffectClips() {
    static const std::vector<Tivra3PrimeLegacy::SoundClip> kClips = {
        {"sfx_kz_ui_toggle_on", 0.15f}, {"sfx_kz_ui_toggle_off", 0.15f}, {"pn_payout_up", 0.4f},
        {"pn_payout_down", 0.4f},       {"pn_payout_max", 0.8f},
    };
    return kClips;
}

const std::vector<Tivra3PrimeLegacy::SoundClip>& MusicClips() {
    static const std::vector<Tivra3PrimeLegacy::SoundClip> kClips;
    return kClips;
}

}  // namespace Tivra3PrimeTilepath::Tuning
