#include "games/hiddenobject/world/camera_follower.h"

#include "engine/gfx/camera.h"
#include "engine/gfx/display.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "games/hiddenobject/world/hidden_world.h"
#include "games/hiddenobject/world/input_handler.h"

namespace Tivra3PrimeHiddenObject {

void CameraFollower::OnLateUpdate() {
    HiddenWorld* w = world.TryGet();
    tivra::Camera* c = camera.TryGet();
    if (!w || !c) {
        return;
    }
    const glm::vec2 screen{float(tivra::Display::Width()), float(tivra::Display::Height())};
    const glm::vec2 column = w->tuning->column;
    if (tivra::Canvas* cv = canvas.TryGet(); cv && screen.y > 0) {
        cv->matchWidthOrHeight = screen.x / screen.y < column.x / column.y ? 0.0f : 1.0f;
    }
    ColumnRect rect = ColumnRect::For(screen, column);
    // An upright window wider than the column sees the sea floor reach on past the column's sides, as a phone's
    // column shows it, under the canvas's shade there; the column's own picture is the same, as the camera keeps
    // its height and its middle. A wide window keeps the column alone, with the display beside it.
    if (screen.x <= screen.y && screen.x - rect.size.x >= w->tuning->sideShownFrom) {
        rect.origin.x = 0;
        rect.size.x = screen.x;
    }
    if (screen.x > 0 && screen.y > 0) {
        c->viewport = {rect.origin.x / screen.x, rect.origin.y / screen.y, rect.size.x / screen.x,
                       rect.size.y / screen.y};
    }
    c->fieldOfView = w->camera.fieldOfView;
    c->sortAxis = w->camera.Forward();
    c->Owner().SetPosition(w->camera.position);
    c->Owner().SetRotation(tivra::AngleAxis(w->camera.yaw, {0, 1, 0}) * tivra::AngleAxis(w->camera.pitch, {1, 0, 0}));
}

}  // namespace Tivra3PrimeHiddenObject
