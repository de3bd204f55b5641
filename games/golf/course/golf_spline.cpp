/*
 * Lays Bezier outlines on the terrain and answers two questions about them: how often a line
 * crosses the outline, and whether a point lies within its half width. Control points must be
 * given world positions first, because both the sampling into a polyline and the crossing counts
 * read those. Crossings are solved on the curves themselves, while the distance test reads only
 * the sampled polyline and so needs it to be current.
 */
#include "games/golf/course/golf_spline.h"

#include <algorithm>

namespace Tivra3PrimeGolf {
namespace {

Vec3 OnTerrain(Vec3 v, const TerrainField& terrain) {
    return {v.x, terrain.WorldHeight(v), v.z};
}

// The Bernstein form, so the ends give the end points exactly.
float CubicAt(const float c[4], float value, float t) {
    const float u = 1 - t;
    return c[0] * (u * u * u) + c[1] * (3 * u * u * t) + c[2] * (3 * u * t * t) + c[3] * (t * t * t) - value;
}

}  // namespace

Vec2 EvaluateCubicBezier(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

Vec3 EvaluateCubicBezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

int CubicBezierRoots(float c0, float c1, float c2, float c3, float value, float roots[3]) {
    // The coordinate is rewritten as a t^3 + b t^2 + c t + c0. For 0, 1, 1, 0 this gives a = 0, b
    // = -3, c = 3, a single turn at t = 0.5, and for the value 0.5625 the roots 0.25 and 0.75, one
    // from each side of the turn.
    const float a = -c0 + 3 * c1 - 3 * c2 + c3;
    const float b = 3 * c0 - 6 * c1 + 3 * c2;
    const float c = -3 * c0 + 3 * c1;
    const float cs[4] = {c0, c1, c2, c3};
    // Split [0, 1] where the derivative 3a t^2 + 2b t + c vanishes; the cubic is monotone between.
    float bounds[4] = {0, 0, 0, 0};
    int boundCount = 0;
    bounds[boundCount++] = 0;
    auto addTurn = [&](float t) {
        if (t > 0 && t < 1) {
            bounds[boundCount++] = t;
        }
    };
    const float qa = 3 * a, qb = 2 * b;
    if (std::fabs(qa) > 1e-12f) {
        const float disc = qb * qb - 4 * qa * c;
        if (disc > 0) {
            const float root = std::sqrt(disc);
            float t0 = (-qb - root) / (2 * qa), t1 = (-qb + root) / (2 * qa);
            // A negative qa swaps the order of the two solutions, and the bounds must rise for the
            // intervals to be valid.
            if (t0 > t1) {
                std::swap(t0, t1);
            }
            addTurn(t0);
            addTurn(t1);
        }
    } else if (std::fabs(qb) > 1e-12f) {
        addTurn(-c / qb);
    }
    bounds[boundCount++] = 1;
    int count = 0;
    for (int i = 0; i + 1 < boundCount; ++i) {
        float lo = bounds[i], hi = bounds[i + 1];
        float flo = CubicAt(cs, value, lo), fhi = CubicAt(cs, value, hi);
        // A root exactly on a bound is recorded by the interval that starts there. The interval is
        // monotone, so it holds no second root and the search moves on.
        if (flo == 0) {
            if (count == 0 || roots[count - 1] != lo) {
                roots[count++] = lo;
            }
            continue;
        }
        if (fhi == 0 || (flo < 0) == (fhi < 0)) {
            continue;  // a root at hi belongs to the next interval (or to the next segment at t = 1)
        }
        // Halving stops early once lo and hi are neighbouring floats and no value lies between
        // them. There are at most three intervals with one root each, so roots[3] cannot overflow.
        for (int pass = 0; pass < 48 && hi - lo > 0; ++pass) {
            const float mid = (lo + hi) * 0.5f;
            if (mid <= lo || mid >= hi) {
                break;
            }
            const float fmid = CubicAt(cs, value, mid);
            if ((fmid < 0) == (flo < 0)) {
                lo = mid;
                flo = fmid;
            } else {
                hi = mid;
            }
        }
        roots[count++] = (lo + hi) * 0.5f;
    }
    return count;
}

void GolfSpline::UpdateCPWorld(const TerrainField& terrain) {
    for (BezierPoint& cp : controlPoints) {
        // The handles are offsets, so they are added to the world position, and each then takes
        // the terrain height at its own place.
        cp.worldPosition = OnTerrain(Vec3(cp.point.x, 0, cp.point.y), terrain);
        cp.worldTanIn = OnTerrain(cp.worldPosition + Vec3(cp.tanIn.x, 0, cp.tanIn.y), terrain);
        cp.worldTanOut = OnTerrain(cp.worldPosition + Vec3(cp.tanOut.x, 0, cp.tanOut.y), terrain);
    }
}

void GolfSpline::UpdateLUT(const TerrainField& terrain) {
    lut.clear();
    if (controlPoints.empty()) {
        return;
    }
    lut.push_back(OnTerrain(controlPoints[0].worldPosition, terrain));
    Vec3 last = controlPoints[0].worldPosition;
    const int count = int(controlPoints.size());
    const int segments = isLoop ? count : count - 1;
    for (int i = 1; i <= segments; ++i) {
        const BezierPoint& p0 = controlPoints[size_t(i - 1)];
        const BezierPoint& p1 = controlPoints[size_t(i % count)];
        // lutTStep must be above zero or t never advances. A sample is kept only when it is more
        // than lutStep from the last one kept, so a step of 0.005 tests about 200 points a segment
        // but stores far fewer on a short one.
        for (float t = 0; t < 1; t += lutTStep) {
            const Vec3 p = EvaluateCubicBezier(p0.worldPosition, p0.worldTanOut, p1.worldTanIn, p1.worldPosition, t);
            if (SqrLength(p - last) > lutStep * lutStep) {
                lut.push_back(OnTerrain(p, terrain));
                last = p;
            }
        }
    }
    const Vec3 end = controlPoints.back().worldPosition;
    if (!isLoop && Length(lut.back() - end) > lutTStep) {
        lut.push_back(end);
    }
}

std::pair<int, int> GolfSpline::CountCrossings(Vec2 point, int along) const {
    // along 0: the line runs along +x at the point's z; along 1: along +z at its x.
    int forward = 0, backward = 0;
    const int count = int(controlPoints.size());
    for (int i = 1; i <= count && count > 0; ++i) {
        // The index wraps, so the last point is joined to the first here even when isLoop is
        // false.
        const BezierPoint& p0 = controlPoints[size_t(i - 1)];
        const BezierPoint& p1 = controlPoints[size_t(i % count)];
        const Vec2 c[4] = {{p0.worldPosition.x, p0.worldPosition.z},
                           {p0.worldTanOut.x, p0.worldTanOut.z},
                           {p1.worldTanIn.x, p1.worldTanIn.z},
                           {p1.worldPosition.x, p1.worldPosition.z}};
        const int across = along == 0 ? 1 : 0;
        const float value = point[across];
        float lo = c[0][across], hi = c[0][across];
        for (const Vec2& v : c) {
            lo = std::min(lo, v[across]);
            hi = std::max(hi, v[across]);
        }
        // A Bezier curve stays within the range of its four control values, so a segment outside
        // that range cannot cross and the root search is spared.
        if (value < lo || value > hi) {
            continue;
        }
        float roots[3];
        const int found = CubicBezierRoots(c[0][across], c[1][across], c[2][across], c[3][across], value, roots);
        // A joint between two segments is counted once, since t = 1 is left to the next segment.
        // From the middle of a square outline the result is (1, 1).
        for (int r = 0; r < found; ++r) {
            const Vec2 hit = EvaluateCubicBezier(c[0], c[1], c[2], c[3], roots[r]);
            (hit[along] >= point[along] ? forward : backward) += 1;
        }
    }
    return {forward, backward};
}

std::pair<int, int> GolfSpline::CountRayIntersectionsX(Vec2 point) const {
    return CountCrossings(point, 0);
}

std::pair<int, int> GolfSpline::CountRayIntersectionsY(Vec2 point) const {
    return CountCrossings(point, 1);
}

bool GolfSpline::DistanceCheck(Vec3 point, int minIndex, int maxIndex) const {
    const int last = int(lut.size()) - 1;
    const bool openStart = minIndex <= 1 && startEndCap == ECapType::None;
    const bool openEnd = maxIndex == last && finalEndCap == ECapType::None;
    for (int k = std::max(minIndex, 1); k <= maxIndex && k <= last; ++k) {
        const Vec3 a = lut[size_t(k - 1)], b = lut[size_t(k)];
        const float length = Length(b - a);
        const Vec3 d = Normalized(b - a);
        float e = Dot(point - a, d);
        // At an end without a cap, a point that projects beyond the segment is passed over, which
        // cuts the strip off flat. Otherwise the clamp below measures to the end point, which
        // rounds it.
        if ((openStart && e < 0) || (openEnd && e > length)) {
            continue;
        }
        e = std::clamp(e, 0.0f, length);
        // The distance includes height, and the strict comparison means a half width of zero
        // matches nothing.
        if (SqrLength(point - (a + d * e)) < halfWidth * halfWidth) {
            return true;
        }
    }
    return false;
}

}  // namespace Tivra3PrimeGolf
