#include "games/pool/physics/pool_quality.h"

#include "sdk/api/tivra3prime_quality_setting.h"

namespace Tivra3PrimePool {

std::shared_ptr<Tivra3PrimeAPI::Tivra3PrimeQualitySetting> MakePoolQualitySetting() {
    auto q = std::make_shared<Tivra3PrimeAPI::Tivra3PrimeQualitySetting>();
    // The hall: soft shadows of the balls under the lamp, smooth rails.
    q->m_antiAliasing = 4;
    q->m_shadowQuality = 2;
    q->m_shadowResolution = 0;
    q->m_shadowDistance = 20;
    q->m_targetFramerate = 60;
    q->m_vsync = 1;
    // The table: a 0.02 s fixed step, which the ball movement multiplies by its fast-forward.
    q->HasFixedDeltaTimeOverride = false;
    q->MaximumDeltaTime = 1.0f / 3.0f;
    q->HasGravityOverride = false;
    q->AutoSyncTransforms = true;
    q->AutoSimulatePhysics = false;
    // A slow ball must still pass its speed on: the bounce starts at 2 cm/s, not at 2 m/s.
    q->BounceThreshold = 0.02f;
    q->SleepThreshold = 0.005f;
    q->DefaultContactOffset = 0.01f;
    q->DefaultSolverIterations = 8;
    q->DefaultSolverVelocityIterations = 2;
    q->DefaultMaxAngularSpeed = 50;
    return q;
}

}  // namespace Tivra3PrimePool
