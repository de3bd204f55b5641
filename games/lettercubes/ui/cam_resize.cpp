#include "games/lettercubes/ui/cam_resize.h"

#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeLexitileCubes {

void CamResize::AdjustCam() {
    tivra::Camera* cam = GetComponent<tivra::Camera>();
    if (!cam) {
        return;
    }
    const float camAspect = cam->Aspect();
    mult = camAspect > 0 && aspect > camAspect ? aspect / camAspect : 1;
    cam->fieldOfView = camAspect > 1 ? LandscapeFOV : baseFOV;
}

void CamResize::SetSize(tivra::Vec2 screen) {
    tivra::Camera* cam = GetComponent<tivra::Camera>();
    if (!cam) {
        return;
    }
    Owner().SetPosition(gameCenter + startPos * mult);
    Owner().SetRotation(glm::quatLookAtLH(glm::normalize(-startPos), tivra::Vec3(0, 1, 0)));
    if (tivra::SceneObject* root = cubeRoot.TryGet()) {
        root->SetPosition(cam->ScreenToWorld(screen, gameCenter.z));
    }
}

}  // namespace Tivra3PrimeLexitileCubes
