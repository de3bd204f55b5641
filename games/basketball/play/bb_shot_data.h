#pragma once
// The authored shots and a spot's shot options. An option is a band of the power bar: the needle's place at
// release against its band decides the shot (BBShotMgr); the authored shot it names says where the ball flies.

#include <string>

#include "engine/core/math.h"

namespace Tivra3PrimeBasketball {

// One shot option of a spot: index 0 of a spot's list is the hoop shot, index 1 (when present) the bank shot.
struct ShotSelectionSingle {
    int shotIndex = 0;
    // A miss's error is capped to this when it is above 1.
    float errorMaximum = 0;
    // The band's centre as a share of the bar, its full width in bar units, and the swish band's share of it.
    float PowerTarget = 0;
    float PowerBandWidth = 0;
    float PerfectTargetRatio = 0.33f;
    // Offered only while the wide-backboard powerup is on.
    bool optionalBackboardShot = false;
    bool disableFarMiss = false;
    bool disableRightMiss = false;
    bool disableLeftMiss = false;
    // The band's centre before the wide-backboard powerup moved it.
    float OriginalPowerTarget = 0;
};

class BBShotData {
public:
    enum class EShotType { Hoop = 0, Backboard = 1 };

    std::string shotName;
    EShotType ShotType = EShotType::Hoop;
    // Where the ball is aimed, and how far an in-band shot that is not perfect is aimed off it.
    tivra::Vec3 TargetLocation{0};
    float TargetRadius = 0;
    // The displacement of a miss per unit of its error.
    float MissRadius = -1;
    // Seconds of flight to the aim point.
    float Duration = 0;

    // The aim point of a shot with error E from a spot turned by q (x across the shooter's view, y its depth).
    tivra::Vec3 CalcTrajectoryTarget(tivra::Vec3 target, tivra::Vec2 error, tivra::Quat q) const;
    // The launch velocity from `start` that reaches the aim point after Duration under `gravity` alone.
    tivra::Vec3 CalcTrajectory(tivra::Vec3 start, tivra::Vec3 target, tivra::Vec2 error, tivra::Quat q,
                               tivra::Vec3 gravity) const;
};

}  // namespace Tivra3PrimeBasketball
