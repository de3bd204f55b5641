/*
 * Sizes and places an orthographic camera so that a world box fits the band of screen between a
 * top inset and a bottom margin, then scales the backdrop to cover the view. SetCameraSize runs at
 * each late update and takes its band from uiGameAreaRect; the two point conversions read the
 * camera as the last fit left it.
 */
#include "games/bubbles/world/camera_fit.h"

#include <algorithm>

#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeBubblePopper {

tivra::RectF CameraController::uiGameAreaRect() const {
    const float screenW = float(std::max(tivra::Display::Width(), 1));
    const float screenH = float(std::max(tivra::Display::Height(), 1));
    const float asked = topInset ? topInset() : -1;
    // With no callback or a negative answer the inset is 14% of the height, and it never passes
    // half. On 1000 pixels the fallback is 140, which with a margin of 8 leaves a band of 852.
    const float inset = std::clamp(asked >= 0 ? asked : screenH * 0.14f, 0.0f, screenH * 0.5f);
    const float room = std::max(screenH - inset - bottomInset, 1.0f);
    return {0, bottomInset, screenW, room};
}

void CameraController::SetCameraSize() {
    tivra::Camera* cam = GameCamera.TryGet();
    const float screenW = float(std::max(tivra::Display::Width(), 1));
    const float screenH = float(std::max(tivra::Display::Height(), 1));
    if (!cam) {
        return;
    }
    const tivra::RectF band = uiGameAreaRect();
    const float room = band.height;
    const float aspect = screenW / screenH;
    // Tall enough for the box in the free band, wide enough for the frame.
    const float byHeight = gameArea.extents.y * screenH / room;
    const float byWidth = gameArea.extents.x / aspect;
    // The largest need wins, so neither side of the box is cut off; the other axis shows more
    // world than asked.
    const float half = std::max({byHeight, byWidth, minCameraSize});
    cam->orthographicSize = half;
    const float unitsPerPixel = 2 * half / screenH;
    // The box's middle stands at the free band's middle; with the top anchor its top stands at the band's top.
    const float bandCentre = band.y + room / 2;
    // Pixels count from the foot, so a band centred below the screen's middle raises the camera,
    // which makes the box appear lower. A band centred at 434 of 1000 pixels lifts it by 66
    // pixels' worth of world units.
    float centreY = gameArea.center.y + (screenH / 2 - bandCentre) * unitsPerPixel;
    if (tallScreenAnchor == ScreenAnchor::Top) {
        const float bandTop = band.YMax();
        centreY = gameArea.Top() + (screenH / 2 - bandTop) * unitsPerPixel;
    }
    const tivra::Vec3 p = Owner().LocalPosition();
    Owner().SetLocalPosition({gameArea.center.x, centreY, p.z});
    if (tivra::SpriteRenderer* b = backdrop.TryGet(); b && b->sprite) {
        const tivra::Vec2 size = b->sprite->Size();
        // The larger ratio covers both axes, with 5% to spare.
        const float cover = std::max(2 * half * aspect / size.x, 2 * half / size.y) * 1.05f;
        b->Owner().SetLocalScale(cover);
        b->Owner().SetLocalPosition({gameArea.center.x, centreY, 5});
    }
}

glm::vec2 CameraController::WorldToViewportPoint(glm::vec3 position) const {
    const tivra::Camera* cam = GameCamera.TryGet();
    if (!cam) {
        return {0, 0};
    }
    const tivra::Vec2 screen = cam->WorldToScreen(position);
    return {screen.x / float(std::max(tivra::Display::Width(), 1)),
            screen.y / float(std::max(tivra::Display::Height(), 1))};
}

glm::vec3 CameraController::ScreenToWorldPoint(glm::vec2 screenPoint) const {
    const tivra::Camera* cam = GameCamera.TryGet();
    return cam ? cam->ScreenToWorld(screenPoint, 0) : glm::vec3(screenPoint, 0);
}

}  // namespace Tivra3PrimeBubblePopper
