#pragma once
// The ball's trail in flight: a ribbon through its last positions, turned to the camera, from nothing at its tail
// to its full width at the ball and fading as its points age. It starts at the kick and, once the kick is judged,
// stops growing and fades away.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeFieldGoalKicker {

class BallTrail : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> target;  // the ball
    float time = 0.45f;                     // seconds a point lasts
    float width = 0.1f;
    float minStep = 0.08f;  // metres the ball moves before a new point
    tivra::Color colour = tivra::Color(1, 1, 1, 0.7f);

    void Begin();
    void Stop() { emitting = false; }
    // No points and not emitting, as a trail just made.
    void Clear() {
        points.clear();
        emitting = false;
    }
    bool Emitting() const { return emitting; }
    int PointCount() const { return int(points.size()); }

protected:
    void OnLateUpdate() override;

private:
    void Redraw();
    struct Point {
        tivra::Vec3 at;
        float age;
    };
    std::vector<Point> points;
    bool emitting = false;
};

}  // namespace Tivra3PrimeFieldGoalKicker
