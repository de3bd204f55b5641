#pragma once
// The streamer on top of an upright, which shows the kick's wind: a small chain of points, each pulled by gravity,
// blown by the wind (with a lift that grows with its strength) and held at its length from the one above, the top
// fixed to the post. Each link is drawn as a strip turned from its point to the next. Presentation only.

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeFieldGoalKicker {

class WindTassel : public tivra::Component {
public:
    // The wind in metres a second, blended in over `LerpDuration` after each change.
    std::function<tivra::Vec3()> wind;
    float WindCoef = 2;
    float LerpDuration = 0.6f;
    float linkLength = 0.16f;
    float damping = 0.06f;
    std::vector<tivra::Ref<tivra::SceneObject>> links;  // one strip a link, top first

    const std::vector<tivra::Vec3>& Points() const { return points; }

protected:
    void OnUpdate() override;

private:
    void Place();
    std::vector<tivra::Vec3> points, previous;
    tivra::Vec3 workingWind{0, 0, 0};
};

}  // namespace Tivra3PrimeFieldGoalKicker
