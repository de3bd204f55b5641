#pragma once
// Small motions of the scene's decoration: objects of the interface that bob up and down on real time whatever
// the game's speed (the sparkles round the title), and an object that turns round and round, or swings between two
// angles along a curve (the rays behind the title).

#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class RectTransform;
}  // namespace tivra

namespace Tivra3PrimeLoteria {

class FloatingObjects : public tivra::Component {
public:
    std::vector<tivra::Ref<tivra::RectTransform>> floatingObjects;
    // How far the furthest travels (interface units) and the longest one way takes (seconds).
    float maxDist = 1;
    float maxTime = 2;

    // Moves every object on by real seconds.
    void Step(float unscaledDt);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    // Each object's way: from its low point to its high one and back, eased in and out, and where it is on it.
    struct Float {
        tivra::Vec2 low, high;
        float oneWay = 1;
        float time = 0;
    };
    std::vector<Float> floats;
};

class AnimUI_Rotate : public tivra::Component {
public:
    // Seconds a full turn takes, the other way round when negative; 0 swings instead.
    float RevolutionTime = 1;
    // Seconds of a swing's cycle (0: still), its shape over the cycle and the angles (degrees) it swings between.
    float PingPongTime = 0;
    tivra::AnimationCurve PingPongCurve;
    tivra::Vec2 PingPongRange{0, 0};

    void Step(float dt);
    float Angle() const { return lastKnown_zRot; }

protected:
    void OnUpdate() override;

private:
    float lastKnownPingPongTime = 0;
    float lastKnown_zRot = 0;
};

// Gives every material the unscaled seconds since the start as "_UnscaledTime", each frame, so that an effect keeps
// its pace while the game's time is hurried or held.
class UpdateShaderTime : public tivra::Component {
public:
    static constexpr const char* kUnscaledTime = "_UnscaledTime";
    void Step();

protected:
    void OnUpdate() override { Step(); }
};

}  // namespace Tivra3PrimeLoteria
