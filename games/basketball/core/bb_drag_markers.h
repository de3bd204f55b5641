#pragma once
// The two markers of the court's drag area, placed on the HUD: the area's centre and a point of its rim. A press
// counts when its height lies no further from the centre's than the rim lies from the centre.

#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Tivra3PrimeBasketball {

class BBDragArea : public tivra::Component {};
class BBDragAreaPerimeter : public tivra::Component {};

// Where a marker stands on the screen: pixels from the lower left and its depth (0 on the screen's own canvas);
// none when it has no rectangle.
std::optional<tivra::Vec3> ProjectedMarker(const tivra::Component* marker);

// A press at `touchPosition` (pixels) passes when there are no markers, or when the distance from (press y, 0) to
// (marker y, marker depth) is at most the distance between the two projected markers. The press's horizontal
// position plays no part.
bool PointerFilterTest(tivra::Vec2 touchPosition, const std::optional<tivra::Vec3>& marker,
                       const std::optional<tivra::Vec3>& perimeter);

}  // namespace Tivra3PrimeBasketball
