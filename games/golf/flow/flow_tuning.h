#pragma once
// The tuning of play that the flow reads: swing and putting feel, wind, putting bands and tiers, the ball drop, and
// the timings that pace a round.

#include <array>
#include <vector>

#include "engine/core/curve.h"
#include "games/golf/flow/golf_scoring.h"
#include "games/golf/physics/authored_tunings.h"

namespace Tivra3PrimeGolf {

struct FlowTuning {
    static constexpr float kWaterHeightSafe = 10.0f;
    static constexpr float kGimmePuttDistance = 0.4f;
    static constexpr float kGimmePuttDelay = 0.5f;
    static constexpr float kGimmePuttAimDistance = 1.0f;  // metres past the flag a tap-in is aimed
    static constexpr float kShotDropDuration = 1.5f;
    static constexpr int kDropTestCount = 400;
    static constexpr float kDropDistanceStep = 0.1f;

    std::vector<tivra::AnimationCurve> randomWindDistribution;  // one per wind tier, mph by a uniform draw
    float defaultAimPointDistanceRatio = 0.95f;
    tivra::AnimationCurve executePullToPowerCurve;
    tivra::AnimationCurve executePullToNeedleSpeed;
    tivra::AnimationCurve executeWagCurve;
    ExecuteTuning baseExecuteTuning;
    float preShotTime = 1;
    // Re-entering planning from the swing frames the ball and the aim again, rather than the camera the player left.
    bool resetOverheadCameraOnReenterPlanning = false;
    // The live drive's count-up ticks each this many yards (below 2: each yard).
    int driveCountupStep = 10;
    float prePuttTime = 1;
    float calloutNeedleTolerance = 0.15f;
    float calloutTwistTolerance = 0.5f;
    // The swing's pull: its angle (degrees from straight down) is held to the clamp and past the invalid angle
    // the pull is refused. While practice swings are due, a pull shorter or longer than the tutorial shares of a
    // full pull, or leaning more than the tutorial angle, is short.
    float maxPullThetaClamp = 45;
    float maxPullThetaInvalid = 60;
    float tutorialShortPullThreshold = 0.2f;
    float tutorialMaxPullThreshold = 0.2f;
    float tutorialMaxPullThetaInvalid = 5;
    // The putt's pull: its least and longest length as shares of the pull area's height above the screen's
    // bottom, its power and its aim (degrees) by the pull's share and angle, and how far a full putt reaches (feet)
    // by the distance (feet) to the first aim.
    float puttingPullDistMin = 0.1f;
    float puttingPullDistMax = 0.9f;
    tivra::AnimationCurve puttingPullDistToPower;
    tivra::AnimationCurve puttingPullAngleToAim;
    tivra::AnimationCurve puttingPullDistToAimCoef;
    tivra::AnimationCurve puttingHoleDistanceToMaxPuttDistance;
    std::vector<PuttingGreenDifficultyTuning> puttingGreenDifficulties;
    std::vector<PuttingGreenQualityTuning> puttingGreenQualities;
    float puttingGreenWindStrength = 5;
    Vec3 titleScreenWind{0};  // the wind (m/s) over the hole behind the start screen
    float dropNormalThresh = 0.98f;
    float dropResetToTeeDistanceThresholdMeters = 10;
    std::array<float, 400> dropThetaKernel{};
    std::array<float, kSurfaceCount> dropSurfaceFactor{};
    // The golfer's swing: when the club meets the ball and when the swing ends, from the swing's start.
    float swingStrikeTime = 0.62f;
    float swingCompleteTime = 1.3f;
    float puttStrikeTime = 0.45f;
    float practiceSwingTime = 1.4f;
    float outroTime = 1.5f;
    // The planning camera. Zoom runs from 0 (close) to 100 (far): its distance from what it looks at, its pitch
    // (degrees down), the zoom that frames a line of a length, and how far along that line it looks.
    tivra::AnimationCurve overheadCamZoomToDist;
    tivra::AnimationCurve overheadCamZoomToPitch;
    tivra::AnimationCurve overheadCamDistToZoom;
    tivra::AnimationCurve overheadCamDistToPivotRatio;
    float overheadCamYawOffset = 0;
    float overheadCamPitchSpeed = 4;  // a share of the way to the zoom's pitch each second
    float mouseYawSpeed = 0.3f;       // degrees a pixel of the right button's drag
    float mouseZoomSpeed = 8;         // zoom a notch of the wheel (rolling forward zooms in)
    float touchZoomSpeed = 30;        // zoom an inch of two fingers' spreading
    // The aim ring's size (its radius in metres) by the camera's distance from the aim point.
    tivra::AnimationCurve distToAimPointInteractionSize;
};

// Everything the round is tuned by.
struct GolfTuningSet {
    SurfaceTuningLibrary surfaces = MakeSurfaceTuningLibrary();
    GolfColliderTuningLibrary colliders = MakeColliderTuningLibrary();
    ClubTuningLibrary clubs = MakeClubTuningLibrary();
    GameTuning game = MakeGameTuning();
    TargetTuningLibrary targets = MakeTargetTuningLibrary();
    FlowTuning flow;

    GolfTuningSet();
};

}  // namespace Tivra3PrimeGolf
