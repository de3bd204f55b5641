#pragma once
// A stretch of an ellipse given by its top point, its two radii and the span of angles it covers: the swing meter's
// arc is two of them, its inner and its outer edge, and the needle runs between the two.

#include "engine/core/math.h"

namespace Tivra3PrimeGolf {

struct EllipseSegment {
    tivra::Vec3 Top{0};
    float Rx = 0, Ry = 0;
    float ThetaCenter = 90, ThetaWidth = 0;  // degrees
    // Derived from the above by Recalculate.
    tivra::Vec3 Center{0};
    float Theta0 = 0, Theta1 = 0;

    void Recalculate();
    // The point at `ratio` of the way from Theta0 to Theta1 (not clamped).
    tivra::Vec3 GetRelativePoint(float ratio) const;
};

}  // namespace Tivra3PrimeGolf
