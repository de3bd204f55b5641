/*
 * Moves thrown bubble copies in fixed physics steps. A copy joins the list with a starting
 * velocity; Update turns frame time into whole steps, and each step moves, ages and at last
 * destroys copies.
 */
#include "games/bubbles/world/bubble_replacer.h"

#include "engine/scene/scene_object.h"

namespace Tivra3PrimeBubblePopper {

void BubbleReplacer::OnBubbleReplaced(tivra::SceneObject& clone, glm::vec2 at, float r) {
    FallingBubble thrown;
    thrown.clone = tivra::Ref(&clone);
    thrown.position = at;
    thrown.HitVelocity = popVelocity * 0.8f;
    if (r < 0.25f) {
        thrown.HitVelocity.x = -thrown.HitVelocity.x;
    }
    fallingBubbles.push_back(thrown);
}

void BubbleReplacer::Step(float step, glm::vec2 gravity) {
    bubblesToRemove.clear();
    for (size_t i = 0; i < fallingBubbles.size(); ++i) {
        FallingBubble& f = fallingBubbles[i];
        f.position += f.HitVelocity * step;
        if (tivra::SceneObject* o = f.clone.TryGet()) {
            o->SetLocalPosition({f.position.x, f.position.y, o->LocalPosition().z});
        }
        // Age is tested before it grows: with a step of 0.5 s and a drop time of 2 s, four steps
        // bring it to 2 and the fifth removes the copy.
        if (f.elapsed + step > dropDuration) {
            bubblesToRemove.push_back(i);
        } else {
            f.HitVelocity += gravity * gravityModifier;
            f.elapsed += step;
        }
    }
    // The indices were gathered in rising order, so erasing from the back keeps those still to be
    // erased valid.
    for (auto i = bubblesToRemove.rbegin(); i != bubblesToRemove.rend(); ++i) {
        if (tivra::SceneObject* o = fallingBubbles[*i].clone.TryGet()) {
            tivra::Destroy(o);
        }
        fallingBubbles.erase(fallingBubbles.begin() + std::ptrdiff_t(*i));
    }
}

void BubbleReplacer::Update(float dt, float fixedStep, glm::vec2 gravity) {
    if (fallingBubbles.empty()) {
        stepClock = 0;
        return;
    }
    // Time short of a whole step stays in the clock for the next frame.
    stepClock += dt;
    while (fixedStep > 0 && stepClock >= fixedStep && !fallingBubbles.empty()) {
        stepClock -= fixedStep;
        Step(fixedStep, gravity);
    }
}

void BubbleReplacer::Clear() {
    for (FallingBubble& f : fallingBubbles) {
        if (tivra::SceneObject* o = f.clone.TryGet()) {
            tivra::Destroy(o);
        }
    }
    fallingBubbles.clear();
    stepClock = 0;
}

}  // namespace Tivra3PrimeBubblePopper
