/*
 * Turns the drag area's markers into screen points and tests a press's height against them.
 */
#include "games/basketball/core/bb_drag_markers.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Tivra3PrimeBasketball {

std::optional<tivra::Vec3> ProjectedMarker(const tivra::Component* marker) {
    const tivra::RectTransform* rt = marker ? marker->Owner().GetComponent<tivra::RectTransform>() : nullptr;
    if (!rt) {
        return std::nullopt;
    }
    const tivra::RectF r = rt->ScreenRect();
    return tivra::Vec3(r.x + r.width / 2, r.y + r.height / 2, 0);
}

bool PointerFilterTest(tivra::Vec2 touchPosition, const std::optional<tivra::Vec3>& marker,
                       const std::optional<tivra::Vec3>& perimeter) {
    if (!marker || !perimeter) {
        return true;
    }
    const float reach = glm::length(*perimeter - *marker);
    const float dy = touchPosition.y - marker->y;
    const float dz = marker->z;
    // With the centre at height 300, depth 0 and the rim 100 pixels away, a press at height 380
    // passes and one at 420 fails, whatever its x.
    return std::sqrt(dy * dy + dz * dz) <= reach;
}

}  // namespace Tivra3PrimeBasketball
