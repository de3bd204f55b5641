/*
 * Turns a decided shot into a flying ball: TakeShot gets the launch velocity, derives the
 * back-spin from it and hands both to the ball manager.
 */
#include "games/basketball/play/bb_shot_mgr.h"

#include "engine/physics/physics_world.h"
#include "games/basketball/core/bb_camera_controller.h"

namespace Tivra3PrimeBasketball {

tivra::Vec3 BBShotMgr::LaunchVelocity(const BBShotParams& p, tivra::Vec3 release) const {
    // A decision that found no option has a null Shot; it yields zero velocity here.
    if (!p.Shot || !p.StartPoint) {
        return tivra::Vec3(0);
    }
    return p.Shot->CalcTrajectory(release, p.Shot->TargetLocation, p.Error, p.StartPoint->Rotation(),
                                  tivra::PhysicsWorld::Get().Gravity());
}

tivra::Vec3 BBShotMgr::BackSpin(tivra::Vec3 velocity) const {
    // The local x axis of a rotation facing along the flight is the spin axis.
    const tivra::Quat q = LookFrom(tivra::Vec3(0), velocity);
    return q * tivra::Vec3(1, 0, 0) * Spin;
}

tivra::Ref<BBBall> BBShotMgr::TakeShot(BBBallMgr& balls, const BBShotParams& p, tivra::Vec3 release) const {
    const tivra::Vec3 v = LaunchVelocity(p, release);
    return balls.TakeShot(p, release, v, BackSpin(v));
}

}  // namespace Tivra3PrimeBasketball
