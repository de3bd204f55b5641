/*
 * Each frame turns a flake's stored fractions into a position inside the object's rectangle, so a
 * resized area needs no reset.
 */
#include "games/penguin/ui/snowfall.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"

namespace Tivra3PrimeGlaciby {

void Snowfall::OnUpdate() {
    const float dt = tivra::Time::UnscaledDeltaTime();
    time += dt;
    const auto* area = Owner().GetComponent<tivra::RectTransform>();
    if (!area) {
        return;
    }
    const tivra::Vec2 size = area->Size();
    for (Flake& f : flakes) {
        f.y -= f.speed * dt;
        // Adding 1.04 instead of setting y keeps the overshoot: -0.03 becomes 1.01.
        if (f.y < -0.02f) {
            f.y += 1.04f;
        }
        if (tivra::RectTransform* r = f.rect.TryGet()) {
            r->anchorMin = r->anchorMax = {0, 0};
            r->anchoredPosition = {f.x * size.x + f.sway * std::sin(time * 0.9f + f.phase), f.y * size.y};
        }
    }
}

}  // namespace Tivra3PrimeGlaciby
