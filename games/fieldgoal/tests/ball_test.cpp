// The ball alone decides a kick: a ball that neither crosses the goal plane nor touches the field (resting on the
// bar, sunk through the turf, gone past the field's end) is judged missed rather than staying live for ever.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render3d/mesh_renderer.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "framework/pools/pools_manager.h"
#include "games/fieldgoal/rules/tuning.h"
#include "games/fieldgoal/world/ball.h"
#include "games/fieldgoal/world/ball_trail.h"
#include "games/fieldgoal/world/fg_world.h"
#include "games/fieldgoal/world/goal.h"
#include "games/fieldgoal/world/pigeon.h"
#include "games/fieldgoal/world/player_jig.h"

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

// The crossing is judged a moment after it: touching the ground within that moment makes the kick a miss, however
// good the crossing was. The ground stands just behind the plane, where a ball between the uprights meets it within
// the moment.
TEST(FieldGoalBall, GroundTouchedBetweenTheCrossingAndItsJudgementIsAMiss) {
    for (const bool ground : {false, true}) {
        BallScene s({0.5f, 8, 19.5f});
        if (ground) {
            tivra::SceneObject* turf = s.ball->Owner().GetScene()->CreateObject("Turf");
            turf->SetPosition({0.5f, 8, 30.35f});
            turf->AddComponent<tivra::BoxCollider>()->SetSize({4, 4, 0.2f});
            turf->AddComponent<GroundPlane>();
        }
        s.ball->TakeShot(ShotParams(0, 0, 0), 20, 0);
        s.body->SetUseGravity(false);
        s.body->SetVelocity({0, 0, 10});
        s.body->SetAngularVelocity({0, 0, 0});
        // Past the first second, when the ball's colliders come on, and just short of the plane.
        s.Run(Ball::kSafetySeconds);
        ASSERT_FALSE(s.made.has_value()) << ground;
        s.Run(0.2f);
        ASSERT_TRUE(s.made.has_value()) << ground;
        EXPECT_EQ(*s.made, !ground) << ground;
        EXPECT_EQ(s.completes, 1) << ground;
    }
}

// A perched bird that a kick passes is scared up; one in flight that a kick passes through explodes, once, and the
// ball counts it (the mulligan of a missed kick).
TEST(FieldGoalBall, APassingKickScaresAPerchedBirdAndExplodesAFlyingOne) {
    for (const Pigeon::EState start : {Pigeon::EState::Idle, Pigeon::EState::A}) {
        BallScene s({0, 8, 0});
        tivra::Scene* scene = s.ball->Owner().GetScene();
        tivra::SceneObject* b = scene->CreateObject("Pigeon");
        b->SetPosition({0, 8, 6});
        auto* bird = b->AddComponent<Pigeon>();
        for (const auto& [ref, radius] :
             {std::pair{&bird->ScareCollider, 2.5f}, std::pair{&bird->ImpactCollider, 0.9f}}) {
            auto* c = b->CreateChild("Trigger")->AddComponent<tivra::CapsuleCollider>();
            c->SetSize(radius, 2 * radius);
            c->SetTrigger(true);
            *ref = tivra::Ref<tivra::Collider>(c);
        }
        // The targets stand far off, so that the bird keeps to its place for the pass.
        bird->TargetA = bird->TargetB = tivra::Ref(scene->CreateObject("Far"));
        bird->TargetA->SetPosition({0, 8, 600});
        bird->forwardSpeed = 0;
        bird->pigeonYSpeed = 0;
        int exploded = 0;
        bird->onExploded = [&](Pigeon&) { ++exploded; };
        bird->SetState(start);
        s.ball->TakeShot(ShotParams(0, 0, 0), 20, 0);
        s.body->SetUseGravity(false);
        s.body->SetVelocity({0, 0, 0});
        s.Run(1.05f);
        s.body->SetVelocity({0, 0, 12});
        s.Run(1.5f);
        if (start == Pigeon::EState::Idle) {
            EXPECT_EQ(bird->State(), Pigeon::EState::SafetyA);
            EXPECT_EQ(exploded, 0);
            EXPECT_EQ(s.ball->PigeonMurderCount(), 0);
        } else {
            EXPECT_EQ(bird->State(), Pigeon::EState::Exploded);
            EXPECT_EQ(exploded, 1);
            EXPECT_EQ(s.ball->PigeonMurderCount(), 1);
        }
    }
}

}  // namespace
}  // namespace Tivra3PrimeFieldGoalKicker

namespace Tivra3PrimeFieldGoalKicker {
namespace {

// A ball kicked golden flies without gravity towards the golden target with its glow on and its hum started; judged,
// it is an ordinary ball again, glow and hum gone.
TEST(FieldGoalBall, AGoldenBallGlowsAndHumsUntilItIsJudged) {
    BallScene s({0, 0.2f, 0});
    tivra::SceneObject* target = s.ball->Owner().GetScene()->CreateObject("GoldenTarget");
    target->SetPosition({0, 6, 30});
    s.ball->goal->GoldenBallTarget = tivra::Ref(target);
    tivra::SceneObject* glow = s.ball->Owner().CreateChild("GoldenParticles");
    glow->SetActive(false);
    s.ball->goldenParticles = tivra::Ref(glow);
    std::vector<bool> hum;
    s.ball->onGoldenChanged = [&](bool on) { hum.push_back(on); };
    s.ball->goldenOnLaunch = [] { return true; };
    s.ball->TakeShot(ShotParams(0.6f, 0, 0), 20, 0);
    EXPECT_TRUE(s.ball->IsGoldenBall());
    EXPECT_TRUE(glow->ActiveSelf());
    EXPECT_EQ(hum, std::vector<bool>{true});
    s.Run(1);
    ASSERT_FALSE(s.made.has_value());
    // In flight it has turned its length along its path.
    const tivra::Vec3 v = s.body->Velocity();
    const tivra::Vec3 length = s.body->Rotation() * tivra::Vec3(1, 0, 0);
    EXPECT_GT(std::abs(glm::dot(length, v / glm::length(v))), 0.95f);
    s.Run(3);
    ASSERT_TRUE(s.made.has_value()) << "drawn to the target between the uprights";
    EXPECT_TRUE(*s.made);
    EXPECT_FALSE(s.ball->IsGoldenBall());
    EXPECT_FALSE(glow->ActiveSelf());
    EXPECT_EQ(hum, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace Tivra3PrimeFieldGoalKicker

namespace Tivra3PrimeFieldGoalKicker {
namespace {

// A kicked ball draws its trail while it flies; judged, the trail fades, and when the ball goes its ground marker
// and trail go with it instead of staying on the field.
TEST(FieldGoalBall, ABallsTrailAndGroundMarkerGoWithIt) {
    BallScene s({0, 0.2f, 0});
    tivra::Scene& scene = *s.ball->Owner().GetScene();
    tivra::SceneObject* marker = scene.CreateObject("BallGroundMarker");
    s.ball->groundMarker = tivra::Ref(marker);
    tivra::SceneObject* streak = scene.CreateObject("BallTrail");
    streak->AddComponent<tivra::MeshRenderer>();
    auto* trail = streak->AddComponent<BallTrail>();
    trail->target = tivra::Ref(&s.ball->Owner());
    s.ball->trail = tivra::Ref(trail);
    s.ball->TakeShot(ShotParams(0.5f, 0, 0), 20, 0);
    EXPECT_TRUE(trail->Emitting());
    s.Run(0.3f);
    EXPECT_GE(trail->PointCount(), 3) << "a ribbon behind the ball";
    s.Run(Ball::kFlightLimitSeconds);
    ASSERT_TRUE(s.made.has_value());
    EXPECT_FALSE(trail->Emitting());
    EXPECT_EQ(trail->PointCount(), 0) << "faded";
    const tivra::ObjectId ball = s.ball->Owner().Id(), markerId = marker->Id(), trailId = streak->Id();
    s.Run(Ball::kLingerSeconds + 1);
    EXPECT_EQ(tivra::Object::Find(ball), nullptr);
    EXPECT_EQ(tivra::Object::Find(markerId), nullptr);
    EXPECT_EQ(tivra::Object::Find(trailId), nullptr);
}

// The tee's ball comes from the world's pools under the ball manager: asked for again while one is there, nothing
// new comes; a ball gone after its kick goes back whole, and the next kick's ball is that object again, still, on
// the tee, its trail empty, while a hold on the old kick's ball is empty.
TEST(FieldGoalBall, TheTeesBallComesFromThePoolsAndGoesBackToThem) {
    tivra::Engine::Get().Reset();
    tivra::PhysicsWorld::Get().Reset();
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Tee");
    tivra::SceneObject* root = scene.CreateObject("World");
    auto* pools = root->CreateChild("Pools")->AddComponent<TivProto::PoolsManager>();
    auto* world = root->AddComponent<FGWorld>();
    world->poolsManager = tivra::Ref(pools);
    auto* jig = scene.CreateObject("PlayerJig")->AddComponent<PlayerJig>();
    jig->world = tivra::Ref<TivProto::ProtoWorld>(world);
    tivra::SceneObject* tee = jig->Owner().CreateChild("BallPoint");
    tee->SetLocalPosition({0, 0.3f, 0.5f});
    jig->BallPoint = tivra::Ref(tee);
    tivra::SceneObject* mgr = scene.CreateObject("BallMgr");
    jig->BallMgr = tivra::Ref(mgr);
    int built = 0;
    jig->BallPrefab = TivProto::MakePrefab("Ball", [&built](tivra::SceneObject* parent) {
        ++built;
        tivra::SceneObject* kit = parent->CreateChild("Ball");
        kit->AddComponent<TivProto::PoolObject>();
        tivra::SceneObject* b = kit->CreateChild("Ball");
        b->AddComponent<tivra::Rigidbody>()->SetMass(1);
        b->AddComponent<tivra::SphereCollider>()->SetRadius(0.12f);
        auto* ball = b->AddComponent<Ball>();
        ball->tuning = &ShippedTuning();
        tivra::SceneObject* streak = kit->CreateChild("BallTrail");
        streak->AddComponent<tivra::MeshRenderer>();
        auto* trail = streak->AddComponent<BallTrail>();
        trail->target = tivra::Ref(b);
        ball->trail = tivra::Ref(trail);
        return kit;
    });
    tivra::Engine::Get().StepFrames(1);

    jig->EnsureBall();
    jig->EnsureBall();
    Ball* first = jig->CurrentBall();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(first->Owner().Parent()->Parent(), mgr) << "under the ball manager";
    EXPECT_NEAR(glm::distance(first->Owner().Position(), tee->Position()), 0, 1e-5f);
    EXPECT_EQ(first->State(), Ball::EState::Idle);

    const BallRef kicked(jig->TakeShot(ShotParams(0.5f, 0, 0)));
    EXPECT_EQ(jig->CurrentBall(), nullptr);
    tivra::Engine::Get().StepFrames(10, 0.02f);
    first->Abort();
    EXPECT_EQ(kicked.TryGet(), nullptr) << "gone back to the pool";
    EXPECT_FALSE(first->Owner().ActiveInHierarchy());
    tivra::Engine::Get().StepFrames(1);  // the pool takes back what went on its next pass

    jig->EnsureBall();
    Ball* second = jig->CurrentBall();
    EXPECT_EQ(second, first) << "the same object, out of the pool again";
    EXPECT_EQ(built, 1);
    EXPECT_EQ(kicked.TryGet(), nullptr) << "a hold on the old kick is no hold on the new ball";
    EXPECT_EQ(second->State(), Ball::EState::Idle);
    EXPECT_NEAR(glm::distance(second->Owner().Position(), tee->Position()), 0, 1e-5f);
    EXPECT_EQ(glm::length(second->Velocity()), 0);
    EXPECT_FALSE(second->trail->Emitting());
    EXPECT_EQ(second->trail->PointCount(), 0);
    tivra::Engine::Get().Reset();
}

}  // namespace
}  // namespace Tivra3PrimeFieldGoalKicker
