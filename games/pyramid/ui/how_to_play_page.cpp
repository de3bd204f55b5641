/*
 * Lets a clip drive a canvas group's alpha, held to 0..1; "alpha" is accepted even when the group
 * is gone.
 */
#include "games/pyramid/ui/how_to_play_page.h"

#include <algorithm>

#include "engine/ui/canvas.h"

namespace Tivra3PrimeStonerise {

bool FadeGroup::SetAnimatedValue(std::string_view property, float value) {
    if (property != "alpha") {
        return false;
    }
    if (tivra::CanvasGroup* g = group.TryGet()) {
        g->alpha = std::clamp(value, 0.0f, 1.0f);
    }
    return true;
}

}  // namespace Tivra3PrimeStonerise
