/*
 * Turns presses, drags, two-finger gestures and the mouse into moves of the aim point and the
 * overhead camera while planning, and pitches the putting camera while putting. A press picks the
 * drag from the controller's state and from what lies under the finger, and the drag and release
 * handlers then act for that finger alone. One-finger pans run from the drag events, two-finger
 * and mouse gestures from the per-frame update, which compares the touch count with the last
 * frame's. Both pans share the last grabbed screen point, where the zero vector means there is
 * none yet and the next step just records one.
 */
#include "games/golf/scene/planning_input.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/exact_math.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/input.h"
#include "games/golf/course/hole.h"
#include "games/golf/presentation/golf_camera.h"
#include "games/golf/ui/aim_point_indicator.h"
#include "games/golf/ui/aim_touch.h"

namespace Tivra3PrimeGolf {

// Null until the world, its controller and a current hole all exist, so callers may use
// CurrentHole() without testing it again.
GameController* PlanningInput::Controller() const {
    GWorld* w = world.TryGet();
    return w && w->controller && w->controller->CurrentHole() ? w->controller.get() : nullptr;
}

// Empty without a hole or a camera, and also when the ray misses the course; callers then leave
// the aim or camera as it was.
std::optional<Vec3> PlanningInput::GroundUnder(tivra::Vec2 screen) const {
    const GameController* c = Controller();
    const tivra::Camera* cam = camera.TryGet();
    if (!c || !cam) {
        return std::nullopt;
    }
    // Over the course, never below the water.
    Vec3 world(0);
    if (!GolfCamera::TerrainRaycast(*c->CurrentHole(), AimTouch::TouchRay(*cam, screen), world,
                                    GameTuning::kWaterHeight)) {
        return std::nullopt;
    }
    return world;
}

bool PlanningInput::OnAimRing(tivra::Vec2 screen) const {
    const tivra::Camera* cam = camera.TryGet();
    if (!Controller() || !cam) {
        return false;
    }
    // The aim marks' grab sphere, cast for along the touch's ray on its own layer alone.
    const tivra::Ray ray = AimTouch::TouchRay(*cam, screen);
    tivra::QueryFilter filter;
    filter.layerMask = AimPointIndicator::InteractionLayerMask;
    return !tivra::PhysicsWorld::Get().RaycastAll(ray.origin, ray.direction, kInteractionCastLength, filter).empty();
}

// A press in other states is ignored, so a second finger landing during a drag leaves
// pointerFinger with the finger that began it.
void PlanningInput::OnPointerDown(tivra::PointerEvent& event) {
    GameController* c = Controller();
    if (c && c->State() == EState::PuttingIdle) {
        // Off the putting handle the course pitches the putting camera.
        pointerFinger = event.finger;
        grabPosLast = event.position;
        c->BeginPuttingCameraDrag();
        return;
    }
    if (!c || c->State() != EState::PlanningIdle) {
        return;
    }
    const std::optional<Vec3> ground = GroundUnder(event.position);
    if (!ground) {
        return;
    }
    // The height of this point sets the level plane on which UpdatePlanningCameraDragSub measures
    // the pan.
    terrainGrabWorld = *ground;
    pointerDownScreen = event.position;
    pointerFinger = event.finger;
    // No previous point yet: the first pan step records where the finger is and moves nothing.
    grabPosLast = tivra::Vec2(0);
    if (OnAimRing(event.position)) {
        // The gap from the finger to the aim's own screen point, added back in OnDrag so the aim
        // does not jump under the finger. With the aim at (300, 400) and the press at (310, 390)
        // the offset is (-10, 10), and a finger at (350, 390) then aims through (340, 400).
        const Vec3 at = AimTouch::ToScreen(*camera.TryGet(), c->CurrentShotParams().aimPoint);
        planningAimPointDragOffset = tivra::Vec2(at.x, at.y) - event.position;
        c->BeginPlanningAimPointDrag();
    } else {
        c->BeginPlanningCameraDrag();
    }
}

// The event that begins a drag is handled as a step of it, so its movement counts.
void PlanningInput::OnBeginDrag(tivra::PointerEvent& event) {
    OnDrag(event);
}

void PlanningInput::OnDrag(tivra::PointerEvent& event) {
    GameController* c = Controller();
    if (!c || event.finger != pointerFinger) {
        return;
    }
    if (c->State() == EState::PlanningAimPointDrag) {
        // A second finger down turns the aim drag into a camera drag.
        if (c->Touches().Count() >= 2) {
            // The aim drag left grabPosLast at zero, so the pan that follows starts without a
            // jump.
            c->BeginPlanningCameraDrag();
            return;
        }
        if (const std::optional<Vec3> hit = GroundUnder(event.position + planningAimPointDragOffset)) {
            c->DragAimPointSub(*hit);
        }
    } else if (c->State() == EState::PlanningCameraDrag && c->Touches().Count() < 2) {
        // With two fingers held this branch is skipped, because UpdateTwoFingers pans by their
        // middle and the camera would otherwise move twice.
        UpdatePlanningCameraDragSub(event.position, tivra::Time::DeltaTime());
    } else if (c->State() == EState::PuttingCameraDrag) {
        const tivra::Camera* cam = camera.TryGet();
        // This drag needs no zero check, as the press stored its own position in grabPosLast.
        c->PuttingCameraDragStep(event.position.y - grabPosLast.y, kScreenDpi, cam ? cam->PixelRect().height : 0.0f);
        grabPosLast = event.position;
    }
}

// Nothing to do here: OnPointerUp closes whichever drag is open.
void PlanningInput::OnEndDrag(tivra::PointerEvent& event) {
    (void)event;
}

void PlanningInput::OnPointerUp(tivra::PointerEvent& event) {
    GameController* c = Controller();
    if (!c || event.finger != pointerFinger) {
        return;
    }
    if (c->State() == EState::PlanningAimPointDrag) {
        c->EndPlanningAimPointDrag();
    } else if (c->State() == EState::PlanningCameraDrag) {
        c->EndPlanningCameraDrag();
    } else if (c->State() == EState::PuttingCameraDrag) {
        c->EndPuttingCameraDrag();
    }
    // No finger owns a drag now; OnUpdate reads a negative value as that.
    pointerFinger = -1;
    grabPosLast = tivra::Vec2(0);
}

void PlanningInput::UpdatePlanningCameraDragSub(tivra::Vec2 grabPosScreen, float dt) {
    GolfCamera* g = golfCamera.TryGet();
    const tivra::Camera* cam = camera.TryGet();
    // After a frame longer than 0.3 s the point is recorded without panning, so a stall does not
    // become a leap of the camera.
    if (!g || !cam || grabPosLast == tivra::Vec2(0) || dt > kLongFrameSeconds) {
        grabPosLast = grabPosScreen;
        return;
    }
    // Both rays meet the level plane through the grabbed ground; the camera moves so the ground follows the finger.
    const tivra::Ray was = AimTouch::TouchRay(*cam, grabPosLast);
    const tivra::Ray now = AimTouch::TouchRay(*cam, grabPosScreen);
    const float planeY = terrainGrabWorld.y;
    // Where a ray meets the plane, or empty when it runs nearly level, which would divide by
    // almost zero, or when the plane lies behind it.
    auto meet = [planeY](const tivra::Ray& ray) -> std::optional<Vec3> {
        if (std::fabs(ray.direction.y) < 1e-6f) {
            return std::nullopt;
        }
        const float t = (planeY - ray.origin.y) / ray.direction.y;
        return t > 0 ? std::optional<Vec3>(ray.origin + ray.direction * t) : std::nullopt;
    };
    const std::optional<Vec3> p0 = meet(was), p1 = meet(now);
    if (p0 && p1) {
        // The camera goes against the finger: if the point under it moved 2 m east on the plane,
        // the step is 2 m west.
        Vec3 displacement = -(*p1 - *p0);
        // Near the horizon a pixel covers much ground: the pan is held to what it would be at the camera's pitch.
        const Vec3 toP1 = *p1 - g->Overhead().position;
        // s1 is the level share of the distance from the camera to the point, s2 the sine of the
        // pitch in degrees. With s1 = 0.8 and a pitch of 30, s2 = 0.5 and an 8 m step shrinks to 5
        // m.
        const float s1 = LengthXZ(toP1) / std::max(Length(toP1), 1e-6f);
        const float s2 = tivra::exact::Sin(g->Overhead().pitch * 0.017453292f);
        if (s1 > s2 && s1 > 0) {
            displacement = displacement * (s2 / s1);
        }
        g->PushOverheadCamVelocity(displacement);
        if (GameController* c = Controller()) {
            c->PlanningDragMoved();
        }
    }
    // Recorded even when a ray missed the plane, so the next step is measured from here.
    grabPosLast = grabPosScreen;
}

void PlanningInput::UpdateTwoFingers(float dt) {
    GolfCamera* g = golfCamera.TryGet();
    const GameController* c = Controller();
    if (!g || !c || c->Touches().Count() < 2) {
        return;
    }
    // The first two fingers held, kept matched to the last frame's: swapped when each lies nearer the other's
    // last place than its own.
    auto it = c->Touches().Touches().begin();
    tivra::Vec2 p1 = (it++)->second, p2 = it->second;
    // If the last places were x = 100 and x = 300 and the touches now read 290 and 110, the
    // crossed distances sum to 20 against 380, so they are swapped. Without this the angle would
    // jump by half a turn.
    if (touchCountLast >= 2 && glm::length(p1 - touch2PosLast) + glm::length(p2 - touch1PosLast) <
                                   glm::length(p1 - touch1PosLast) + glm::length(p2 - touch2PosLast)) {
        std::swap(p1, p2);
    }
    touch1PosLast = p1;
    touch2PosLast = p2;
    // Degrees from the screen's upward axis: a second finger straight to the right of the first
    // gives 90. The separation is in units of kScreenDpi, so 320 pixels make 2.
    const float angle = tivra::exact::Atan2(p2.x - p1.x, p2.y - p1.y) / 0.017453292f;
    const float separation = std::hypot(p2.x - p1.x, p2.y - p1.y) / kScreenDpi;
    const tivra::Vec2 middle = (p1 + p2) * 0.5f;
    if (touchCountLast < 2 || dt > kLongFrameSeconds) {
        // A new gesture, or a long frame: only take its measure.
        doubleDragThetaLast = angle;
        doubleDragSeperationLast = separation;
        if (const std::optional<Vec3> hit = GroundUnder(middle)) {
            terrainGrabWorld = *hit;
        }
        grabPosLast = tivra::Vec2(0);
        return;
    }
    UpdatePlanningCameraDragSub(middle, dt);
    const std::optional<Vec3> h1 = GroundUnder(p1), h2 = GroundUnder(p2);
    // When either finger misses the course the last angle and separation stay, and the change made
    // meanwhile is applied once both meet it again.
    if (h1 && h2) {
        const Vec3 fulcrum = (*h1 + *h2) * 0.5f;
        g->OverheadCameraTurn(fulcrum, -(angle - doubleDragThetaLast));
        const float speed = c->Tunings().flow.touchZoomSpeed;
        // Fingers spreading bring the ground closer.
        g->OverheadCameraZoom(fulcrum, -(separation - doubleDragSeperationLast) * speed);
        doubleDragThetaLast = angle;
        doubleDragSeperationLast = separation;
    }
}

void PlanningInput::UpdateMouse() {
    GolfCamera* g = golfCamera.TryGet();
    GameController* c = Controller();
    // The mouse turns and zooms the planning camera until a touch has been seen.
    if (!g || !c || !tivra::Input::MousePresent() || c->HasSeenTouch()) {
        return;
    }
    const tivra::Vec2 mouse = tivra::Input::MousePosition();
    if (tivra::Input::MouseButtonHeld(tivra::MouseButton::Right)) {
        // Empty on the first frame of a hold, so the turn starts from where the button went down.
        if (rightMousePosLast) {
            if (const std::optional<Vec3> hit = GroundUnder(mouse)) {
                g->OverheadCameraTurn(*hit, (mouse.x - rightMousePosLast->x) * c->Tunings().flow.mouseYawSpeed);
            }
        }
        rightMousePosLast = mouse;
    } else {
        rightMousePosLast.reset();
    }
    const float scroll = tivra::Input::MouseWheelDelta().y;
    if (scroll != 0) {
        if (const std::optional<Vec3> hit = GroundUnder(mouse)) {
            // Rolling the wheel forward zooms in.
            g->OverheadCameraZoom(*hit, -scroll * c->Tunings().flow.mouseZoomSpeed);
            grabPosLast = tivra::Vec2(0);
        }
    }
}

void PlanningInput::OnUpdate() {
    GameController* c = Controller();
    if (!c) {
        return;
    }
    const float dt = tivra::Time::DeltaTime();
    const int fingers = c->Touches().Count();
    if (c->State() == EState::PlanningCameraDrag) {
        if (fingers >= 2) {
            UpdateTwoFingers(dt);
        } else if (touchCountLast >= 2 && fingers == 1) {
            // Back to one finger: the pan starts afresh under it.
            grabPosLast = tivra::Vec2(0);
        } else if (fingers == 0 && pointerFinger < 0) {
            // Closes a drag left open with no finger held and no pointer owning it.
            c->EndPlanningCameraDrag();
        }
    } else if (c->State() == EState::PuttingCameraDrag && fingers == 0 && pointerFinger < 0) {
        c->EndPuttingCameraDrag();
    } else if (c->State() == EState::PlanningIdle) {
        UpdateMouse();
    }
    // Stored after the branches above, which need the previous frame's count to notice a finger
    // added or lifted.
    touchCountLast = fingers;
    if (const tivra::Camera* cam = camera.TryGet()) {
        c->UpdateAimPointSize(cam->Owner().Position());
    }
}

}  // namespace Tivra3PrimeGolf
