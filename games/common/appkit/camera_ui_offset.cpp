/*
 * Turns the camera in ten damped steps at start, measuring again where the target lands on the
 * screen after each one, so the field of view never enters the sum.
 */
#include "games/common/appkit/camera_ui_offset.h"

#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeAppKit {

void CameraUIOffset::OnStart() {
    Frame();
}

void CameraUIOffset::Frame() {
    if (!m_camera) {
        m_camera = tivra::Ref(Owner().GetComponent<tivra::Camera>());
    }
    tivra::Camera* camera = m_camera.TryGet();
    tivra::SceneObject* aimAt = target.TryGet();
    const float h = float(tivra::Display::Height());
    if (!camera || !aimAt || h <= 0) {
        return;
    }
    m_heightBelowScreenHeight = m_screenHeightOffsetScale * h;
    const float aim = h - m_heightBelowScreenHeight;
    for (int i = 0; i < 10; ++i) {
        const float y = camera->WorldToScreen(aimAt->Position()).y;
        // With h 1000 and the wanted row at 725, a target at 825 gives 100 * -0.5 / 1000 * 30, a
        // turn of -1.5 degrees.
        const float degrees = (y - aim) * -0.5f / h * 30.0f;
        Owner().SetLocalRotation(tivra::AngleAxis(degrees, tivra::Vec3(1, 0, 0)) * Owner().LocalRotation());
    }
}

}  // namespace Tivra3PrimeAppKit
