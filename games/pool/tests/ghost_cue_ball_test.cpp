// The ghost cue-ball preview on the real table: copies fired along the aim with the real shot's impulse while the
// table stands frozen, and how each copy ends.

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "games/pool/physics/ball_movement_system.h"
#include "games/pool/physics/table_info.h"
#include "games/pool/shooting/aim_line.h"
#include "games/pool/shooting/ghost_cue_ball.h"
#include "games/pool/table/table_builder.h"
#include "games/pool/tests/table_fixture.h"

namespace Tivra3PrimePool::testing {
namespace {

using tivra::PhysicsWorld;
using tivra::Vec3;

struct GhostTable : TwoBallTable {
    void SetUp() override {
        TwoBallTable::SetUp();
        cueSO.InitializeSO();
        tivra::SceneObject* preview = scene->CreateObject("GhostCueBall");
        factory = preview->AddComponent<GhostCueBallFactory>();
        factory->build = [](tivra::SceneObject* parent) { return GhostCueBall::Build(parent, TableInfo::kBallRadius); };
        ghosts = preview->AddComponent<GhostCueBallSystem>();
        ghosts->ballMovementSystem = tivra::Ref(movement);
        ghosts->ghostCueBallFactory = tivra::Ref(factory);
        ghosts->cueSORef = &cueSO;
        ghosts->timerSORef = &timer;
        ghosts->tableSORef = &table;
        ghosts->InitializeSystem();
        cueSO.IsAimingActive.SetValue(true);
    }
    void Aim(Vec3 at, double power) {
        cueSO.CuePowerValue.SetValue(power);
        cueSO.CueRotationValue.SetValue(RotationTowards(cue->Owner().Position(), at));
    }
    void Run(float seconds) { tivra::Engine::Get().StepFrames(int(std::lround(seconds * 60))); }
    // Runs until the first copy starts to fade (its alpha rises to 1), or the time runs out; the time taken.
    float UntilFading(GhostCueBall& g, float limit) {
        float t = 0;
        while (t < limit && !(g.Alpha() > 0.9f)) {
            Run(1.0f / 60);
            t += 1.0f / 60;
        }
        return t;
    }
    GhostCueBall* First() const {
        return ghosts->AllSpawned().empty() ? nullptr : ghosts->AllSpawned().front().TryGet();
    }

    CueSO cueSO;
    GhostCueBallFactory* factory = nullptr;
    GhostCueBallSystem* ghosts = nullptr;
};

TEST_F(GhostTable, CopiesFollowTheAimOncePausedAndTheTableStandsFrozen) {
    // A soft shot that meets nothing, so that every copy lives its three seconds.
    Aim(cue->Owner().Position() + Vec3(-1, 0, 0), 0.05);
    // Listening but not enabled: nothing is fired and the table moves as ever.
    Run(2);
    EXPECT_TRUE(ghosts->AllSpawned().empty());
    EXPECT_FALSE(cue->rb.TryGet()->IsKinematic());
    ghosts->EnableGhostCueBall();
    EXPECT_TRUE(cue->rb.TryGet()->IsKinematic());
    EXPECT_TRUE(object->rb.TryGet()->IsKinematic());
    Run(0.9f);
    EXPECT_TRUE(ghosts->AllSpawned().empty()) << "fired before the pause after the aim";
    Run(0.2f);
    ASSERT_EQ(ghosts->AllSpawned().size(), 1u);
    EXPECT_TRUE(ghosts->IsSimulationActive());
    // A copy a second, the first still rolling; each passes through the others and the real cue ball.
    Run(1.0f);
    ASSERT_EQ(ghosts->AllSpawned().size(), 2u);
    const auto& all = ghosts->AllSpawned();
    EXPECT_TRUE(
        PhysicsWorld::Get().CollisionIgnored(*all[0].TryGet()->SphereCollider(), *all[1].TryGet()->SphereCollider()));
    for (const auto& g : all) {
        EXPECT_TRUE(PhysicsWorld::Get().CollisionIgnored(*g.TryGet()->SphereCollider(), *cue->sphereCollider.TryGet()));
    }
    // The real balls stand where they were; a change of the aim clears the copies at once.
    EXPECT_EQ(object->Owner().Position(), Vec3(0, TableInfo::kBallRadius, 0));
    Aim(Vec3(0.3f, 0, 0.5f), 0.6);
    for (const auto& g : all) {
        EXPECT_FALSE(g.TryGet()->Owner().ActiveSelf());
    }
    EXPECT_FALSE(ghosts->IsSimulationActive());
    ghosts->DisableGhostCueBall();
    EXPECT_FALSE(cue->rb.TryGet()->IsKinematic());
    EXPECT_FALSE(object->rb.TryGet()->IsKinematic());
    Run(2);
    EXPECT_FALSE(ghosts->IsSimulationActive());
}

TEST_F(GhostTable, ACopyGetsTheRealShotsImpulseAndHalfPowerWithoutOne) {
    const Vec3 at(0.2f, 0, 0.3f);
    auto speedFor = [&](double power) {
        ghosts->DisableGhostCueBall();
        Aim(at, power);
        ghosts->EnableGhostCueBall();
        ghosts->SpawnGhostCueBalls();
        GhostCueBall* g = nullptr;
        for (const auto& r : ghosts->AllSpawned()) {
            if (r.TryGet() && r.TryGet()->Owner().ActiveSelf()) {
                g = r.TryGet();
            }
        }
        return g ? g->Rb()->Velocity() : Vec3(0);
    };
    const Vec3 direction = DirectionFromRotation(float(RotationTowards(cue->Owner().Position(), at)));
    for (double power : {0.0, 0.5, 0.9}) {
        const double used = power == 0.0 ? 0.5 : power;
        const CueStrike strike = ComputeCueStrike(movement->config, direction, float(used), tivra::Vec2(0),
                                                  cue->Radius(), Vec3(0), movement->config.ballMass);
        const Vec3 v = speedFor(power);
        EXPECT_NEAR(glm::length(v), glm::length(strike.impulse) / movement->config.ballMass, 1e-3f) << power;
        EXPECT_GT(glm::dot(glm::normalize(v), direction), 0.999f) << power;
    }
}

TEST_F(GhostTable, EachCopyEndsByWhatItMeets) {
    // A ball: the fade starts at the contact, from full alpha, and the copy is back in its pool half a second later.
    Aim(object->Owner().Position(), 0.5);
    ghosts->EnableGhostCueBall();
    ghosts->SpawnGhostCueBalls();
    GhostCueBall* g = First();
    ASSERT_TRUE(g);
    EXPECT_FLOAT_EQ(g->Alpha(), 0.5f);
    // The aiming line looks through the copy rolling along it.
    Run(2.0f / 60);
    const AimCollision seen = CalculateAimLine(*movement, DirectionFromRotation(float(cueSO.CueRotationValue.Value())));
    EXPECT_EQ(seen.kind, AimCollision::Kind::Ball);
    EXPECT_EQ(seen.TargetBall, 1);
    EXPECT_LT(UntilFading(*g, 1), 1);
    Run(0.25f);
    EXPECT_GT(g->Alpha(), 0.2f);
    EXPECT_TRUE(g->Owner().ActiveSelf());
    Run(0.3f);
    EXPECT_FALSE(g->Owner().ActiveSelf());

    // A cushion: a fifth of a second more at its own alpha, then the fade.
    ghosts->DisableGhostCueBall();
    Aim(cue->Owner().Position() + Vec3(1, 0, 0), 0.6);
    ghosts->EnableGhostCueBall();
    ghosts->SpawnGhostCueBalls();
    g = nullptr;
    for (const auto& r : ghosts->AllSpawned()) {
        if (r.TryGet()->Owner().ActiveSelf()) {
            g = r.TryGet();
        }
    }
    ASSERT_TRUE(g);
    // From the cue ball's spot the cushion is half a metre away: it is met well within a second.
    float t = 0;
    while (t < 1 && g->Rb()->Velocity().x > 0) {
        Run(1.0f / 60);
        t += 1.0f / 60;
    }
    EXPECT_LT(t, 1);
    EXPECT_FLOAT_EQ(g->Alpha(), 0.5f);
    EXPECT_GT(UntilFading(*g, 1), 0.1f);

    // Nothing met: the copy fades after three seconds of engine time, also while the game stands still, and the
    // still game moves it no further.
    ghosts->DisableGhostCueBall();
    Aim(cue->Owner().Position() + Vec3(-1, 0, 0), 0.05);
    ghosts->EnableGhostCueBall();
    ghosts->SpawnGhostCueBalls();
    g = nullptr;
    for (const auto& r : ghosts->AllSpawned()) {
        if (r.TryGet()->Owner().ActiveSelf()) {
            g = r.TryGet();
        }
    }
    ASSERT_TRUE(g);
    Run(0.5f);
    timer.TimeScaleValue.SetValue(0);
    const Vec3 still = g->Owner().Position();
    Run(2.3f);
    EXPECT_EQ(g->Owner().Position(), still);
    EXPECT_FLOAT_EQ(g->Alpha(), 0.5f);
    Run(0.3f);
    EXPECT_GT(g->Alpha(), 0.9f);
}

}  // namespace
}  // namespace Tivra3PrimePool::testing
