#include <gtest/gtest.h>

#include "engine/gfx/display.h"
#include "engine/physics/physics_world.h"
#include "engine/render3d/render_quality.h"
#include "sdk/api/tivra3prime_quality_setting.h"

namespace Tivra3PrimeAPI {
namespace {

TEST(QualitySetting, ApplyDrivesTheThreeDimensionalDrawing) {
    using tivra::RenderQuality;
    struct Case {
        int32_t shadowQuality, resolution, antiAliasing;
        RenderQuality::Shadows shadows;
        int mapSize;
    };
    for (Case c :
         {Case{0, 1, 0, RenderQuality::Shadows::Off, 1024}, Case{1, 0, 2, RenderQuality::Shadows::Hard, 512},
          Case{2, 3, 8, RenderQuality::Shadows::Soft, 4096}, Case{2, 9, 4, RenderQuality::Shadows::Soft, 4096}}) {
        Tivra3PrimeQualitySetting asset;
        asset.m_shadowQuality = c.shadowQuality;
        asset.m_shadowResolution = c.resolution;
        asset.m_antiAliasing = c.antiAliasing;
        asset.m_shadowDistance = 35;
        asset.Apply();
        const RenderQuality& q = RenderQuality::Current();
        EXPECT_EQ(q.shadows, c.shadows);
        EXPECT_EQ(q.ShadowMapSize(), c.mapSize);
        EXPECT_EQ(q.antiAliasing, c.antiAliasing);
        EXPECT_FLOAT_EQ(q.shadowDistance, 35);
    }
    // The container's own quality keeps the shadows and sets the sampling.
    Tivra3PrimeQualitySetting::SetAppQuality(90, 4);
    EXPECT_EQ(RenderQuality::Current().antiAliasing, 4);
    EXPECT_EQ(RenderQuality::Current().shadows, RenderQuality::Shadows::Soft);
    RenderQuality::Reset();
}

TEST(QualitySetting, ApplyPacesTheDisplay) {
    using tivra::Display;
    Tivra3PrimeQualitySetting asset;
    asset.m_vsync = 0;
    asset.m_targetFramerate = 30;
    asset.allowDeviceSleep = true;
    asset.Apply();
    EXPECT_EQ(Display::VsyncCount(), 0);
    EXPECT_EQ(Display::TargetFrameRate(), 30);
    EXPECT_DOUBLE_EQ(Display::FrameInterval(), 1.0 / 30);
    EXPECT_TRUE(Display::ScreenSleepAllowed());
    // The container's screens run at 90 and keep the asset's refresh wait.
    Tivra3PrimeQualitySetting::SetAppQuality(90, 4);
    EXPECT_EQ(Display::TargetFrameRate(), 90);
    EXPECT_EQ(Display::VsyncCount(), 0);
    EXPECT_DOUBLE_EQ(Display::FrameInterval(), 1.0 / 90);
    // A new asset: on the refresh at 60, and the screen never sleeps; no target holds nothing back.
    Tivra3PrimeQualitySetting fresh;
    fresh.Apply();
    EXPECT_EQ(Display::VsyncCount(), 1);
    EXPECT_EQ(Display::TargetFrameRate(), 60);
    EXPECT_FALSE(Display::ScreenSleepAllowed());
    fresh.m_targetFramerate = -1;
    fresh.Apply();
    EXPECT_EQ(Display::FrameInterval(), 0);
    Tivra3PrimeQualitySetting().Apply();
    tivra::RenderQuality::Reset();
}

TEST(QualitySetting, ApplyDrivesThePhysicsWorld) {
    tivra::PhysicsWorld& world = tivra::PhysicsWorld::Get();
    Tivra3PrimeQualitySetting first;
    first.HasGravityOverride = true;
    first.Gravity = tivra::Vec3(0, -4, 0);
    first.PhysicsLayerPairsToIgnore = {8, 9, 3};  // the trailing odd number is skipped
    first.BounceThreshold = 0.5f;
    first.AutoSimulatePhysics = false;
    first.SleepThreshold = 0.02f;
    first.DefaultContactOffset = 0.004f;
    first.DefaultSolverIterations = 4;
    first.DefaultSolverVelocityIterations = 3;
    first.DefaultMaxAngularSpeed = 12;
    first.AutoSyncTransforms = false;
    first.Apply();
    EXPECT_FLOAT_EQ(world.SleepThreshold(), 0.02f);
    EXPECT_FLOAT_EQ(world.DefaultContactOffset(), 0.004f);
    EXPECT_EQ(world.SolverIterations(), 4);
    EXPECT_EQ(world.SolverVelocityIterations(), 3);
    EXPECT_FLOAT_EQ(world.DefaultMaxAngularVelocity(), 12);
    EXPECT_FALSE(world.AutoSyncTransforms());
    EXPECT_EQ(world.Gravity(), tivra::Vec3(0, -4, 0));
    EXPECT_FALSE(world.LayersCollide(8, 9));
    EXPECT_FALSE(world.LayersCollide(9, 8));
    EXPECT_TRUE(world.LayersCollide(3, 3));
    EXPECT_FLOAT_EQ(world.BounceThreshold(), 0.5f);
    EXPECT_FALSE(world.AutoSimulation());

    // What the world holds now is what the tool step reads back.
    Tivra3PrimeQualitySetting copy;
    copy.UpdateFromCurrentSettings();
    EXPECT_TRUE(copy.HasGravityOverride);
    EXPECT_EQ(copy.PhysicsLayerPairsToIgnore, (std::vector<int32_t>{8, 9}));
    EXPECT_FLOAT_EQ(copy.DefaultMaxAngularSpeed, 12);
    EXPECT_FALSE(copy.AutoSyncTransforms);

    // The next asset's pairs replace the last one's, and its defaults come back.
    Tivra3PrimeQualitySetting second;
    second.PhysicsLayerPairsToIgnore = {2, 1, 40, 1};
    second.DefaultContactOffset = 0;  // no offset at all: warned about, and the last one stays
    second.Apply();
    EXPECT_FLOAT_EQ(world.DefaultContactOffset(), 0.004f);
    EXPECT_FLOAT_EQ(world.SleepThreshold(), 0.005f);
    EXPECT_EQ(world.SolverIterations() + world.SolverVelocityIterations(), 7);
    EXPECT_TRUE(world.LayersCollide(8, 9));
    EXPECT_FALSE(world.LayersCollide(1, 2));
    EXPECT_EQ(world.Gravity(), tivra::Vec3(0, -9.81f, 0));
    EXPECT_TRUE(world.AutoSimulation());
    copy.UpdateFromCurrentSettings();
    EXPECT_FALSE(copy.HasGravityOverride);
    EXPECT_EQ(copy.PhysicsLayerPairsToIgnore, (std::vector<int32_t>{1, 2}));

    // A world a little off the default gravity counts as an override.
    world.SetGravity(tivra::Vec3(0, -9.8f, 0));
    copy.UpdateFromCurrentSettings();
    EXPECT_TRUE(copy.HasGravityOverride);
    world.Reset();
}

}  // namespace
}  // namespace Tivra3PrimeAPI
