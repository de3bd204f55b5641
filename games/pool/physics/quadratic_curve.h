#pragma once
// A smooth curve through a row of points, taken by chord length: each run of three points is a parabola, and
// between the first and last chords the two parabolas that cover a chord are averaged. The balls follow it where
// the physics does not carry them, as down the return tray.
//
//     const BallPath path = MakeBallPath(ball.Position(), trayPoints);
//     ball.SetPosition(QuadraticCurve::CalculateValue(path.points, 0.5f));  // half way along by chord length

#include <vector>

#include "engine/core/math.h"

namespace Tivra3PrimePool {

struct QuadraticCurve {
    // The point at `time01` of the whole chord length (not clamped past three points); the zero vector for no
    // points, the point itself for one, the straight line (clamped) for two.
    static tivra::Vec3 CalculateValue(const std::vector<tivra::Vec3>& nodes, float time01);
    static float CalculateLength(const std::vector<tivra::Vec3>& nodes);
    // The parabola through node1, node2 and node3 at chord distances time0, time0 + |node2 - node1| and on; zero
    // outside its span.
    static tivra::Vec3 CalculateValue(float time0, float time, tivra::Vec3 node1, tivra::Vec3 node2, tivra::Vec3 node3);
    struct ABC {
        tivra::Vec3 a, b, c;
    };
    static ABC GetABC(float time0, tivra::Vec3 node1, tivra::Vec3 node2, tivra::Vec3 node3);
};

// A ball's way: where it starts, then the path's own points, and the length of their chords.
struct BallPath {
    std::vector<tivra::Vec3> points;
    float length = 0;
    float Length() const { return length; }
};
BallPath MakeBallPath(tivra::Vec3 startingPosition, const std::vector<tivra::Vec3>& points);

}  // namespace Tivra3PrimePool
