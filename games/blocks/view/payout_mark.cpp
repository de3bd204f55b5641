/*
 * Turns a payout mark's key into one animator trigger and its matching sound effect; a null
 * animator or key gives neither.
 */
#include "games/blocks/view/payout_mark.h"

#include <string_view>

#include "engine/anim/animator.h"
#include "games/blocks/view/sounds.h"

namespace Tivra3PrimeTilepath {

void PlayPayoutMark(tivra::Animator* animator, const char* key) {
    if (!animator || !key) {
        return;
    }
    const std::string_view mark(key);
    if (mark == "SoundPayoutMax") {
        animator->SetTrigger("Max");
        PlayEffect("pn_payout_max");
    } else if (mark == "SoundPayoutUp") {
        animator->SetTrigger("BumpUp");
        PlayEffect("pn_payout_up");
    } else {
        // Any key other than the two above lands here, an empty one included.
        animator->SetTrigger("BumpDown");
        PlayEffect("pn_payout_down");
    }
}

}  // namespace Tivra3PrimeTilepath
