#pragma once
// The spider mascot: hidden until it drops on its thread, then it sways and fidgets; it celebrates a win with
// hops, and falls off its snapped thread at the end. Its colour and the mark on its back follow a suit number
// (1 spades .. 4 clubs), so the suit shows in shape as well as colour.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tivra {
class SpriteRenderer;
}

namespace Tivra3PrimeSpider {

class HeroSpider : public tivra::Component {
public:
    // How far above its hanging point the spider starts, and the thread's top in local units.
    float dropHeight = 1.6f;
    float size = 0.5f;
    int displayOrder = 0;
    int sortingOrder = -20;
    // A random key of the board's spiders: they draw and take their turns to drop in this order.
    int Order = 0;

    // Makes the thread, body, eyes and back mark as children; hidden.
    void Build(float spiderSize, int order);
    void SetSuit(int suitNumber);
    void Drop(int suitNumber);
    void Celebrate();
    void JumpAndCelebrate();
    void Fall();
    bool Dropped() const { return state != State::Hidden; }
    bool Fallen() const { return state == State::Fallen; }

protected:
    void OnUpdate() override;

private:
    enum class State { Hidden, Dropping, Idle, Falling, Fallen };
    void RandomizeIdleAndFidget();
    void Pose(tivra::Vec2 offset, float angle, float squash);

    State state = State::Hidden;
    float time = 0;
    float idleSpeed = 0.6f;
    float fidgetLeft = 0;
    float nextFidget = 2;
    float celebrateLeft = 0;
    float celebrateSpeed = 1;
    float celebrateOffset = 0;
    tivra::Vec2 fallOffset{0, 0};
    tivra::Vec2 fallVelocity{0, 0};
    float fallSpin = 0;
    float fallAngle = 0;
    tivra::Ref<tivra::SceneObject> body;
    tivra::Ref<tivra::SceneObject> thread;
    tivra::Ref<tivra::SpriteRenderer> bodyRenderer;
    tivra::Ref<tivra::SpriteRenderer> mark;
    tivra::Ref<tivra::SpriteRenderer> threadRenderer;
};

}  // namespace Tivra3PrimeSpider
