#pragma once
// The real table with a cue ball and one object ball, stepped by hand and without the flow: the engine and the
// physics reset around each test, the table's and the clock's groups ready, the clock running.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "games/pool/physics/ball_movement_system.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/table/table_builder.h"
#include "games/pool/tests/rules_fixture.h"

namespace Tivra3PrimePool::testing {

struct TwoBallTable : ::testing::Test {
    void SetUp() override {
        tivra::Clock::Get().UseVirtual(tivra::Clock::kVirtualEpoch);
        tivra::Engine::Get().Reset();
        tivra::PhysicsWorld::Get().Reset();
        tivra::PhysicsWorld::Get().SetAutoSimulation(false);
        tivra::Time::SetFixedDeltaTime(0.02f);
        scene = &tivra::Engine::Get().Scenes().CreateScene("Table");
        BuildTable(*scene);
        balls = scene->CreateObject("Balls");
        movement = balls->AddComponent<BallMovementSystem>();
        cue = BuildBall(*scene, balls, 0);
        object = BuildBall(*scene, balls, 1);
        Place(cue, {0, 0, -0.4f});
        Place(object, {0, 0, 0});
        movement->AssignBalls({tivra::Ref(cue), tivra::Ref(object)});
        table.InitializeSO();
        timer.InitializeSO();
        timer.TimeScaleValue.SetValue(1);
    }
    void TearDown() override {
        tivra::Engine::Get().Reset();
        tivra::PhysicsWorld::Get().Reset();
    }
    static void Place(BallInfo* ball, tivra::Vec3 at) {
        at.y = TableInfo::kBallRadius;
        ball->Owner().SetPosition(at);
        ball->rb.TryGet()->SetPosition(at);
    }

    TestSdk sdk;
    // The fixture's own scene and what stands in it, which the fixture unloads only as it ends.
    tivra::Scene* scene = nullptr;
    tivra::SceneObject* balls = nullptr;
    BallMovementSystem* movement = nullptr;
    BallInfo* cue = nullptr;
    BallInfo* object = nullptr;
    TableSO table;
    TimerSO timer;
};

}  // namespace Tivra3PrimePool::testing
