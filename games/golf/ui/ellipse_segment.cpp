/*
 * Derives the centre and end angles from the top point, radii and span; Recalculate must run after
 * those change, before GetRelativePoint is called.
 */
#include "games/golf/ui/ellipse_segment.h"

#include <cmath>

namespace Tivra3PrimeGolf {

void EllipseSegment::Recalculate() {
    Center = tivra::Vec3(Top.x, Top.y - Ry, Top.z);
    Theta0 = ThetaCenter - ThetaWidth / 2;
    Theta1 = ThetaCenter + ThetaWidth / 2;
}

tivra::Vec3 EllipseSegment::GetRelativePoint(float ratio) const {
    // Degrees to radians; 90 degrees gives Top itself.
    const float angle = (Theta0 + ratio * (Theta1 - Theta0)) * 0.017453292f;
    return {Center.x + Rx * std::cos(angle), Center.y + Ry * std::sin(angle), Center.z};
}

}  // namespace Tivra3PrimeGolf
