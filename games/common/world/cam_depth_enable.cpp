/*
 * Turns on the camera's depth texture when enabled, then disables itself, camera or not.
 */
#include "games/common/world/cam_depth_enable.h"

namespace Tivra3PrimeCommon {

void CamDepthEnable::OnEnable() {
    if (tivra::Camera* c = cam.TryGet()) {
        c->depthTextureMode = tivra::Camera::DepthTextureMode::Depth;
    }
    SetEnabled(false);
}

}  // namespace Tivra3PrimeCommon
