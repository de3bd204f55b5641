#pragma once
// The golf ball's own simulation: no rigid body, but fixed steps of 0.02 s on a BallMoment over the hole's height
// field. The live ball and every prediction (launch adjustment, nudge, the aim display) run the same step with the
// same tunings, so a predicted flight matches the played one whenever wind, ground and options agree.
//
// Everything here is IEEE arithmetic in a fixed order and the exact elementary functions: a shot lands on the same
// bits on every processor.

#include <optional>
#include <vector>

#include "games/golf/course/hole.h"
#include "games/golf/physics/ball_moment.h"
#include "games/golf/physics/club_tuning.h"
#include "games/golf/physics/game_tuning.h"
#include "games/golf/physics/shot_params.h"
#include "games/golf/physics/surface_tuning.h"

namespace Tivra3PrimeGolf {

// What a step needs of the game: the hole in play, the tunings and the wind.
struct PhysicsWorld {
    const Hole& hole;
    const SurfaceTuningLibrary& surfaces;
    const GolfColliderTuningLibrary& colliders;
    const ClubTuningLibrary& clubs;
    const GameTuning& gameTuning;
    Vec3 wind{0};
};

struct AdvanceBallOptions {
    bool disableWind = false;
    bool disableSpin = false;
    bool disableHole = false;
    bool disableAdjust = false;
    bool useWindOverride = false;
    Vec3 windOverride{0};
    std::optional<float> terrainHeightOverride;
    bool disableOOBLoopChecks = false;
    bool disableSurfaceColliderChecks = false;
    bool disableCollisions = false;
    bool disableWater = false;
    bool isAdjust = false;
    std::optional<Vec3> nudgeTarget;
    bool forceStraightRoll = false;
};

class GolfPhysics {
public:
    static constexpr float kBallRadiusBase = 0.006792733f;
    static constexpr float kBallRadiusCoef = 4.0f;
    static constexpr float kBallRadiusDisplay = 0.027170932f;
    static constexpr float kTimeStep = 0.02f;
    static constexpr Vec3 kGravity{0, -9.81f, 0};
    static constexpr int kNumSteps = 1000;
    static constexpr float kMaxCaptureSpeed = 5.0f;
    static constexpr float kEnteringHoleFallbackTime = 2.0f;
    static constexpr float kEnteringHoleBFallbackTime = 4.0f;
    // A shot whose ball is still moving after this much ball time is stopped where it lies.
    static constexpr float kMaxShotTime = 60.0f;

    // One step; the moment is advanced in place (a different target is first given a copy of the source).
    static void AdvanceBall(const PhysicsWorld& world, int gen, const BallMoment& moment, BallMoment& nextMoment,
                            const AdvanceBallOptions& options);

    // One step of the live ball with its shot clock: after kMaxShotTime of ball time a ball that is still moving
    // rests where it lies, so a ball kept free (pushed about, rolling in a bowl) cannot hold the round up.
    static void StepLiveBall(const PhysicsWorld& world, int gen, BallMoment& moment, float& shotTimeAccum);

    static float GetSurfaceHeight(const PhysicsWorld& world, Vec3 pos, const AdvanceBallOptions& opts,
                                  bool allowOverrides);
    static Vec3 GetSurfaceNormal(const PhysicsWorld& world, Vec3 pos, const AdvanceBallOptions& opts,
                                 bool allowOverrides);
    static bool CheckIfBallHasExitedCollider(const GolfCollider& collider, Vec3 pos1);

    // The options of a live shot's launch: its adjustment flies without wind, hole, colliders or boundaries over a
    // flat ground at the aim point's height, and the flag is its nudge target.
    static AdvanceBallOptions LiveShotOptions(float aimHeight, Vec3 flagPosition);

    // Launch (shot_launch.cpp).
    static BallMoment CalculateLaunchMoment(const PhysicsWorld& world, int gen, ShotParams& shotParams,
                                            const AdvanceBallOptions& opts);
    static void CalculateAdditionalLoft(const PhysicsWorld& world, ShotParams& shotParams);
    static void CalculateAimPointAdjusted(const PhysicsWorld& world, ShotParams& shotParams);
    static float CalculateTwistAngle(const PhysicsWorld& world, float twist);
    static float ProjectPuttIdeal(const PhysicsWorld& world, float initialSpeed, float startingRollTime);

    // Predictions (trajectory_prediction.cpp).
    struct Trajectory {
        Vec3 firstImpact{0};
        std::vector<Vec3> carryPositions, bouncePositions, rollPositions;
    };
    static void CalculateTrajectoryFromMoment(const PhysicsWorld& world, int gen, const BallMoment& launchMoment,
                                              const AdvanceBallOptions& opts, Trajectory& trajectory,
                                              float projectionDistance);
    static Vec3 CalculateTrajectoryImpactFromMoment(const PhysicsWorld& world, int gen, const BallMoment& launchMoment,
                                                    const AdvanceBallOptions& opts, int bounceIndex);
    static std::vector<Vec3> CalculateTrajectoryNudgeKeyPositions(const PhysicsWorld& world, int gen,
                                                                  const BallMoment& launchMoment,
                                                                  const AdvanceBallOptions& opts);
    static void AdjustTrajectory(const PhysicsWorld& world, int gen, Vec3 startPos, Vec3 targetPos,
                                 Vec3& launchVelocity, Vec3 launchAngularVelocity, Vec3 launchGroundSpin, int steps,
                                 AdvanceBallOptions opts, int bounceIndex);

    // The steps, each on the moment in place.
    static void Advance_Airborne(const PhysicsWorld& world, BallMoment& m, const AdvanceBallOptions& options);
    static void Advance_Rolling(const PhysicsWorld& world, BallMoment& m, const AdvanceBallOptions& options);
    static void Advance_Rolling_Gen1(const PhysicsWorld& world, BallMoment& m, const AdvanceBallOptions& options);
    static bool Advance_Rolling_CheckOOB(const PhysicsWorld& world, BallMoment& m, const AdvanceBallOptions& options);
    static void Advance_EnteringHole(const PhysicsWorld& world, BallMoment& m, const AdvanceBallOptions& options);
    static void Advance_EnteringHoleB(const PhysicsWorld& world, BallMoment& m, const AdvanceBallOptions& options);

private:
    static void GroundImpact(const PhysicsWorld& world, BallMoment& m, const AdvanceBallOptions& options, Vec3 p0,
                             Vec3 p1, Vec3 vel0, Vec3 vel1, Vec3 w1, Vec3 s1, float h0, float h1, float c0, float c1);
    static void CaptureBall(BallMoment& m, const PhysicsWorld& world, ESurfaceType surfaceType, Vec3 posI, Vec3 velI,
                            Vec3 impactPosBall, Vec3 impactNormal, float impactSpeed, const BallPhysics& phys,
                            Vec3& avel1, Vec3& gSpin1, Vec3& pos1, Vec3& vel1);
    static void ProcessCollision(const PhysicsWorld& world, BallMoment& m, Vec3& pos1, Vec3& vel1, Vec3& avel1,
                                 Vec3& gSpin1, const ColliderHit& hit, GolfCollider::EType colliderType,
                                 bool ignoreHardColliders);
    static void Advance_CheckCollisions(const PhysicsWorld& world, BallMoment& m, Vec3 pos0, Vec3& pos1, Vec3& vel1,
                                        Vec3& avel1, Vec3& gSpin1, bool ignoreHardColliders);
    static void DropExitedColliders(const PhysicsWorld& world, std::optional<std::vector<ColliderPair>>& list,
                                    Vec3 pos1);
    static Vec3 OnTerrain(const PhysicsWorld& world, Vec3 v, float height);
};

}  // namespace Tivra3PrimeGolf
