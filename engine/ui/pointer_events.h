#pragma once
// Pointer events and the interfaces of their handlers. A component handles an event by deriving from its
// interface; the event system sends each event to the nearest handler at or above the object that was hit.

#include "engine/core/math.h"

namespace tivra {

class Camera;
class SceneObject;

struct PointerEvent {
    int finger = 0;
    Vec2 position{0};       // screen pixels from the lower left
    Vec2 pressPosition{0};  // where the finger went down
    Vec2 delta{0};          // movement since the last event of this finger
    int clickCount = 0;     // 2 for a double tap
    bool dragging = false;
    SceneObject* target = nullptr;  // the object that was hit when the finger went down
    Camera* camera = nullptr;       // the camera through which a world object was hit; null for the interface
    Vec3 worldPosition{0};          // `position` in that camera's world, on the hit object's plane

    // `position` in a camera's world on the plane z = worldZ.
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& event) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& event) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& event) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEvent& event) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEvent& event) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEvent& event) = 0;
};

// A pointer came over or left the object: the mouse, pressed or not, or a finger while it is down. The event system
// looks under pointers only while some enter or exit handler exists, so the handlers count themselves.
class HoverHandlerCount {
public:
    static int Live();

protected:
    HoverHandlerCount();
    HoverHandlerCount(const HoverHandlerCount&);
    ~HoverHandlerCount();
};
class PointerEnterHandler : private HoverHandlerCount {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEvent& event) = 0;
};
class PointerExitHandler : private HoverHandlerCount {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEvent& event) = 0;
};

}  // namespace tivra
