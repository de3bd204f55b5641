#pragma once
// The ball's flight trail: a fading ribbon along the path the live ball took, turned to face the camera and faded
// out close to it. It forgets points a few seconds old, and starts afresh when the ball is placed anew (a tee, a
// drop, the next hole).

#include <deque>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render3d/mesh.h"
#include "engine/scene/component.h"
#include "games/golf/world/golf_world.h"

namespace Tivra3PrimeGolf {

class BallTrail : public tivra::Component {
public:
    static constexpr float kLifetime = 2.5f;     // seconds a point of the trail stays
    static constexpr float kSpacing = 0.35f;     // metres between points
    static constexpr float kHalfWidth = 0.045f;  // of the ribbon
    static constexpr size_t kMostPoints = 160;

    tivra::Ref<GWorld> world;
    tivra::Ref<tivra::SceneObject> camera;

    static BallTrail* Build(tivra::SceneObject& parent);
    // The ball's position this frame, and whether it is live; a jump of more than a step's reach clears the trail.
    void Step(Vec3 ball, bool live, float deltaTime, Vec3 eye);
    void ClearTrail();
    size_t PointCount() const { return points.size(); }
    const tivra::Mesh& Ribbon() const { return *mesh; }

protected:
    void OnLateUpdate() override;

private:
    struct Point {
        Vec3 position;
        float age = 0;
    };
    void Rebuild(Vec3 eye);
    std::deque<Point> points;
    Vec3 lastBall{0};
    bool hasLast = false;
    tivra::MeshPtr mesh;
};

}  // namespace Tivra3PrimeGolf
