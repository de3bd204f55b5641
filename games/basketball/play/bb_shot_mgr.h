#pragma once
// Releases a decided shot: the next ball leaves the shooter's release point on the path that reaches the shot's aim
// point after its flight time, with back-spin about the axis across its flight.

#include "engine/core/math.h"
#include "games/basketball/play/bb_ball.h"

namespace Tivra3PrimeBasketball {

class BBShotMgr {
public:
    // Newton metres of back-spin given at release.
    float Spin = 1;

    tivra::Ref<BBBall> TakeShot(BBBallMgr& balls, const BBShotParams& p, tivra::Vec3 release) const;
    // The launch velocity and the spin's torque of `p` from `release`.
    tivra::Vec3 LaunchVelocity(const BBShotParams& p, tivra::Vec3 release) const;
    tivra::Vec3 BackSpin(tivra::Vec3 velocity) const;
};

}  // namespace Tivra3PrimeBasketball
