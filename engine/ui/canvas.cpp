/*
 * Works out how many screen pixels one canvas unit spans, and adds or removes canvases from the
 * interface system as they are enabled and disabled.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/gfx/display.h"
#include "engine/ui/interface_system.h"
#include "engine/ui/modal.h"

namespace tivra {

float Canvas::ScaleFactor() const {
    float w = float(Display::Width()), h = float(Display::Height());
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0)
        return 1;
    // Blend the two ratios in log space, so that halfway between them is their geometric mean.
    float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // On a 1080 by 1170 screen with the reference 540 by 1170, lw is 1 and lh is 0; a match of 0.5
    // gives 2^0.5, about 1.41.
    return std::exp2(lw + (lh - lw) * m);
}

Vec2 Canvas::Size() const {
    float s = ScaleFactor();
    return {float(Display::Width()) / s, float(Display::Height()) / s};
}

void Canvas::OnEnable() {
    InterfaceSystem::Register(this);
}
void Modal::OnDisable() {
    InterfaceSystem::Invalidate();
}

void Canvas::OnDisable() {
    InterfaceSystem::Unregister(this);
}

}  // namespace tivra
