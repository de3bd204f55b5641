#pragma once
// Aiming by touch: while the player plans, a tap on the course puts the aim point where the ray through the touch
// meets the ground. The ray is worked out from the camera's pose by hand, in a fixed order of IEEE operations and
// the engine's exact tangent, so that a recorded tap aims at the same bits on every processor.

#include "engine/core/object.h"
#include "engine/gfx/camera.h"
#include "engine/render3d/bounds.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

class OverpullRing;

class AimTouch : public tivra::Component, public tivra::PointerClickHandler {
public:
    tivra::Ref<GWorld> world;
    tivra::Ref<tivra::Camera> camera;
    // Lit when the aim is put past the club's reach.
    tivra::Ref<OverpullRing> overpull;

    void OnPointerClick(tivra::PointerEvent& event) override;
    // The ray from the camera's eye through a screen point (pixels from the lower left), of unit direction.
    static tivra::Ray TouchRay(const tivra::Camera& camera, tivra::Vec2 screen);
    // The other way: a world point's screen pixels (from the lower left) and its depth along the camera's view, in
    // the same fixed order; a point behind the camera has a negative depth.
    static tivra::Vec3 ToScreen(const tivra::Camera& camera, tivra::Vec3 world);
    // Where the ray from `origin` along `direction` first meets the hole's ground, within 1500 m.
    static std::optional<Vec3> GroundHit(const Hole& hole, Vec3 origin, Vec3 direction);
};

}  // namespace Tivra3PrimeGolf
