#pragma once
// The aiming line: a sphere of the cue ball's size cast along the aim shows where the cue ball meets the first
// ball, cushion or pocket, and where the two balls go from there. The shot strikes the cue ball along the aim.

#include "engine/core/math.h"
#include "games/pool/physics/ball_movement_system.h"

namespace Tivra3PrimePool {

struct AimCollision {
    enum class Kind { Nothing, Ball, Rail, Pocket };
    Kind kind = Kind::Nothing;
    tivra::Vec3 ghost{0};   // the cue ball's centre at the moment of contact
    tivra::Vec3 normal{0};  // of the surface met, towards the cue ball
    int targetBall = -1;
    tivra::Vec3 otherBallReflect{0};  // where the struck ball goes
    tivra::Vec3 cueReflect{0};        // where the cue ball goes after the contact
    float distance = 0;

    AimPrediction Prediction() const;
};

// A direction on the cloth from a cue rotation in degrees: 0 is +z, positive turns clockwise seen from above.
tivra::Vec3 DirectionFromRotation(float degrees);
float RotationTowards(tivra::Vec3 from, tivra::Vec3 to);

AimCollision PredictAim(const BallMovementSystem& table, tivra::Vec3 direction, float maxDistance = 3.0f);

// What the cue gives the cue ball: the impulse and the point of the ball it is applied at.
struct CueStrike {
    tivra::Vec3 impulse{0};
    tivra::Vec3 at{0};
};
// The tip's offset off centre, at most 0.8 radii.
tivra::Vec2 ClampSpin(tivra::Vec2 spin);
// The strike of a cue ball of that radius, mass and centre: `direction` flat on the cloth, `power` 0..1, `spin`
// clamped. The shot and the ghost preview share it.
CueStrike ComputeCueStrike(const PhysicsConfig& config, tivra::Vec3 direction, float power, tivra::Vec2 spin,
                           float radius, tivra::Vec3 centre, float mass);

// Strikes the cue ball: power 0..1 of full speed along `direction`, the tip `spin` off centre in radii (x to the
// right of the shot, y up). Below the threshold nothing happens and false comes back.
bool Shoot(BallMovementSystem& table, tivra::Vec3 direction, float power, tivra::Vec2 spin, const AimCollision& aim);

}  // namespace Tivra3PrimePool
