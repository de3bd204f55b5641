// The ball alone decides a kick: a ball that neither crosses the goal plane nor touches the field (resting on the
// bar, sunk through the turf, gone past the field's end) is judged missed rather than staying live for ever.
#include <gtest/gtest.h>

#include <optional>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/fieldgoal/rules/tuning.h"
#include "games/fieldgoal/world/ball.h"
#include "games/fieldgoal/world/goal.h"

namespace Tivra3PrimeFieldGoalKicker {
namespace {

struct BallScene {
    Ball* ball = nullptr;
    tivra::Rigidbody* body = nullptr;
    std::optional<bool> made;
    int completes = 0;

    explicit BallScene(tivra::Vec3 at) {
        tivra::Engine::Get().Reset();
        tivra::PhysicsWorld::Get().Reset();
        tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Ball");
        tivra::SceneObject* g = scene.CreateObject("Goal");
        g->SetPosition({0, 0, 30});
        auto* goal = g->AddComponent<Goal>();
        tivra::SceneObject* plane = g->CreateChild("GoalPlane");
        plane->SetLocalPosition({0, Goal::kCrossbarHeight + Goal::kPlaneHeight / 2, 0});
        plane->SetLocalScale({Goal::kOpeningWidth, Goal::kPlaneHeight, 1});
        goal->GoalPlane = tivra::Ref(plane);
        // A bar the ball can come to rest on, short of the plane.
        tivra::SceneObject* bar = scene.CreateObject("Bar");
        bar->SetPosition({0, 3, 0});
        bar->AddComponent<tivra::BoxCollider>()->SetSize({2, 0.2f, 2});
        tivra::SceneObject* b = scene.CreateObject("Ball");
        b->SetPosition(at);
        body = b->AddComponent<tivra::Rigidbody>();
        body->SetMass(1);
        b->AddComponent<tivra::SphereCollider>()->SetRadius(0.12f);
        ball = b->AddComponent<Ball>();
        ball->goal = tivra::Ref(goal);
        ball->tuning = &ShippedTuning();
        ball->onMade = [this](Ball&, tivra::Vec3) { made = true; };
        ball->onMissed = [this](Ball&, tivra::Vec3) { made = false; };
        ball->onComplete = [this](Ball&) { ++completes; };
    }
    ~BallScene() { tivra::Engine::Get().Reset(); }
    // A kick that leaves the tee still: the ball only falls.
    void Drop() {
        ball->TakeShot(ShotParams(0, 0, 0), 20, 0);
        body->SetVelocity({0, 0, 0});
        body->SetAngularVelocity({0, 0, 0});
    }
    void Run(float seconds) { tivra::Engine::Get().StepFrames(int(seconds * 50 + 0.5f), 0.02f); }
};

TEST(FieldGoalBall, ABallRestingOnTheBarIsMissedAtItsFlightLimit) {
    BallScene s({0, 3.4f, 0});
    s.Drop();
    s.Run(Ball::kFlightLimitSeconds - 1);
    EXPECT_FALSE(s.made.has_value());
    EXPECT_EQ(s.ball->State(), Ball::EState::Live);
    s.Run(2);
    ASSERT_TRUE(s.made.has_value());
    EXPECT_FALSE(*s.made);
    EXPECT_EQ(s.completes, 1);
    EXPECT_EQ(s.ball->State(), Ball::EState::Dead);
}

TEST(FieldGoalBall, ABallBelowTheFieldOrPastItsEndIsMissedAtOnce) {
    for (const tivra::Vec3 at : {tivra::Vec3(8, -3, 0), tivra::Vec3(8, 20, 95)}) {
        BallScene s(at);
        s.Drop();
        s.Run(0.1f);
        ASSERT_TRUE(s.made.has_value()) << at.y;
        EXPECT_FALSE(*s.made);
        EXPECT_EQ(s.completes, 1);
    }
}

TEST(FieldGoalBall, ACrossingBetweenTheUprightsIsJudgedAMomentLater) {
    BallScene s({0.5f, 8, 29.5f});
    s.ball->TakeShot(ShotParams(0, 0, 0), 20, 0);
    s.body->SetVelocity({0, 0, 10});
    s.Run(0.04f);
    EXPECT_FALSE(s.made.has_value());
    s.Run(0.1f);
    ASSERT_TRUE(s.made.has_value());
    EXPECT_TRUE(*s.made);
    EXPECT_FALSE(s.ball->IsDeadCenter());
}

}  // namespace
}  // namespace Tivra3PrimeFieldGoalKicker
