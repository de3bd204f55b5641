#pragma once
// The board's camera: the frame, the rack and the powerup slots fill the part of the screen the heads-up display
// leaves free, on any screen shape; a screen wider than the board shows the backdrop at the sides, which is scaled
// to cover the whole view.

#include <functional>

#include "engine/gfx/camera.h"
#include "engine/gfx/sprite_renderer.h"
#include "engine/scene/component.h"

namespace Tivra3PrimeBubblePopper {

class BoardCameraFit : public tivra::Component {
public:
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<tivra::SpriteRenderer> backdrop;
    // The world box that must show: the frame with its walls, down to below the rack.
    float left = -5.75f, right = 5.75f, bottom = -11.2f, top = 7.3f;
    // Pixels at the top of the screen the heads-up display takes, and at the foot kept free.
    std::function<float()> topInset;
    float bottomInset = 8;
    float minHalfHeight = 5;

    // Fits the camera now; the half height and centre it chose.
    void Fit();

protected:
    void OnLateUpdate() override { Fit(); }
};

}  // namespace Tivra3PrimeBubblePopper
