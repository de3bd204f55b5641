#pragma once
// The kick's arithmetic: the launch from the pull, aim and needle; the goal plane, its crossing test and the
// judgement of a crossing; the path projection the cameras read. Metres, +z from the kicker to the posts, +y up.

#include <optional>
#include <string>

#include "engine/core/math.h"
#include "games/fieldgoal/rules/tuning.h"

namespace Tivra3PrimeFieldGoalKicker {

struct ShotParams {
    float Pull = 0;
    float Aim = 0;
    float Needle = 0;
    bool IsCleanKick = false;
    bool DoProjection = false;
    ShotParams() = default;
    ShotParams(float pull, float aim, float needle) : Pull(pull), Aim(aim), Needle(needle) {}
};

struct Launch {
    tivra::Vec3 velocity{0, 0, 0};
    tivra::Vec3 angularVelocity{0, 0, 0};
};

// The ball's velocity and spin as it leaves the tee from a spot `shotYards` out, the kicker turned by `shotYaw`
// degrees.
Launch LaunchOf(const ShotParams& shot, float shotYards, float shotYaw, const GameTuning& tuning);

// The goal's plane: a frame whose forward axis is the normal, scaled to the opening so that the uprights stand at
// local x = -0.5 and +0.5 and the crossbar at local y = -0.5.
struct GoalPlaneFrame {
    tivra::Vec3 position{0, 0, 0};
    tivra::Quat rotation{1, 0, 0, 0};
    tivra::Vec3 scale{1, 1, 1};

    tivra::Vec3 Normal() const;
    tivra::Vec3 ToLocal(tivra::Vec3 world) const;
};

// Where the straight step from `from` to `to` crosses the plane, from either side; nothing when it does not.
std::optional<tivra::Vec3> CrossGoalPlane(const GoalPlaneFrame& plane, tivra::Vec3 from, tivra::Vec3 to);
// A crossing between the uprights and above the bar, edges included.
bool IsGood(tivra::Vec3 local);
bool IsDeadCenter(tivra::Vec3 local);

enum class EProjectBallCategory {
    None = 0,
    Good = 1,
    VeryLow = 2,
    Low = 3,
    Left = 4,
    FarLeft = 5,
    Right = 6,
    FarRight = 7
};

// The category's name, as a log line reads it.
const char* CategoryName(EProjectBallCategory category);

struct ProjectBallResult {
    EProjectBallCategory Result = EProjectBallCategory::None;
    float Time = 0;
    tivra::Vec3 ResolvePos{0, 0, 0};
    // "ProjectBallResult(Good t:1.25 p:(0.10, 3.40, 45.72))".
    std::string ToString() const;
};

// The markers of the projection, in the plane's own frame: the far and near sides' x, the low line's y.
struct ProjectionMarkers {
    float farLeft = -1.5f, left = -0.5f, right = 0.5f, farRight = 1.5f, low = -0.5f;
};

// A kinematic path without drag or spin, stepped 0.01 s at a time for at most 10 s under gravity and the wind's
// acceleration: where it meets the ground or the plane, and how it passes the plane.
ProjectBallResult ProjectBall(tivra::Vec3 position, tivra::Vec3 velocity, tivra::Vec3 windAcceleration,
                              const GoalPlaneFrame& plane, const ProjectionMarkers& markers);

}  // namespace Tivra3PrimeFieldGoalKicker
