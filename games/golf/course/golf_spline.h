#pragma once
// Cubic Bezier outlines laid on a hole's terrain: the loops that enclose the in-bounds ground, and cart paths. Each is
// sampled into a polyline for distance checks and drawing; crossing counts use the curves themselves.

#include <utility>
#include <vector>

#include "games/golf/course/golf_collider.h"
#include "games/golf/course/terrain_field.h"

namespace Tivra3PrimeGolf {

struct BezierPoint {
    Vec2 point;  // x and z
    Vec2 tanIn;  // offsets of the handles from the point
    Vec2 tanOut;
    Vec3 worldPosition, worldTanIn, worldTanOut;
};

class GolfSpline {
public:
    enum class EPattern { OOBLoop = 0, TerrainLoop = 1, CartPath = 2 };
    enum class ECapType { None = 0, SemiCircle = 1 };
    // How the outline is drawn: not at all, as a line along the ground, or as a ribbon laid on the ground.
    enum class EViewPattern { None = 0, TerrainFollowingLine = 1, TerrainFollowingMesh = 2 };

    EPattern pattern = EPattern::OOBLoop;
    std::vector<BezierPoint> controlPoints;
    std::vector<Vec3> lut;
    float halfWidth = 0;
    float height = 0.1f;
    bool isLoop = true;
    float lutStep = 1;
    float lutTStep = 0.005f;
    ECapType startEndCap = ECapType::None;
    ECapType finalEndCap = ECapType::None;
    EViewPattern viewPattern = EViewPattern::None;
    // The line along the ground runs its points the other way round (its direction and its faces' winding).
    bool reverseLineRendererWinding = false;
    float uvScale = 1;                                                      // texture repeats a metre along the ribbon
    float uvScaleEndCap = 1;                                                // and further on its end caps
    GolfCollider::EType colliderType = GolfCollider::EType::Hard_CartPath;  // how a cart path meets the ball

    // World points on the terrain, then the polyline.
    void UpdateCPWorld(const TerrainField& terrain);
    void UpdateLUT(const TerrainField& terrain);

    // Crossings of the line through (x, z) along +x (X) or +z (Y) with the closed outline: (at or beyond, before).
    std::pair<int, int> CountRayIntersectionsX(Vec2 point) const;
    std::pair<int, int> CountRayIntersectionsY(Vec2 point) const;
    // Whether the point lies within the half width of the polyline segments minIndex..maxIndex.
    bool DistanceCheck(Vec3 point, int minIndex, int maxIndex) const;

private:
    std::pair<int, int> CountCrossings(Vec2 point, int along) const;
};

// Roots in [0, 1) of the cubic Bezier coordinate through c0..c3 at the value, found by bisection between the
// curve's turning points: arithmetic and square roots alone, so every processor finds the same parameters.
int CubicBezierRoots(float c0, float c1, float c2, float c3, float value, float roots[3]);
Vec2 EvaluateCubicBezier(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t);
Vec3 EvaluateCubicBezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t);

}  // namespace Tivra3PrimeGolf
