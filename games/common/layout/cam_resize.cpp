/*
 * Records the camera's starting size and position once, then derives each fit from those values
 * and the current aspect, so repeated fits never compound.
 */
#include "games/common/layout/cam_resize.h"

#include "engine/core/exact_math.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeCommon {

void CamResize::OnStart() {
    if (!cam) {
        cam = tivra::Ref<tivra::Camera>(Owner().GetComponent<tivra::Camera>());
    }
    if (const tivra::Camera* c = cam.TryGet()) {
        size = c->orthographicSize;
        startPos = c->Owner().LocalPosition();
    }
    AdjustCam();
}

void CamResize::OnUpdate() {
    if (const tivra::Camera* c = cam.TryGet(); c && c->Aspect() != prevAspect) {
        AdjustCam();
    }
}

void CamResize::AdjustCam() {
    tivra::Camera* c = cam.TryGet();
    if (!c) {
        return;
    }
    const float screen = c->Aspect();
    // Returns before `prevAspect` is stored, which avoids a division by zero and lets a later
    // frame try again.
    if (screen <= 0) {
        return;
    }
    prevAspect = screen;
    // With `aspect` 0.62 and a screen of 0.5 the factor is 1.24, which takes a size of 4 to 4.96.
    mult = screen < aspect ? aspect / screen : 1.0f;
    if (widenLens) {
        return;
    }
    if (c->projection == tivra::Camera::Projection::Orthographic) {
        c->orthographicSize = size * mult;
    } else {
        c->Owner().SetLocalPosition(startPos * mult);
    }
}

// Scales the tangent of the half angle, since the visible width grows with that and not with the
// angle.
float CamResize::Widened(float verticalDegrees) const {
    if (mult == 1) {
        return verticalDegrees;
    }
    // On the exact functions: a lens that moves a score's screen points must give the same on every machine.
    const float half = tivra::exact::Tan(verticalDegrees * 0.5f * tivra::kDegToRad) * mult;
    return 2 * tivra::exact::Atan(half) / tivra::kDegToRad;
}

}  // namespace Tivra3PrimeCommon
