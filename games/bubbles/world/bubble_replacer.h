#pragma once
// A hopper bubble that a projectile powerup took over is not simply swapped: a copy of the old bubble is thrown
// up and off the rack, to the right three times in four, and falls away until its drop time is spent.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace tivra {
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeBubblePopper {

class BubbleReplacer {
public:
    // Seconds of physics time a thrown copy falls before it goes.
    float dropDuration = 2;
    // The copy leaves at four fifths of this.
    glm::vec2 popVelocity{5, 9};
    // The gravity's share that acts on a copy, added once each physics step.
    float gravityModifier = 0.05f;

    struct FallingBubble {
        tivra::Ref<tivra::SceneObject> clone;
        glm::vec2 position{0};
        glm::vec2 HitVelocity{0};
        float elapsed = 0;
    };

    // Takes a copy of the old bubble, standing at its place; `r`, in [0, 1], below a quarter throws it left.
    void OnBubbleReplaced(tivra::SceneObject& clone, glm::vec2 at, float r);
    // One physics step of every thrown copy, in the order they came: each moves, then gives way to gravity, and
    // one whose drop time would run past its end is taken away.
    void Step(float step, glm::vec2 gravity);
    // Runs the frame's fixed steps.
    void Update(float dt, float fixedStep, glm::vec2 gravity);
    // Every thrown copy goes at once (a new board).
    void Clear();
    const std::vector<FallingBubble>& FallingBubbles() const { return fallingBubbles; }

private:
    std::vector<FallingBubble> fallingBubbles;
    std::vector<size_t> bubblesToRemove;
    float stepClock = 0;
};

}  // namespace Tivra3PrimeBubblePopper
