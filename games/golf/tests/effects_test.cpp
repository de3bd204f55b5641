// The course's effects: which kind a bounce and a strike show, the template each kind spawns, and how long a pooled
// effect lives.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "games/golf/physics/game_tuning.h"
#include "games/golf/presentation/flag_view.h"
#include "games/golf/presentation/golf_effects.h"
#include "games/golf/presentation/golf_sounds.h"
#include "games/golf/presentation/wind_view.h"

namespace Tivra3PrimeGolf {
namespace {

TEST(GolfEffects, ABounceShowsItsSurfacesPuffByTheSpeedBeforeIt) {
    using S = ESurfaceType;
    struct Case {
        S surface;
        float speed;
        std::optional<EVFX> shown;
    };
    const Case cases[] = {
        {S::Dirt, 9.5f, EVFX::HitDirt},
        {S::Rock, 9.0f, std::nullopt},
        {S::Sand, 2, EVFX::HitSand},
        {S::Green, 30, std::nullopt},
        {S::Fringe, 12.5f, EVFX::HitGrass},
        {S::Fairway, 12.0f, EVFX::HitGrassSmall},
        {S::LightRough, 20, EVFX::HitGrass},
        {S::Rough, 13, EVFX::HitRough},
        {S::DeepRough, 5, EVFX::HitRoughSmall},
        {S::OutOfBounds, 30, std::nullopt},
        {S::Path, 14, EVFX::HitPath},
        {S::Path, 3, EVFX::HitPathSmall},
        {S::_INVALID, 30, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BounceEffect(c.surface, c.speed), c.shown) << int(c.surface) << " at " << c.speed;
    }
    // The rough's kinds spawn the grass's templates.
    EXPECT_EQ(TemplateOf(EVFX::HitRough), TemplateOf(EVFX::HitGrass));
    EXPECT_EQ(TemplateOf(EVFX::HitRoughSmall)->name, "VFX_HitGrassSmall");
    EXPECT_EQ(TemplateOf(EVFX::InWater)->name, "VFX_InWater");
    EXPECT_EQ(TemplateOf(EVFX::_NUM), nullptr);
}

TEST(GolfEffects, ALandingSoundsOfItsSurfaceAndLeavesRustleByTheirDistance) {
    using S = ESurfaceType;
    const std::pair<S, const char*> cases[] = {
        {S::Dirt, "ball_land_dirt"},       {S::Rock, "ball_land_dirt"},
        {S::Path, "ball_land_dirt"},       {S::Sand, "ball_land_bunker"},
        {S::Green, "ball_land_green"},     {S::Fringe, "ball_land_fringe"},
        {S::Fairway, "ball_land_fairway"}, {S::LightRough, "ball_land_light_rough"},
        {S::Rough, "ball_land_rough"},     {S::DeepRough, "ball_land_rough"},
        {S::OutOfBounds, "ball_land_oob"}, {S::_INVALID, ""},
    };
    for (const auto& [surface, sound] : cases) {
        EXPECT_STREQ(GolfSounds::LandSoundFor(surface), sound) << int(surface);
    }
    EXPECT_EQ(VFXMgr::BallHitLeavesDistToVolume(10), 1);
    EXPECT_EQ(VFXMgr::BallHitLeavesDistToVolume(150), 0);
    EXPECT_GT(VFXMgr::BallHitLeavesDistToVolume(60), 0.4f);
}

TEST(GolfEffects, AStrikeShowsThePuffOfItsLie) {
    using S = ESurfaceType;
    using T = EShotType;
    struct Case {
        T type;
        S surface;
        std::optional<EVFX> shown;
    };
    const Case cases[] = {
        {T::Tee, S::Rough, EVFX::StrikeFromTee},
        {T::Putt, S::Fairway, EVFX::StrikePutt},
        {T::Strike, S::OutOfBounds, std::nullopt},
        {T::Strike, S::DeepRough, EVFX::StrikeFromRough},
        {T::Strike, S::Fringe, EVFX::StrikeFromFair},
        {T::Strike, S::Path, EVFX::StrikeFromDirt},
        {T::Strike, S::Sand, EVFX::StrikeFromSand},
        {T::Strike, S::Green, EVFX::StrikePutt},
        {T::None, S::Sand, std::nullopt},
    };
    for (const Case& c : cases) {
        ShotContext context;
        context.type = c.type;
        context.surfaceType = c.surface;
        EXPECT_EQ(StrikeEffect(context), c.shown) << int(c.type) << "/" << int(c.surface);
    }
}

class GolfEffectLife : public ::testing::Test {
protected:
    void SetUp() override { tivra::Engine::Get().Reset(); }
    void TearDown() override { tivra::Engine::Get().Reset(); }
};

TEST_F(GolfEffectLife, AnEffectEndsAtItsLifespanOrWithItsLastParticleAndIsUsedAgain) {
    tivra::Scene& scene = tivra::Engine::Get().Scenes().CreateScene("Effects");
    auto* manager = scene.CreateObject("VFXMgr")->AddComponent<VFXMgr>();

    EffectTemplate longLived;
    longLived.particleLife = 8;
    longLived.lifespan = 5;
    auto* effect = scene.CreateObject("Effect")->AddComponent<ParticleEffect>();
    effect->Spawn(longLived, Vec3(0), nullptr, 1);
    for (int i = 0; i < 245; ++i) {
        effect->Step(0.02f);
    }
    EXPECT_TRUE(effect->Live());
    effect->Step(0.2f);
    EXPECT_FALSE(effect->Live());

    EffectTemplate untilGone = longLived;
    untilGone.particleLife = 0.5f;
    untilGone.lifespan = 0;
    effect->Spawn(untilGone, Vec3(0), nullptr, 2);
    effect->Step(0.3f);
    EXPECT_TRUE(effect->Live());
    for (int i = 0; i < 10 && effect->Live(); ++i) {
        effect->Step(0.1f);
    }
    EXPECT_FALSE(effect->Live());
    EXPECT_EQ(effect->LiveParticles(), 0);

    // A kind without a template spawns nothing; one with spawns, and a finished effect is taken again.
    EXPECT_FALSE(manager->Trigger(EVFX::_NUM, Vec3(0)));
    EXPECT_TRUE(manager->Trigger(EVFX::HitSand, Vec3(1, 2, 3)));
    EXPECT_EQ(manager->ActiveEffects(), 1);
    EXPECT_TRUE(manager->Trigger(EVFX::InWater, Vec3(0)));
    EXPECT_EQ(manager->ActiveEffects(), 2);
    EXPECT_EQ(manager->Spawned(), 2);
}

TEST(GolfWindVisuals, StrengthDrivesTheStreaksAndCalmShowsWhenTheyAreOff) {
    // At 0.5 m/s or less the air is calm: clear streaks, slow and long-lived, five a second, no scrolling.
    for (const Vec3 calm : {Vec3(0), Vec3(0.3f, 0, 0.4f)}) {
        const WindVisuals v = WindVisualsFor(calm, false);
        EXPECT_EQ(v.strength, 0);
        EXPECT_EQ(v.alpha, 0);
        EXPECT_EQ(v.startSpeed, 2);
        EXPECT_EQ(v.lifetimeMultiplier, 16);
        EXPECT_EQ(v.emissionRate, 5);
        EXPECT_EQ(v.windSpeed, 0);
    }
    // 6.5 m/s from the west: strength 6, the rig turned to face +x, the noise scrolling toward -x.
    const WindVisuals v = WindVisualsFor(Vec3(6.5f, 0, 0), false);
    EXPECT_FLOAT_EQ(v.strength, 6);
    EXPECT_FLOAT_EQ(v.alpha, 0.25f);
    EXPECT_FLOAT_EQ(v.startSpeed, 92);
    EXPECT_FLOAT_EQ(v.lifetimeMultiplier, 8 / 6.5f);
    EXPECT_FLOAT_EQ(v.emissionRate, 17);
    EXPECT_FLOAT_EQ(v.windSpeed, 0.06f);
    EXPECT_FLOAT_EQ(v.windPower, 0.9f);
    EXPECT_FLOAT_EQ(v.yawDegrees, 90);
    EXPECT_EQ(v.direction, Vec2(-1, 0));
    // A wind from the south turns the rig to face +z.
    EXPECT_NEAR(WindVisualsFor(Vec3(0, 0, 3), false).yawDegrees, 0, 1e-4f);
    // Switched off, the streaks show calm air.
    EXPECT_EQ(WindVisualsFor(Vec3(6.5f, 0, 0), true).strength, 0);
}

TEST(GolfWindVisuals, TheLoopFollowsTheRealWindWhileShotsAreTaken) {
    constexpr float kMph = 1 / 2.236936f;
    struct Case {
        float mph;
        bool playing;
        EWindLevel level;
    };
    const Case cases[] = {
        {0.5f, true, EWindLevel::Off},    {1.5f, true, EWindLevel::Light}, {5.5f, true, EWindLevel::Medium},
        {9.9f, true, EWindLevel::Medium}, {10.5f, true, EWindLevel::High}, {20, false, EWindLevel::Off},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindLevelFor(Vec3(c.mph * kMph, 0, 0), c.playing), c.level) << c.mph;
    }
    for (const EState state : {EState::Init, EState::Ready, EState::StartScreen, EState::LoadingHole, EState::Interhole,
                               EState::PreFini, EState::Fini}) {
        EXPECT_FALSE(PlaysWindAudio(state)) << StateName(state);
    }
    for (const EState state :
         {EState::ShotIntro, EState::PlanningIdle, EState::PuttingAuto, EState::LiveShot, EState::ShotDrop}) {
        EXPECT_TRUE(PlaysWindAudio(state)) << StateName(state);
    }
    EXPECT_STREQ(WindLoopName(EWindLevel::High), "wind_heavy");
}

TEST(GolfFlagWind, TheWindsColourAndTheFlapsLoopFollowTheWindAndTheFlagsPlace) {
    constexpr float kMph = 1 / 2.236936f;
    const std::vector<tivra::Color> ramp = {tivra::Color(1, 1, 1, 1), tivra::Color(0, 0, 1, 1)};
    EXPECT_EQ(FlagView::GetWindColor(3, {}), tivra::Color::White());
    EXPECT_EQ(FlagView::GetWindColor(0, ramp), ramp[0]);
    // 2 mph reads halfway between the first two entries; 4 mph and more the last.
    const tivra::Color half = FlagView::GetWindColor(2 * kMph, ramp);
    EXPECT_NEAR(half.r, 0.5f, 1e-4f);
    EXPECT_NEAR(half.b, 1, 1e-4f);
    EXPECT_EQ(FlagView::GetWindColor(9 * kMph, ramp), ramp[1]);

    using V = FlagView::EVisState;
    using L = FlagView::EWindLevel;
    EXPECT_EQ(FlagView::WindLevelFor(V::Distant, 20 * kMph), L::Off);
    EXPECT_EQ(FlagView::WindLevelFor(V::Removed, 20 * kMph), L::Off);
    EXPECT_EQ(FlagView::WindLevelFor(V::Normal, 0), L::Light);
    EXPECT_EQ(FlagView::WindLevelFor(V::Raised, 7 * kMph), L::Medium);
    EXPECT_EQ(FlagView::WindLevelFor(V::Normal, 11 * kMph), L::High);
    EXPECT_EQ(FlagView::DistanceToVolume(5), 1);
    EXPECT_EQ(FlagView::DistanceToVolume(100), 0);
    EXPECT_NEAR(FlagView::DistanceToVolume(55), 0.5f, 1e-5f);
}

TEST(GolfFlagWind, TheStickBendsDownwindAndTheClothRipplesAcrossTheWind) {
    constexpr float kMph = 1 / 2.236936f;
    // 12 mph from the west: the stick at 0.75 of its bend, the flutter 12 mph in m/s over ten, the tangent the
    // wind's direction turned a quarter turn about the vertical.
    const FlagView::WindDisplay blowing = FlagView::WindDisplayFor(Vec3(12 * kMph, 0, 0));
    EXPECT_NEAR(blowing.windPct, 0.75f, 1e-5f);
    EXPECT_NEAR(blowing.windFlutter, 12 * kMph / 10, 1e-6f);
    EXPECT_NEAR(blowing.windTangent.x, 0, 1e-6f);
    EXPECT_NEAR(blowing.windTangent.z, -1, 1e-6f);
    EXPECT_EQ(blowing.windTangent.w, 0);
    // The top of a bent stick leans downwind (+x) by three quarters of the most it bends.
    const Vec3 top = FlagView::StickBend(blowing) * Vec3(0, 1, 0);
    EXPECT_GT(top.x, 0);
    EXPECT_NEAR(glm::degrees(std::asin(top.x)), FlagView::kMaxStickBend * 0.75f, 1e-3f);
    EXPECT_NEAR(top.z, 0, 1e-6f);
    // A gale bends it no further than the most; still air leaves the tangent zero and the stick upright.
    const Vec3 galeTop = FlagView::StickBend(FlagView::WindDisplayFor(Vec3(0, 0, -40 * kMph))) * Vec3(0, 1, 0);
    EXPECT_NEAR(glm::degrees(std::asin(-galeTop.z)), FlagView::kMaxStickBend, 1e-3f);
    const FlagView::WindDisplay still = FlagView::WindDisplayFor(Vec3(0.000001f, 0, 0));
    EXPECT_EQ(still.windTangent, tivra::Vec4(0));
    EXPECT_EQ(FlagView::StickBend(still) * Vec3(0, 1, 0), Vec3(0, 1, 0));
}

TEST(GolfCup, TheCupsSquareLiesOnTheGroundOfASlopeAndShowsTheHole) {
    // A 100 m field rising 0.5 m a metre eastward: every vertex of the square sits on it, just above.
    std::vector<float> heights(9);
    for (int z = 0; z < 3; ++z) {
        for (int x = 0; x < 3; ++x) {
            heights[size_t(z * 3 + x)] = 30.0f + float(x) * 25.0f;
        }
    }
    const TerrainField ground(3, 100, 9, heights);
    const Vec3 centre(10, ground.WorldHeight(Vec3(10, 0, -5)), -5);
    const tivra::MeshPtr cup = FlagView::GenerateMesh(ground, centre, FlagView::kCupSquare, FlagView::kCupLift);
    ASSERT_EQ(cup->VertexCount(), 9u);
    float lowest = 1e9f, highest = -1e9f;
    for (size_t i = 0; i < cup->positions.size(); ++i) {
        const Vec3 world = centre + cup->positions[i];
        EXPECT_NEAR(world.y, ground.WorldHeight(world) + FlagView::kCupLift, 1e-4f);
        EXPECT_NEAR(std::fabs(cup->positions[i].x), cup->uvs[i].x == 0.5f ? 0 : FlagView::kCupSquare / 2, 1e-6f);
        lowest = std::min(lowest, cup->positions[i].y);
        highest = std::max(highest, cup->positions[i].y);
    }
    // Its edge rises across the square's width with the slope: a flat square would not.
    EXPECT_NEAR(highest - lowest, FlagView::kCupSquare * 0.5f, 1e-3f);
    ASSERT_EQ(cup->indices.size(), 24u);
    for (size_t i = 0; i < cup->indices.size(); i += 3) {
        const Vec3 a = cup->positions[cup->indices[i]], b = cup->positions[cup->indices[i + 1]],
                   c = cup->positions[cup->indices[i + 2]];
        EXPECT_GT(glm::cross(b - a, c - a).y, 0) << "triangle " << i / 3;
    }
    // The picture: a clear mouth as wide as the hole (the ground is cut there), a light lip, clear corners.
    const std::vector<uint8_t> pixels = FlagView::CupPixels();
    constexpr int kN = FlagView::kCupTextureSize;
    ASSERT_EQ(pixels.size(), size_t(kN * kN * 4));
    auto at = [&](int x, int y) { return &pixels[size_t((y * kN + x) * 4)]; };
    EXPECT_EQ(at(kN / 2, kN / 2)[3], 0) << "the mouth shows the cut and the liner";
    // The mouth reaches as far as the hole's radius on the square, within a texel.
    const int mouthEdge = kN / 2 + int(FlagView::kRadius / FlagView::kCupSquare * kN) - 2;
    EXPECT_EQ(at(mouthEdge, kN / 2)[3], 0);
    EXPECT_EQ(at(mouthEdge + 2, kN / 2)[3], 255);
    EXPECT_GT(at(mouthEdge + 2, kN / 2)[1], 200) << "the lip";
    EXPECT_EQ(at(0, 0)[3], 0);
    EXPECT_EQ(at(kN - 1, kN / 2)[3], 0);
    // The liner under the mouth: its rim on the sloping ground all round, just under it, down to its floor.
    const tivra::MeshPtr liner = FlagView::CupLinerMesh(ground, centre, FlagView::kMouthRadius, FlagView::kLinerDepth);
    ASSERT_EQ(liner->colors.size(), liner->positions.size());
    int rims = 0;
    for (size_t i = 0; i < liner->positions.size(); ++i) {
        const Vec3 p = liner->positions[i];
        const Vec3 world = centre + p;
        if (p.y > -FlagView::kLinerDepth + 1e-4f) {
            ++rims;
            EXPECT_NEAR(std::hypot(p.x, p.z), FlagView::kMouthRadius, 1e-5f);
            EXPECT_NEAR(world.y, ground.WorldHeight(world) - 0.002f, 1e-4f);
        } else {
            EXPECT_NEAR(p.y, -FlagView::kLinerDepth, 1e-6f);
        }
    }
    EXPECT_EQ(rims, 25);
    EXPECT_EQ(FlagView::CupTexture(), FlagView::CupTexture()) << "made once";
}

}  // namespace
}  // namespace Tivra3PrimeGolf
