#pragma once
// A small pool table for the physics tests and benchmarks: a cloth bed, four box cushions and balls of
// 57 mm, with the ball settings the pool game uses. The real table belongs to the game.

#include <cmath>
#include <vector>

#include "engine/core/clock.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"

namespace tivra::test {

constexpr float kBallRadius = 0.028575f;
constexpr float kBallMass = 0.1701f;
constexpr float kHalfLength = 1.12f;  // the cloth inside the cushions
constexpr float kHalfWidth = 0.56f;
constexpr float kFullPower = 7.3f;
constexpr float kBreakSpeed = 1.5f * kFullPower;

inline PhysicsMaterial BallMaterial() {
    return {.bounce = 0.96f, .friction = 0.0f, .rollingFriction = 0.0f, .spinningFriction = 0.0f};
}
inline PhysicsMaterial ClothMaterial() {
    // The cloth takes no bounce: a ball resting under gravity must not hop on it.
    return {.bounce = 0.0f,
            .friction = 0.4f,
            .rollingFriction = 0.001f,
            .spinningFriction = 0.002f,
            .bounceCombine = MaterialCombine::Minimum};
}
inline PhysicsMaterial CushionMaterial() {
    return {.bounce = 0.7f, .friction = 0.4f};
}

class TestTable {
public:
    explicit TestTable(Scene& scene) : scene(scene) {
        PhysicsWorld& world = PhysicsWorld::Get();
        world.Reset();
        world.SetAutoSimulation(false);
        AddBox("Bed", Vec3(0, -0.05f, 0), Vec3(2 * kHalfLength + 0.4f, 0.1f, 2 * kHalfWidth + 0.4f), ClothMaterial());
        // Cushions as tall as a ball, so that a ball meets them at its equator.
        float height = 2 * kBallRadius;
        float thick = 0.1f;
        AddBox("CushionNorth", Vec3(0, height / 2, kHalfWidth + thick / 2),
               Vec3(2 * kHalfLength + 2 * thick, height, thick), CushionMaterial());
        AddBox("CushionSouth", Vec3(0, height / 2, -kHalfWidth - thick / 2),
               Vec3(2 * kHalfLength + 2 * thick, height, thick), CushionMaterial());
        AddBox("CushionEast", Vec3(kHalfLength + thick / 2, height / 2, 0), Vec3(thick, height, 2 * kHalfWidth),
               CushionMaterial());
        AddBox("CushionWest", Vec3(-kHalfLength - thick / 2, height / 2, 0), Vec3(thick, height, 2 * kHalfWidth),
               CushionMaterial());
    }

    SceneObject* AddBox(const char* name, Vec3 center, Vec3 size, const PhysicsMaterial& material) {
        SceneObject* object = scene.CreateObject(name);
        object->SetPosition(center);
        auto* box = object->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetMaterial(material);
        return object;
    }

    // A ball resting on the cloth at (x, z).
    Rigidbody* AddBall(float x, float z) {
        SceneObject* object = scene.CreateObject("Ball" + std::to_string(balls.size()));
        object->SetPosition(Vec3(x, kBallRadius, z));
        Engine::ActivationBatch batch;
        auto* sphere = object->AddComponent<SphereCollider>();
        sphere->SetRadius(kBallRadius);
        sphere->SetMaterial(BallMaterial());
        auto* body = object->AddComponent<Rigidbody>();
        body->SetMass(kBallMass);
        body->SetDamping(0.65f, 0.85f);
        body->SetMaxAngularVelocity(200);
        body->SetSleepThresholds(0.01f, 0.05f);  // a ball rests only once it has all but stopped
        body->SetContinuousCollision(false);
        balls.push_back(body);
        return body;
    }

    // Fifteen balls in a triangle whose apex is at x, pointing at -x, with a hair between neighbours.
    void AddRack(float apexX) {
        float gap = 0.0001f;
        float d = 2 * kBallRadius + gap;
        for (int row = 0; row < 5; ++row) {
            for (int i = 0; i <= row; ++i) {
                AddBall(apexX + float(row) * d * std::sqrt(3.0f) / 2, (float(i) - float(row) / 2) * d);
            }
        }
    }

    // Strikes a ball along the cloth: `direction` in the table plane, `tip` the offset of the cue tip from
    // the ball's centre as a fraction of the radius (x: to the right of the shot, y: up).
    static void Strike(Rigidbody& ball, Vec3 direction, float speed, Vec2 tip = Vec2(0)) {
        Vec3 forward = glm::normalize(Vec3(direction.x, 0, direction.z));
        Vec3 right = glm::cross(Vec3(0, 1, 0), forward);  // left-handed, Y up: forward x up points right
        Vec3 at = ball.Position() + (right * tip.x + Vec3(0, tip.y, 0)) * kBallRadius -
                  forward * kBallRadius * std::sqrt(std::max(0.0f, 1 - glm::dot(tip, tip)));
        ball.AddForceAtPosition(forward * speed * ball.Mass(), at, ForceMode::Impulse);
    }

    bool AllAsleep() const {
        for (Rigidbody* ball : balls) {
            if (!ball->IsSleeping()) {
                return false;
            }
        }
        return true;
    }

    // Steps 20 ms at a time until every ball sleeps; the seconds it took, or -1 past the limit.
    float RunToRest(float limitSeconds = 60) {
        for (float t = 0; t < limitSeconds; t += 0.02f) {
            PhysicsWorld::Get().Simulate(0.02f);
            if (AllAsleep()) {
                return t + 0.02f;
            }
        }
        return -1;
    }

    Scene& scene;
    std::vector<Rigidbody*> balls;
};

}  // namespace tivra::test
