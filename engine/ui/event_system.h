#pragma once
// Turns touches into pointer events. For each finger it finds what lies under it: interface graphics front-most
// first (a modal panel's backdrop stops the search), then 2D colliders through the cameras from the top camera
// down. The hit object's nearest handlers receive pointer down, up and click, and begin-drag, drag and end-drag
// once the finger has moved past the drag threshold. Pointer up comes before the end of a drag; a drag cancels the
// click. Pointer enter and exit follow the mouse (pressed or not) and every finger while it is down.

#include <functional>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/input.h"
#include "engine/ui/pointer_events.h"

namespace tivra {

class EventSystem {
public:
    // Movement in screen pixels after which a press becomes a drag.
    static float dragThreshold;
    // Two presses on one object within this many seconds count as a double tap.
    static float multiTapTime;

    // Handles one frame's touches (the input stage calls it with Input::BeginFrame()).
    static void Process(const std::vector<TouchRecord>& touches);
    // What a touch at a screen point (pixels from the lower left) would hit, or null.
    static SceneObject* Raycast(Vec2 screen, Camera** camera = nullptr, Vec3* worldPoint = nullptr);
    // Lets go of every finger (focus loss): pressed objects get pointer up and end drag, no click.
    static void CancelAll();
    static void Reset();

    // Asked for every finger that lands, with what lies under it (null: nothing); a press it refuses reaches no
    // handler of that object (no down, click or drag). Empty: every press is taken.
    static std::function<bool(int finger, SceneObject* target)> pressFilter;
    // Told of every finger that lets go: lifted, lost (pressed again without a release) or cancelled.
    static std::function<void(int finger)> releaseListener;
};

}  // namespace tivra
