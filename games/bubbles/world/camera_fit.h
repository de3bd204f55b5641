#pragma once
// The board's camera: the frame, the rack and the powerup slots fill the part of the screen the heads-up display
// leaves free, on any screen shape; a screen wider than the board shows the backdrop at the sides, which is scaled
// to cover the whole view.

#include <functional>

#include "engine/gfx/camera.h"
#include "engine/gfx/rect.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/component.h"

namespace Tivra3PrimeBubblePopper {

class CameraController : public tivra::Component {
public:
    // Where the board stands in the free band of a screen taller than it needs: in its middle, or at its top.
    enum class ScreenAnchor { Center = 0, Top = 1 };
    // A box of the world: its centre and half-extents.
    struct Box {
        glm::vec2 center{0};
        glm::vec2 extents{0};
        float Left() const { return center.x - extents.x; }
        float Right() const { return center.x + extents.x; }
        float Bottom() const { return center.y - extents.y; }
        float Top() const { return center.y + extents.y; }
        static Box FromEdges(float left, float right, float bottom, float top) {
            return {{(left + right) / 2, (top + bottom) / 2}, {(right - left) / 2, (top - bottom) / 2}};
        }
    };
    tivra::Ref<tivra::Camera> GameCamera;
    // The interface's camera, whose screen the free band is measured on (none: the screen itself).
    tivra::Ref<tivra::Camera> UiCamera;
    tivra::Ref<tivra::SpriteRenderer> backdrop;
    // The world box that must show: the frame with its walls, down to below the rack.
    Box gameArea = Box::FromEdges(-5.75f, 5.75f, -11.2f, 7.3f);
    // The band of the screen the board fills: pixels at the top the heads-up display takes, and at the foot kept
    // free.
    std::function<float()> topInset;
    float bottomInset = 8;
    ScreenAnchor tallScreenAnchor = ScreenAnchor::Center;
    // The least half height the camera shows, in world units.
    float minCameraSize = 5;

    // The band of the screen the board must fill, in pixels from the lower left: the whole width, between the foot's
    // margin and the heads-up display.
    tivra::RectF uiGameAreaRect() const;
    // Fits the camera to the screen now.
    void SetCameraSize();
    // The game camera's viewport x and y (0 to 1 from the lower left) of a world point.
    glm::vec2 WorldToViewportPoint(glm::vec3 position) const;
    // The world point under a screen point, on the board's plane.
    glm::vec3 ScreenToWorldPoint(glm::vec2 screenPoint) const;

protected:
    // The screen's shape and the heads-up display's height may change at any frame.
    void OnLateUpdate() override { SetCameraSize(); }
};

}  // namespace Tivra3PrimeBubblePopper
