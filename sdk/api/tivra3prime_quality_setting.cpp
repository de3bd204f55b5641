/*
 * Carries a quality asset's values into the engine and reads some of them back. Apply goes through
 * rendering, frame pacing, time steps and physics in turn and returns how long each stage took.
 * The static record holds what was last applied and is shared by all assets; SetAppQuality takes
 * the vsync choice from it, and UpdateFromCurrentSettings the choice about collision callbacks,
 * which the engine doesn't keep.
 */
#include "sdk/api/tivra3prime_quality_setting.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/gfx/display.h"
#include "engine/physics/physics_world.h"
#include "engine/render3d/render_quality.h"

namespace Tivra3PrimeAPI {

Tivra3PrimeQualitySetting::Applied Tivra3PrimeQualitySetting::applied;

void Tivra3PrimeQualitySetting::SetAppQuality(int32_t targetFramerate, int32_t antiAliasing) {
    applied.targetFramerate = targetFramerate;
    applied.antiAliasing = antiAliasing;
    // Pacing takes both values at once, so the vsync choice of the last Apply is passed along, or
    // the record's initial one if none has run.
    tivra::Display::SetFramePacing(applied.vsync, targetFramerate);
    // The current quality is read first and only one field changed, so the shadow settings stay as
    // they are.
    tivra::RenderQuality quality = tivra::RenderQuality::Current();
    quality.antiAliasing = antiAliasing;
    tivra::RenderQuality::Set(quality);
}

// Works on a copy: fields not assigned here pass through from base, and nothing reaches the
// renderer until the caller sets the result.
tivra::RenderQuality Tivra3PrimeQualitySetting::RenderQualityOver(tivra::RenderQuality base) const {
    base.antiAliasing = m_antiAliasing;
    // 0 no shadows, 1 hard only, 2 hard and soft; the resolution runs from low (0) to very high (3).
    base.shadows = m_shadowQuality <= 0   ? tivra::RenderQuality::Shadows::Off
                   : m_shadowQuality == 1 ? tivra::RenderQuality::Shadows::Hard
                                          : tivra::RenderQuality::Shadows::Soft;
    base.shadowResolution = std::clamp(m_shadowResolution, 0, 3);
    base.shadowDistance = m_shadowDistance;
    return base;
}

tivra::Value Tivra3PrimeQualitySetting::Apply() const {
    auto& clock = tivra::Clock::Get();
    const double total = clock.MonotonicSeconds();
    double step = total;
    tivra::Value timings = tivra::Value::MakeObject();
    // Stores the time since the last restart, cut to whole milliseconds: 12.9 ms is kept as 12.
    // Restarting makes the next lap cover its own stage only.
    auto lap = [&](const char* key, bool restart = true) {
        double now = clock.MonotonicSeconds();
        timings[key] = int64_t((now - step) * 1000.0);
        if (restart) {
            step = now;
        }
    };

    // Only recorded at this point; the renderer gets it together with the shadows below, so its
    // cost counts toward that stage.
    applied.antiAliasing = m_antiAliasing;
    lap("quality_substep_rendering_ms");

    // A phone's web player is no target of this build, so the web override never applies.
    applied.shadowQuality = m_shadowQuality;
    tivra::RenderQuality::Set(RenderQualityOver(tivra::RenderQuality::Current()));
    lap("quality_substep_shadows_ms");

    applied.vsync = m_vsync;
    applied.targetFramerate = m_targetFramerate;
    applied.allowDeviceSleep = allowDeviceSleep;
    tivra::Display::SetFramePacing(m_vsync, m_targetFramerate);
    // Touches are always read with every finger; the screen sleeps only when the asset allows it.
    tivra::Display::SetScreenSleep(allowDeviceSleep);
    lap("quality_substep_otherQualitySettings_ms");

    // Nothing runs between this lap and the one before, so the entry stays near 0.
    lap("quality_substep_shaderVariants_ms");

    tivra::Time::SetFixedDeltaTime(HasFixedDeltaTimeOverride ? FixedDeltaTimeOverride : kDefaultFixedDeltaTime);
    tivra::Time::SetMaximumDeltaTime(MaximumDeltaTime);
    // Set whatever the asset holds, so a pause or slow motion in force ends here.
    tivra::Time::SetTimeScale(1);
    tivra::PhysicsWorld& world = tivra::PhysicsWorld::Get();
    // Without an override the default is set explicitly, or the gravity of an earlier asset would
    // remain.
    applied.gravity = HasGravityOverride ? Gravity : tivra::Vec3(0, -9.81f, 0);
    world.SetGravity(applied.gravity);
    world.SetAutoSyncTransforms(AutoSyncTransforms);
    // The engine hands contacts to listeners by reference and makes no callback objects, so there is nothing to
    // reuse; the choice is kept for the tool step to read back.
    applied.reuseCollisionCallbacks = ReuseCollisionCallbacks;
    world.SetDefaultMaxAngularVelocity(DefaultMaxAngularSpeed);
    // Every pair collides again before this asset's own pairs are ignored, so an earlier asset's pairs don't stay.
    for (int a = 0; a < 32; ++a) {
        // Starting b at a visits each pair once and includes a layer with itself: 32 * 33 / 2 =
        // 528 calls.
        for (int b = a; b < 32; ++b) {
            world.SetLayerCollision(a, b, true);
        }
    }
    applied.ignoredLayerPairs.clear();
    // The list is flat, two entries to a pair: {3, 5, 8} ignores 3 with 5 and passes over the lone
    // 8. Writing the limit as size() - 1 would wrap around for an empty list.
    for (size_t i = 0; i + 1 < PhysicsLayerPairsToIgnore.size(); i += 2) {
        int32_t a = PhysicsLayerPairsToIgnore[i];
        int32_t b = PhysicsLayerPairsToIgnore[i + 1];
        if (a < 0 || a > 31 || b < 0 || b > 31) {
            tivra::Log::Warning("quality settings: no layer pair " + std::to_string(a) + ", " + std::to_string(b));
            continue;
        }
        world.SetLayerCollision(a, b, false);
        // The smaller layer goes first, so 5, 3 and 3, 5 are recorded alike.
        applied.ignoredLayerPairs.emplace_back(a < b ? a : b, a < b ? b : a);
    }
    world.SetBounceThreshold(BounceThreshold);
    world.SetSleepThreshold(SleepThreshold);
    // NaN fails the first test and infinity the second; the world then keeps the offset it had.
    if (DefaultContactOffset > 0 && std::isfinite(DefaultContactOffset)) {
        world.SetDefaultContactOffset(DefaultContactOffset);
    } else {
        tivra::Log::Warning("quality settings: a contact offset must be above 0, not " +
                            std::to_string(DefaultContactOffset));
    }
    world.SetSolverIterations(DefaultSolverIterations, DefaultSolverVelocityIterations);
    applied.autoSimulatePhysics = AutoSimulatePhysics;
    world.SetAutoSimulation(AutoSimulatePhysics);
    lap("quality_substep_physics_ms");

    lap("quality_substep_lightProbes_ms", false);
    // Measured from the start and not added up from the stages, whose sum can be lower because
    // each is cut to whole milliseconds.
    timings["quality_settings_total_ms"] = int64_t((clock.MonotonicSeconds() - total) * 1000.0);
    return timings;
}

// The reverse of Apply for the fields assigned here; the others keep the values they had.
void Tivra3PrimeQualitySetting::UpdateFromCurrentSettings() {
    tivra::PhysicsWorld& world = tivra::PhysicsWorld::Get();
    tivra::Vec3 gravity = world.Gravity();
    tivra::Vec3 fallback(0, -9.81f, 0);
    tivra::Vec3 d = gravity - fallback;
    // A gravity within 0.001 of the default is no override: -9.8105 counts as default, -9.8
    // doesn't. Without the override, Apply sets the exact default and not the value stored below.
    HasGravityOverride = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) > 0.001f;
    Gravity = gravity;
    AutoSyncTransforms = world.AutoSyncTransforms();
    ReuseCollisionCallbacks = applied.reuseCollisionCallbacks;
    DefaultMaxAngularSpeed = world.DefaultMaxAngularVelocity();
    PhysicsLayerPairsToIgnore.clear();
    // Builds the same flat list that Apply reads, so the ignored pairs survive being read back and
    // applied again.
    for (int a = 0; a < 32; ++a) {
        for (int b = a; b < 32; ++b) {
            if (!world.LayersCollide(a, b)) {
                PhysicsLayerPairsToIgnore.push_back(a);
                PhysicsLayerPairsToIgnore.push_back(b);
            }
        }
    }
    float step = tivra::Time::FixedDeltaTime();
    float larger = std::max(std::fabs(step), std::fabs(kDefaultFixedDeltaTime));
    // The steps count as equal when they differ by less than a millionth of the larger one. The
    // tiny floor of 8 * FLT_MIN matters when both are 0, since 0 < 0 would report an override.
    HasFixedDeltaTimeOverride = !(std::fabs(step - kDefaultFixedDeltaTime) < std::max(0.000001f * larger, 8 * FLT_MIN));
    FixedDeltaTimeOverride = step;
}

}  // namespace Tivra3PrimeAPI
