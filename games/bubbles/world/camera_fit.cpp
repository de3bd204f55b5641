#include "games/bubbles/world/camera_fit.h"

#include <algorithm>

#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeBubblePopper {

void BoardCameraFit::Fit() {
    tivra::Camera* cam = camera.TryGet();
    const float screenW = float(std::max(tivra::Display::Width(), 1));
    const float screenH = float(std::max(tivra::Display::Height(), 1));
    if (!cam) {
        return;
    }
    const float asked = topInset ? topInset() : -1;
    const float inset = std::clamp(asked >= 0 ? asked : screenH * 0.14f, 0.0f, screenH * 0.5f);
    const float room = std::max(screenH - inset - bottomInset, 1.0f);
    const float aspect = screenW / screenH;
    // Tall enough for the box in the free band, wide enough for the frame.
    const float byHeight = (top - bottom) / 2 * screenH / room;
    const float byWidth = (right - left) / 2 / aspect;
    const float half = std::max({byHeight, byWidth, minHalfHeight});
    cam->orthographicSize = half;
    // The box's middle stands at the free band's middle.
    const float unitsPerPixel = 2 * half / screenH;
    const float bandCentre = bottomInset + room / 2;
    const float centreY = (top + bottom) / 2 + (screenH / 2 - bandCentre) * unitsPerPixel;
    const tivra::Vec3 p = Owner().LocalPosition();
    Owner().SetLocalPosition({(left + right) / 2, centreY, p.z});
    if (tivra::SpriteRenderer* b = backdrop.TryGet(); b && b->sprite) {
        const tivra::Vec2 size = b->sprite->Size();
        const float cover = std::max(2 * half * aspect / size.x, 2 * half / size.y) * 1.05f;
        b->Owner().SetLocalScale(cover);
        b->Owner().SetLocalPosition({(left + right) / 2, centreY, 5});
    }
}

}  // namespace Tivra3PrimeBubblePopper
