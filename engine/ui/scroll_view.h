#pragma once
// Scrolls its content inside its own rectangle (give it a Mask to clip): a drag moves the content, a flick keeps it
// gliding and slowing, and it stops at the content's ends. The content hangs from the view's top left.

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"

namespace tivra {

class RectTransform;

class ScrollView : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    Ref<RectTransform> content;
    bool vertical = true;
    bool horizontal = false;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after a second
    // A drag of the list begins and ends: what tells a scroll from a short touch on it.
    Event<> onBeginDrag;
    Event<> onEndDrag;

    // 0 at the start (top, left) to 1 at the end.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    Vec2 Velocity() const { return velocity; }

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

protected:
    void OnUpdate() override;

private:
    // How far the content can move: the content's size beyond the view's.
    Vec2 Range() const;
    void Clamp();

    Vec2 velocity{0};
    bool dragging = false;
    // How long the finger has held still during the drag: a list let go after a pause does not fly on.
    float heldStill = 0;
};

}  // namespace tivra
