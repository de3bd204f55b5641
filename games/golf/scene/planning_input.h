#pragma once
// The course behind the interface while the player plans: a press on the aim ring drags the aim point, a press
// elsewhere drags the camera (one finger pans, two turn and zoom); the mouse's right button turns it and the wheel
// zooms. A tap still aims (the course's click handler beside this one).

#include <optional>

#include "engine/core/object.h"
#include "engine/gfx/camera.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "games/golf/presentation/golf_camera.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

class PlanningInput : public tivra::Component,
                      public tivra::PointerDownHandler,
                      public tivra::PointerUpHandler,
                      public tivra::BeginDragHandler,
                      public tivra::DragHandler,
                      public tivra::EndDragHandler {
public:
    static constexpr float kLongFrameSeconds = 0.3f;
    static constexpr float kScreenDpi = 160;
    // How far along the touch's ray the aim's grab sphere is looked for.
    static constexpr float kInteractionCastLength = 1000;

    tivra::Ref<GWorld> world;
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<GolfCamera> golfCamera;

    void OnPointerDown(tivra::PointerEvent& event) override;
    void OnPointerUp(tivra::PointerEvent& event) override;
    void OnBeginDrag(tivra::PointerEvent& event) override;
    void OnDrag(tivra::PointerEvent& event) override;
    void OnEndDrag(tivra::PointerEvent& event) override;

    // A camera drag's step to the screen point (pixels from the lower left).
    void UpdatePlanningCameraDragSub(tivra::Vec2 grabPosScreen, float dt);
    // Whether a press at the screen point lands on the aim ring.
    bool OnAimRing(tivra::Vec2 screen) const;

protected:
    void OnUpdate() override;

private:
    GameController* Controller() const;
    std::optional<Vec3> GroundUnder(tivra::Vec2 screen) const;
    void UpdateTwoFingers(float dt);
    void UpdateMouse();

    Vec3 terrainGrabWorld{0};
    tivra::Vec2 pointerDownScreen{0};
    int pointerFinger = -1;
    tivra::Vec2 planningAimPointDragOffset{0};
    tivra::Vec2 grabPosLast{0};
    int touchCountLast = 0;
    float doubleDragThetaLast = 0;
    float doubleDragSeperationLast = 0;
    tivra::Vec2 touch1PosLast{0}, touch2PosLast{0};
    std::optional<tivra::Vec2> rightMousePosLast;
};

}  // namespace Tivra3PrimeGolf
