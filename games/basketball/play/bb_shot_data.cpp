#include "games/basketball/play/bb_shot_data.h"

#include <cmath>

namespace Tivra3PrimeBasketball {

tivra::Vec3 BBShotData::CalcTrajectoryTarget(tivra::Vec3 target, tivra::Vec2 error, tivra::Quat q) const {
    const float length = std::sqrt(error.x * error.x + error.y * error.y);
    tivra::Vec2 off{0};
    if (length <= 1) {
        // A perfect shot (no error) aims at the target itself; any other in-band shot TargetRadius off it.
        if (length > 1e-5f) {
            off = error / length * TargetRadius;
        }
    } else {
        off = error * MissRadius;
    }
    if (ShotType == EShotType::Backboard) {
        // The depth error slides the point along the board; the sideways part is ignored.
        const float shift = target.x > 0 ? -off.y : off.y;
        return target + tivra::Vec3(shift, 0, 0);
    }
    return target + q * tivra::Vec3(off.x, 0, off.y);
}

tivra::Vec3 BBShotData::CalcTrajectory(tivra::Vec3 start, tivra::Vec3 target, tivra::Vec2 error, tivra::Quat q,
                                       tivra::Vec3 gravity) const {
    const tivra::Vec3 p = CalcTrajectoryTarget(target, error, q);
    const float t = Duration > 0 ? Duration : 1.0f;
    return {(p.x - start.x) / t, (p.y - start.y) / t - 0.5f * gravity.y * t, (p.z - start.z) / t};
}

}  // namespace Tivra3PrimeBasketball
