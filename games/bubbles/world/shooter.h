#pragma once
// The launcher's barrel: it turns toward the aimed point, no further than its largest angle to either side, and
// its up axis is the direction a shot leaves in.

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tivra {
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeBubblePopper {

class Shooter {
public:
    // The barrel's object, turned about the axis facing the camera.
    tivra::Ref<tivra::SceneObject> barrel;
    // The point the barrel turns about, and the muzzle a shot leaves from, in world units.
    glm::vec2 pivot{0};
    glm::vec2 shootPosition{0};
    // Degrees to either side of straight up.
    float maxAngle = 75;

    // Turns toward a world point: 0 is straight up, positive turns to the left. The shot's direction follows.
    void RotateTowards(glm::vec2 worldPoint);
    // Straight up again.
    void Reset();
    // The game is over: the barrel swings back to straight up, overshooting a little, over 0.4 s.
    void Deactivate();
    // The last round is over: the barrel sinks into the rack's centre, `hiddenPosition`, over 0.4 s.
    void Hide();
    glm::vec2 hiddenPosition{0};
    // Runs the barrel's swings and sinking.
    void Update(float dt);
    static constexpr float kTweenSeconds = 0.4f;
    // Out past the end and back: the barrel's swing.
    static float EaseOutBack(float t);
    glm::vec2 Position() const { return shootPosition; }
    glm::vec2 Direction() const { return direction; }
    float Angle() const { return angle; }

private:
    void Apply();
    float turnFrom = 0, turnElapsed = -1;
    glm::vec2 sinkFrom{0};
    float sinkElapsed = -1;
    float angle = 0;
    glm::vec2 direction{0, 1};
};

}  // namespace Tivra3PrimeBubblePopper
