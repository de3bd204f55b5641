#pragma once
// The aiming line: a sphere of the cue ball's size cast along the aim shows where the cue ball meets the first
// ball, cushion or pocket, and where the two balls go from there. The shot strikes the cue ball along the aim.

#include "engine/core/math.h"
#include "games/pool/physics/ball_movement_system.h"

namespace Tivra3PrimePool {

struct AimCollision {
    // Stop: the cue ball comes to rest before it meets anything, at `HitPosition`.
    enum class Kind { Nothing, Ball, Rail, Pocket, Stop };
    Kind kind = Kind::Nothing;
    tivra::Vec3 HitPosition{0};  // the cue ball's centre at the moment of contact, or where it stops
    tivra::Vec3 normal{0};       // of the surface met, towards the cue ball
    int TargetBall = -1;
    tivra::Vec3 OtherBallReflect{0};  // where the struck ball goes
    tivra::Vec3 CueReflect{0};        // where the cue ball goes after the contact
    float DistanceToHitFromCueball = 0;

    AimPrediction Prediction() const;
};

// The measures of the drawn guide, on the table's scale: base lengths of the lines after a contact, the share of
// them a thin cut or a full hit still gets, the contact speed that counts as full, where a line is cut at a cushion.
struct AimLineTuning {
    float lineLength = 0.25f;
    float lineWidth = 0.006f;
    float arrowWidth = 0.032f;
    float arrowTile = 0.03f;  // one arrow of a strip, along the line
    float predictionVelocityMinimumPrecision = 0.01f;
    float powerScalar = 3;
    float minimalMainReflectionLineLenghtScalar = 0.2f;
    float minimalReflectionLineLenghtScalar = 0.3f;
    float minArrowLineLength = 0.15f;
    float additionalReflectCollisionLength = 0.2f;
    float railFanWidth = 0.1f;
};

// How a piece of the guide is coloured: the aim's own colour, the forbidden ball's, the struck ball's (brighter when
// it is met at full speed).
enum class AimColour { Main, Wrong, Target, TargetMax };

struct AimGuideLine {
    tivra::Vec3 from{0}, to{0};
    float arrows = 0;  // the length of its arrow strip from `from`, whole arrows only; 0 without arrows
    AimColour colour = AimColour::Main;
    bool shown = false;
    float Length() const;
};

// What the guide draws on the cloth for one prediction.
struct AimDrawing {
    AimGuideLine main;        // the cue ball to its contact or its stop
    AimGuideLine reflection;  // the cue ball after a ball contact
    AimGuideLine target;      // the struck ball
    AimGuideLine railFan;     // the rebound off a cushion: half as long as the rebound would be
    bool ghostShown = false;
    tivra::Vec3 ghostAt{0};
    AimColour ghostColour = AimColour::Main;
    bool markerShown = false;  // under the struck ball
    tivra::Vec3 markerAt{0};
    AimColour markerColour = AimColour::Target;
};

// A direction on the cloth from a cue rotation in degrees: 0 is +z, positive turns clockwise seen from above.
tivra::Vec3 DirectionFromRotation(float degrees);
float RotationTowards(tivra::Vec3 from, tivra::Vec3 to);

// The cue ball's speed off the cue for a power of 0..1.
float ShootSpeed(const PhysicsConfig& config, float power);
// Where a ball sent at `speed` along `direction` rolls before it slows under `minimumSpeed`, and the speed it has left
// after `distance`, as the balls' damping predicts.
tivra::Vec3 CalculateShootDistance(const PhysicsConfig& config, tivra::Vec3 direction, float speed, float minimumSpeed);
float CalculateSpeedAtDistance(const PhysicsConfig& config, tivra::Vec3 direction, float speed, float distance);

// The prediction of a shot along `direction` without power: the cast looks 5 m ahead and every contact counts as
// full speed. `mode` says whether the ball met may be hit; `drawing`, when given, receives the guide.
AimCollision CalculateAimLine(const BallMovementSystem& table, tivra::Vec3 direction, const GameMode* mode = nullptr,
                              AimDrawing* drawing = nullptr, const AimLineTuning& tuning = {});
// The same for a power of 0..1: the line ends where the cue ball stops, and the lines after the contact follow the
// cut and the speed the cue ball arrives at.
AimCollision CalculateAimLineWithPower(const BallMovementSystem& table, tivra::Vec3 direction, float power,
                                       const GameMode* mode = nullptr, AimDrawing* drawing = nullptr,
                                       const AimLineTuning& tuning = {});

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
