/*
 * Gathers the limits that the physics steps compare the ball against, along with curves and camera
 * values held as plain data.
 */
#pragma once
// The game-wide tuning the ball, the launch and the views read: fixed constants and the authored curves.

#include "engine/core/curve.h"

namespace Tivra3PrimeGolf {

class GameTuning {
public:
    // Compared with the ball's centre, not its underside.
    static constexpr float kWaterHeight = 9.0f;
    static constexpr float kHoleRadius = 0.101890996f;
    // The count rises before the test, so the eleventh impact is the one that forces a roll.
    static constexpr int kMaxBounces = 10;
    static constexpr float kBallEnterHoleDepth = 0.3f;
    static constexpr float kExclusionVolumeVelThreshold = 1.0f;

    tivra::AnimationCurve twistToTwistAngle;
    tivra::AnimationCurve executeAimToSpin;
    tivra::AnimationCurve executeErrorToAngle;
    tivra::AnimationCurve executeErrorToSpin;
    tivra::AnimationCurve executeErrorToPowerCoef;
    tivra::AnimationCurve groundThetaToAdditionalLoft;
    // Input is distance from the cup over the hole radius, 0 at the axis and 1 at the lip; output
    // is the speed limit for dropping.
    tivra::AnimationCurve puttingCaptureSpeedCurve;
    tivra::AnimationCurve cameraHeightToOOBWidth;
    tivra::AnimationCurve cameraHeightToOOBZOffset;
    int adjustTrajectorySteps = 6;
    float adjustTrajectoryNonLinearityCoef = 1;
    float puttingInitialRollTime = 0;
    float cameraBOffsetAdd = 0;
    float cameraBOffsetMul = 1;
    float cameraBOffsetBackCoef = 0;
    float cameraBHeight = 0;
};

}  // namespace Tivra3PrimeGolf
