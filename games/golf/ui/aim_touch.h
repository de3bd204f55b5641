#pragma once
// Aiming by touch: while the player plans, a tap on the course puts the aim point where the ray through the touch
// meets the ground.

#include "engine/core/object.h"
#include "engine/gfx/camera.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

class AimTouch : public tivra::Component, public tivra::PointerClickHandler {
public:
    tivra::Ref<GWorld> world;
    tivra::Ref<tivra::Camera> camera;

    void OnPointerClick(tivra::PointerEvent& event) override;
    // Where the ray from `origin` along `direction` first meets the hole's ground, within 1500 m.
    static std::optional<Vec3> GroundHit(const Hole& hole, Vec3 origin, Vec3 direction);
};

}  // namespace Tivra3PrimeGolf
