#pragma once
// The bonus bird: it perches near the goal until a kick passes close, then flies back and forth across the field
// between two turning points, each turn at a new height drawn from the main stream. A later kick that passes
// through it explodes it, which the game rewards; the first leg after the scare cannot be hit.

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "sdk/api/tivra3prime_random.h"

namespace tivra {
class Collider;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeFieldGoalKicker {

class Ball;

class Pigeon : public tivra::Component {
public:
    enum class EState { Idle = 0, SafetyA = 1, A = 2, B = 3, Exploded = 4 };

    tivra::Ref<tivra::Collider> ScareCollider, ImpactCollider;
    tivra::Ref<tivra::SceneObject> TargetA, TargetB;
    tivra::Ref<tivra::SceneObject> wings;
    // The main stream its turning heights come from, asked for at each turn: none once the game's is gone.
    std::function<Tivra3PrimeAPI::Tivra3PrimeRandom*()> random;
    float pigeonYSpeed = 2;
    // The forward speed of its flight along its facing, metres a second.
    float forwardSpeed = 6;
    std::function<void(const std::string&)> playSound;
    std::function<void(Pigeon&)> onExploded;

    EState State() const { return state; }
    void SetState(EState value);
    // A kick passed close (or, with no ball, the posts widened).
    void Scare(Ball* ball);

protected:
    void OnUpdate() override;

private:
    EState state = EState::Idle;
    float flap = 0;
};

struct PigeonSpawnData {
    tivra::Vec3 position{0, 0, 0};
    float yaw = 0;
    float Weight = 100;
};

// Places the bird on one of its perches, drawn by weight from the main stream, when play starts; none in a daily
// kick or when the record turns it off.
class PigeonMgr : public tivra::Component {
public:
    std::vector<PigeonSpawnData> SpawnDatas;
    tivra::Ref<tivra::SceneObject> TargetA, TargetB;
    std::function<Pigeon*(tivra::SceneObject& parent)> makePigeon;

    // Draws the perch from the stream at once; the bird asks for the stream again at each of its turns.
    Pigeon* Spawn(std::function<Tivra3PrimeAPI::Tivra3PrimeRandom*()> stream);
    Pigeon* Current() const { return current.TryGet(); }
    void Remove();

private:
    tivra::Ref<Pigeon> current;
};

}  // namespace Tivra3PrimeFieldGoalKicker
