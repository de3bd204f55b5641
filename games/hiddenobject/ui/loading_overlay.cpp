/*
 * Fades the owner's image out along an eased curve and hides the view only when the tween
 * completes.
 */
#include "games/hiddenobject/ui/loading_overlay.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/tween.h"
#include "engine/ui/image.h"

namespace Tivra3PrimeHiddenObject {

void UILoadingFadeOut::Hide() {
    if (!IsVisible()) {
        return;
    }
    fading = true;
    auto* image = Owner().GetComponent<tivra::Image>();
    tivra::KillTweens(&Owner());
    tivra::TweenProgress(&Owner(), seconds, [image](float t) {
        if (image) {
            t = std::clamp(t, 0.0f, 1.0f);
            // Smoothstep eases both ends: at t = 0.25 the alpha is 1 - 0.0625 * 2.5, about 0.84.
            image->color.a = 1 - t * t * (3 - 2 * t);
        }
    }).OnComplete([this] { Anim_Hidden(); });
}

void UILoadingFadeOut::Anim_Hidden() {
    fading = false;
    UIView::Hide();
}

}  // namespace Tivra3PrimeHiddenObject
