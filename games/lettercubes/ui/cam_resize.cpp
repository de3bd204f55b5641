/*
 * Works in two steps: AdjustCam takes the distance factor and field of view from the screen's
 * shape, then SetSize places camera and stack with them, so AdjustCam has to run first.
 */
#include "games/lettercubes/ui/cam_resize.h"

#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "games/lettercubes/cards/stack_view.h"

namespace Tivra3PrimeLexitileCubes {

void CamResize::AdjustCam() {
    tivra::Camera* cam = GetComponent<tivra::Camera>();
    if (!cam) {
        return;
    }
    const float camAspect = cam->Aspect();
    // With `aspect` 0.56, a screen of 0.45 gives a factor of about 1.24; a zero aspect is not
    // divided by.
    mult = camAspect > 0 && aspect > camAspect ? aspect / camAspect : 1;
    cam->fieldOfView = camAspect > 1 ? LandscapeFOV : baseFOV;
}

void CamResize::SetSize(tivra::Vec2 screen) {
    tivra::Camera* cam = GetComponent<tivra::Camera>();
    if (!cam) {
        return;
    }
    // Framed again each frame, but moved only when the framing changed.
    PlaceAt(Owner(), gameCenter + startPos * mult);
    TurnTo(Owner(), glm::quatLookAtLH(glm::normalize(-startPos), tivra::Vec3(0, 1, 0)));
    // Comes after the camera's move, since the world point depends on where the camera stands.
    if (tivra::SceneObject* root = cubeRoot.TryGet()) {
        PlaceAt(*root, cam->ScreenToWorld(screen, gameCenter.z));
    }
}

}  // namespace Tivra3PrimeLexitileCubes
