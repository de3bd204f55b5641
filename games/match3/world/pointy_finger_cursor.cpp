/*
 * Moves the finger's picture to the held pointer each frame, and hides it when there is no game,
 * camera or press, or when the switches forbid it.
 */
#include "games/match3/world/pointy_finger_cursor.h"

#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/input.h"
#include "games/match3/world/game_proto_world.h"

namespace Tivra3PrimeMatch3 {

// Touch goes before the mouse, and only the first finger counts. `at` holds a position only when
// this returns true.
bool PointyFingerCursor::HeldPointer(tivra::Vec2& at) {
    if (tivra::Input::FingerCount() > 0) {
        return tivra::Input::FingerPosition(0, at);
    }
    if (tivra::Input::MouseButtonHeld(tivra::MouseButton::Left)) {
        at = tivra::Input::MousePosition();
        return true;
    }
    return false;
}

void PointyFingerCursor::OnUpdate() {
    tivra::SceneObject* cursor = cursorObject.TryGet();
    if (!cursor) {
        return;
    }
    GameProtoWorld* world = GameProtoWorld::Find();
    tivra::Camera* camera = world ? world->camera.TryGet() : nullptr;
    // RunsInEditor returns false, so the finger can show only with editorOnly turned off.
    const bool allowed = world && world->currentGame && camera && showCursorEffect && (!editorOnly || RunsInEditor());
    tivra::Vec2 at{0, 0};
    if (!allowed || !HeldPointer(at)) {
        cursor->SetActive(false);
        return;
    }
    if (at.x == 0 && at.y == 0) {
        return;  // no position this frame: the finger stays as it was
    }
    // Placed before it is shown, so it does not appear at its last spot first.
    cursor->SetPosition(camera->ScreenToWorld(at, 0));
    cursor->SetActive(true);
}

}  // namespace Tivra3PrimeMatch3
