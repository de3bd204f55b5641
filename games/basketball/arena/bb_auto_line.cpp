#include "games/basketball/arena/bb_auto_line.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/exact_math.h"

namespace Tivra3PrimeBasketball {

void AutoLine::OnCreate() {
    Init();
}

void AutoLine::Init() {
    if (Pattern != EPattern::CircleXY) {
        throw std::out_of_range("AutoLine: unknown pattern");
    }
    tivra::LineRenderer* line = lineRenderer.TryGet();
    if (!line) {
        return;
    }
    // The first point is not repeated at the end: the line's loop closes the circle.
    line->points.clear();
    const int n = std::max(Resolution, 0);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * 3.14159265358979323846 * double(i) / double(n);
        line->points.emplace_back(float(tivra::exact::Cos(a)) * Radius, float(tivra::exact::Sin(a)) * Radius, 0.0f);
    }
}

}  // namespace Tivra3PrimeBasketball
