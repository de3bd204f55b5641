#include "games/golf/ui/aim_touch.h"

#include "engine/render3d/picking.h"

namespace Tivra3PrimeGolf {

std::optional<Vec3> AimTouch::GroundHit(const Hole& hole, Vec3 origin, Vec3 direction) {
    const Vec3 dir = Normalized(direction);
    auto above = [&](float t) {
        const Vec3 p = origin + dir * t;
        return p.y - std::max(hole.Terrain().WorldHeight(p), GameTuning::kWaterHeight);
    };
    float previous = 0;
    for (float t = 1; t < 1500; t += 2) {
        if (above(t) <= 0) {
            float lo = previous, hi = t;
            for (int i = 0; i < 24; ++i) {
                const float mid = (lo + hi) * 0.5f;
                (above(mid) > 0 ? lo : hi) = mid;
            }
            return origin + dir * hi;
        }
        previous = t;
    }
    return std::nullopt;
}

void AimTouch::OnPointerClick(tivra::PointerEvent& event) {
    GWorld* w = world.TryGet();
    tivra::Camera* c = camera.TryGet();
    if (!w || !w->controller || !c || !w->controller->CurrentHole() || w->controller->State() != EState::PlanningIdle) {
        return;
    }
    const tivra::Ray ray = tivra::ScreenPointToRay(*c, event.position);
    if (const auto hit = GroundHit(*w->controller->CurrentHole(), ray.origin, ray.direction)) {
        w->controller->SetAimPoint(*hit);
    }
}

}  // namespace Tivra3PrimeGolf
