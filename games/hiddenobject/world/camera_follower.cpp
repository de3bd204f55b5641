/*
 * Copies the world's camera model onto the engine's camera in each late update, doing nothing
 * while either is gone.
 */
#include "games/hiddenobject/world/camera_follower.h"

#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "games/hiddenobject/world/hidden_world.h"

namespace Tivra3PrimeHiddenObject {

void CameraFollower::OnLateUpdate() {
    HiddenWorld* w = world.TryGet();
    tivra::Camera* c = camera.TryGet();
    if (!w || !c) {
        return;
    }
    c->fieldOfView = w->camera.fieldOfView;
    c->sortAxis = w->camera.Forward();
    c->Owner().SetPosition(w->camera.position);
    // Pitch turns about x first, then yaw about the upright y, so the picture never rolls.
    c->Owner().SetRotation(tivra::AngleAxis(w->camera.yaw, {0, 1, 0}) * tivra::AngleAxis(w->camera.pitch, {1, 0, 0}));
}

}  // namespace Tivra3PrimeHiddenObject
