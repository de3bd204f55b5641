#pragma once
// How the engine renders, times and simulates while a game (or the app scene) is active. Apply pushes every
// value into the engine in one pass and reports how long each group took.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/value.h"
#include "engine/render3d/render_quality.h"

namespace Tivra3PrimeAPI {

class Tivra3PrimeQualitySetting {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;

    int32_t m_pixelLightCount = 1;
    int32_t m_masterTextureLimit = 0;
    int32_t m_anisotropicFiltering = 0;
    int32_t m_antiAliasing = 0;
    bool m_softParticles = false;
    bool m_realtimeReflectionProbes = false;
    bool m_frontFaceBillboards = true;
    float m_resolutionScalingFactor = 1;
    bool m_textureStreaming = false;
    float m_lodBias = 0.3f;
    int32_t m_shadowMaskMode = 0;
    int32_t m_shadowQuality = 1;
    bool hasMowebShadowQualityOverride = false;
    int32_t mowebShadowQualityOverride = 0;
    int32_t m_shadowResolution = 2;
    int32_t m_shadowProjection = 0;
    float m_shadowDistance = 20;
    float m_shadowNearPlaneOffset = 3;
    int32_t m_shadowCascades = 1;
    float m_shadowCascade2Split = 0.333f;
    int32_t m_skinWeights = 4;
    int32_t m_vsync = 1;
    int32_t m_targetFramerate = 60;
    float m_skyboxRotation = 331;
    float web_resolution_override = -1;
    bool allowDeviceSleep = false;
    bool isLandscape = false;
    bool supportsMowebPortrait = true;
    bool supportsMowebLandscape = false;
    bool HasGravityOverride = false;
    tivra::Vec3 Gravity{0, -9.81f, 0};
    bool AutoSyncTransforms = true;
    bool ReuseCollisionCallbacks = false;
    float DefaultMaxAngularSpeed = 7;
    std::vector<int32_t> PhysicsLayerPairsToIgnore;
    bool HasFixedDeltaTimeOverride = false;
    float FixedDeltaTimeOverride = 0;
    float MaximumDeltaTime = 0.3333333f;
    bool AutoSimulatePhysics = true;
    float BounceThreshold = 2;
    float SleepThreshold = 0.005f;
    float DefaultContactOffset = 0.01f;
    int32_t DefaultSolverIterations = 6;
    int32_t DefaultSolverVelocityIterations = 1;

    // The engine settings that this asset drives, as last applied by any asset.
    struct Applied {
        int32_t targetFramerate = 60;
        int32_t vsync = 1;
        int32_t antiAliasing = 0;
        int32_t shadowQuality = 1;
        bool allowDeviceSleep = false;
        tivra::Vec3 gravity{0, -9.81f, 0};
        bool autoSimulatePhysics = true;
        bool reuseCollisionCallbacks = false;
        // Layer pairs (a <= b) whose collisions are ignored.
        std::vector<std::pair<int32_t, int32_t>> ignoredLayerPairs;
    };
    static const Applied& Current() { return applied; }
    // The container's own quality: 90 frames a second and 4-sample anti-aliasing.
    static void SetAppQuality(int32_t targetFramerate, int32_t antiAliasing);

    // Applies the asset; the result holds the seven timings in whole milliseconds.
    tivra::Value Apply() const;
    // The render quality the asset gives over `base`: its anti-aliasing and its shadows' kind, resolution and reach.
    tivra::RenderQuality RenderQualityOver(tivra::RenderQuality base) const;
    // Copies the engine's present physics and time settings into the asset (a tool step).
    void UpdateFromCurrentSettings();

private:
    static Applied applied;
};

}  // namespace Tivra3PrimeAPI
