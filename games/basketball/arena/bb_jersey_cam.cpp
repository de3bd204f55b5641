/*
 * Runs an inset camera that shows the view from the shooter's chest to the rim in a corner of the
 * screen. Build makes it switched off, Show turns the lens and its frame on or off together, and
 * while the lens is enabled every late update places and aims it afresh. No separate flag says it
 * is on air: the lens's own enabled state is the record.
 */
#include "games/basketball/arena/bb_jersey_cam.h"

#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "games/basketball/play/bb_court.h"

namespace Tivra3PrimeBasketball {

using tivra::Vec3;

BBJerseyCam* BBJerseyCam::Build(tivra::SceneObject& parent, const tivra::Camera& main) {
    tivra::SceneObject* eye = parent.CreateChild("JerseyCam");
    auto* cam = eye->AddComponent<BBJerseyCam>();
    auto* lens = eye->AddComponent<tivra::Camera>();
    lens->projection = tivra::Camera::Projection::Perspective;
    lens->fieldOfView = 38;
    lens->nearPlane = 0.1f;
    lens->farPlane = 40;
    lens->background = main.background;
    lens->depth = main.depth + 1;
    lens->inset = true;
    cam->lens = tivra::Ref(lens);

    // No frame is attached yet, so these two calls affect the lens alone.
    cam->Place(false);
    cam->Show(false);
    return cam;
}

void BBJerseyCam::Show(bool on) {
    if (tivra::Camera* c = lens.TryGet()) {
        c->SetEnabled(on);
    }
    if (tivra::SceneObject* f = frame.TryGet()) {
        f->SetActive(on);
    }
    // Aiming here as well as in the late update spares the first picture a stale pose.
    if (on) {
        Aim();
    }
}

tivra::RectF BBJerseyCam::Viewport(bool left) {
    // The right-hand picture starts at 1 - 0.04 - 0.34 = 0.62, which leaves the same margin as on
    // the left.
    return {left ? kMargin : 1 - kMargin - kWidth, kBottom, kWidth, kHeight};
}

void BBJerseyCam::Place(bool left) {
    const tivra::RectF at = Viewport(left);
    if (tivra::Camera* c = lens.TryGet()) {
        c->viewport = at;
    }
    if (tivra::SceneObject* f = frame.TryGet()) {
        if (auto* rt = f->GetComponent<tivra::RectTransform>()) {
            rt->anchorMin = at.Min();
            rt->anchorMax = at.Max();
        }
    }
}

bool BBJerseyCam::Shown() const {
    const tivra::Camera* c = lens.TryGet();
    return c && c->Enabled();
}

void BBJerseyCam::Aim() {
    Place(rackOnLeft && rackOnLeft());
    if (!chest) {
        return;
    }
    // From the chest, a little above it, onto the rim.
    const Vec3 from = chest() + Vec3(0, 0.12f, 0);
    const Vec3 look = BBHoopGeometry::RimCentre() - from;
    // With the chest at the rim there is no direction to normalize, so the last pose stays.
    if (glm::length(look) < 1e-3f) {
        return;
    }
    Owner().SetPosition(from);
    Owner().SetRotation(glm::quatLookAtLH(glm::normalize(look), Vec3(0, 1, 0)));
}

void BBJerseyCam::OnLateUpdate() {
    if (Shown()) {
        Aim();
    }
}

}  // namespace Tivra3PrimeBasketball
