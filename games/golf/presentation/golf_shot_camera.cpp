// The shot cameras: the tracking camera that watches the ball go from behind the golfer, the follow camera that
// chases it down and rolls out behind it, and the putt's. None of it is read by the round, which touches nothing
// while the ball is live.

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "games/golf/course/hole.h"
#include "games/golf/physics/game_tuning.h"
#include "games/golf/presentation/golf_camera.h"

namespace Tivra3PrimeGolf {
namespace {

constexpr float kDegToRad = 0.017453292f;

// The way a heading (degrees about up from +z) and a pitch (degrees, down positive) look.
Vec3 Forward(float yaw, float pitch) {
    // The cosine shortens the level part as the pitch grows, which keeps the direction at length
    // 1. A yaw of 90 with no pitch looks along +x; a pitch of 30 gives a y of -0.5.
    const float cp = std::cos(pitch * kDegToRad);
    return {cp * std::sin(yaw * kDegToRad), -std::sin(pitch * kDegToRad), cp * std::cos(yaw * kDegToRad)};
}

// A vector that is almost vertical or zero has no usable heading, so the fallback is returned and
// the camera keeps its direction.
float YawOf(Vec3 v, float fallback) {
    return LengthXZ(v) > 1e-4f ? std::atan2(v.x, v.z) / kDegToRad : fallback;
}

// Pitch of a direction, down positive, in -90..90.
float PitchOf(Vec3 v) {
    // Negated because up is positive in the world but down is positive in a pitch: (0, -1, 1)
    // gives 45.
    return -std::atan2(v.y, LengthXZ(v)) / kDegToRad;
}

float TurnToward(float from, float to, float share) {
    float d = std::fmod(to - from, 360.0f);
    if (d <= -180) {
        d += 360;
    } else if (d > 180) {
        d -= 360;
    }
    return from + d * share;
}

bool IsCarry(const BallMoment& ball) {
    return ball.state == BallMoment::EState::Carry;
}

}  // namespace

void GolfCamera::SetShotCamState(EShotCamState next) {
    if (next != shotCamState) {
        // The time in a state restarts only on a real change; writing the same state again leaves
        // it running.
        shotCamTimeAccum = 0;
    }
    shotCamState = next;
    // The props hidden in the see-through look stay so only while the camera still follows the launch.
    if (GWorld* w = world.TryGet(); w && w->controller) {
        w->controller->ShotCamStateWritten(next == EShotCamState::Idle || next == EShotCamState::ShotCamA_Tracking);
    }
}

// While the camera is held, neither the view nor its recorded names change. UpdateLiveShot still
// moves its state on in that case.
void GolfCamera::BlendToView(const char* view, float seconds) {
    tivra::CameraRig* r = rig.TryGet();
    if (!r || held) {
        return;
    }
    current = view;
    stateView = view;
    ShowView(view, seconds);
}

// Must run before the flight is followed: it sets the tracking camera's place, which
// UpdateLiveShot only turns, and the first followYaw, the fallback for a ball without a heading.
void GolfCamera::PlaceShotCams(Vec3 ballPosition, Vec3 aimPoint) {
    tivra::CameraRig* r = rig.TryGet();
    if (!r) {
        return;
    }
    Vec3 line = aimPoint - ballPosition;
    // Flattened so that a target above or below the ball does not tilt the line.
    line.y = 0;
    // An aim point on top of the ball gives no direction, and normalizing it would fail; +z stands
    // in.
    const Vec3 dir = Length(line) > 0.01f ? Normalized(line) : Vec3(0, 0, 1);
    // A quarter turn of dir on the ground: for (0, 0, 1) it is (1, 0, 0).
    const Vec3 right(dir.z, 0, -dir.x);
    tivra::CameraView& tracking = r->View("tracking");
    tracking.kind = tivra::CameraView::Kind::LookAt;
    tracking.position =
        ballPosition - dir * shotCam.trackingBack + right * shotCam.trackingRight + Vec3(0, shotCam.trackingUp, 0);
    tracking.target = tracking.position + dir * 10.0f;
    trackingFov = shotCam.TrackingCamBallDistToFov.Evaluate(0);
    followYaw = YawOf(dir, 0);
    followPitch = 20;
}

// Places the camera by followYaw and followPitch, so callers set those first. A pitch of 20 at a
// distance of 6 puts it about 2.05 above the ball and 5.64 behind. With a null hole the height is
// not limited.
void GolfCamera::FollowBehind(Vec3 ball, float distance, const Hole* hole) {
    tivra::CameraRig* r = rig.TryGet();
    if (!r) {
        return;
    }
    tivra::CameraView& follow = r->View("follow");
    follow.kind = tivra::CameraView::Kind::LookAt;
    const Vec3 forward = Forward(followYaw, followPitch);
    follow.position = ball - forward * distance;
    if (hole) {
        // Never under the ground, nor under the water's surface.
        const float floor = std::max(hole->Terrain().WorldHeight(follow.position), GameTuning::kWaterHeight) + 0.1f;
        follow.position.y = std::max(follow.position.y, floor);
    }
    // Taken from the position after any lift, so raising the camera leaves its direction
    // unchanged.
    follow.target = follow.position + forward * 10.0f;
}

void GolfCamera::UpdateLiveShot(const BallMoment& ball, const BallMoment& launch, Vec3 flag, Vec3 shotStart,
                                const Hole& hole, float dt) {
    tivra::CameraRig* r = rig.TryGet();
    if (!r) {
        return;
    }
    // Runs before the switch, so a change of state in this step starts the new state's time at 0.
    shotCamTimeAccum += dt;
    const Vec3 velocity = ball.velocity;
    const float speed = Length(velocity);
    switch (shotCamState) {
        case EShotCamState::Idle:
            // The strike sets a shot camera; a flight without one is followed by nothing.
            tivra::Log::Error("Shot is live but shotcam is not active");
            return;
        case EShotCamState::ShotCamA_Tracking: {
            tivra::CameraView& tracking = r->View("tracking");
            const Vec3 toBall = ball.position - tracking.position;
            const float pitch = shotCam.TrackingCamPitchCurve.Evaluate(PitchOf(toBall));
            tracking.target = tracking.position + Forward(YawOf(toBall, followYaw), pitch) * 10.0f;
            trackingFov = shotCam.TrackingCamBallDistToFov.Evaluate(Length(toBall));
            // Leaves count only while the ball is falling, so one that climbs through a tree after
            // the strike stays with the tracking camera. A hard collider counts at any time.
            const bool struck = ball.hardColliderHit >= 0 || (ball.InSoftCollider() && velocity.y < 0);
            if (!IsCarry(ball)) {
                // The heading of a nearly still ball is unreliable. Below this speed the follow
                // view copies the tracking view instead, so the blend begins without a jump.
                if (speed > 1) {
                    followYaw = YawOf(velocity, followYaw);
                    followPitch = std::max(shotCam.FollowCamPitchCurve.Evaluate(PitchOf(velocity)), 25.0f);
                    FollowBehind(ball.position, 6, &hole);
                } else {
                    r->View("follow").position = tracking.position;
                    r->View("follow").target = tracking.target;
                }
                BlendToView("follow", 0.2f);
                SetShotCamState(EShotCamState::ShotCamC_Rollout);
            } else if (struck) {
                followPitch = 20;
                followYaw = YawOf(toBall, followYaw);
                FollowBehind(ball.position, 6, nullptr);
                BlendToView("follow", 0.33f);
                SetShotCamState(EShotCamState::ShotCamC_Rollout);
            } else if (velocity.y < -0.2f * launch.velocity.y) {
                // Reached once the ball falls faster than a fifth of its launch climb: launched
                // upward at 20, that is from -4 down.
                followYaw = YawOf(velocity, followYaw);
                followPitch = shotCam.FollowCamPitchCurve.Evaluate(PitchOf(velocity));
                FollowBehind(ball.position, shotCam.FollowCam_Carry_Distance, &hole);
                BlendToView("follow", 0.33f);
                SetShotCamState(EShotCamState::ShotCamB_Follow);
            }
            break;
        }
        case EShotCamState::ShotCamB_Follow:
            if (IsCarry(ball)) {
                followYaw = YawOf(velocity, followYaw);
                followPitch = shotCam.FollowCamPitchCurve.Evaluate(PitchOf(velocity));
            } else if (ball.state != BallMoment::EState::Roll) {
                // A rolling ball stays in this state with its last heading; any state other than
                // carry and roll ends it. The distance below is chosen after this change, so the
                // same step already uses 6.
                SetShotCamState(EShotCamState::ShotCamC_Rollout);
            }
            FollowBehind(ball.position,
                         shotCamState == EShotCamState::ShotCamB_Follow ? shotCam.FollowCam_Carry_Distance : 6.0f,
                         &hole);
            break;
        case EShotCamState::ShotCamC_Rollout:
            // Yaw and pitch are left alone here, so bounces do not swing the view.
            FollowBehind(ball.position, 6, &hole);
            break;
        case EShotCamState::PuttCamA:
            // A putt from within shortPuttDistance stays on the first camera; a longer one changes
            // after a second.
            if (DistanceXZ(shotStart, flag) > shotCam.shortPuttDistance && shotCamTimeAccum > 1) {
                SetShotCamState(EShotCamState::PuttCamB);
                followYaw = YawOf(velocity, followYaw);
                followPitch = 30;
                FollowBehind(ball.position, 6, &hole);
                BlendToView("follow", 1);
            }
            break;
        case EShotCamState::PuttCamB:
            if (ball.state == BallMoment::EState::Roll && speed > 1) {
                // The share eases the turn, a sixth of the way per step at 60 frames a second. The
                // cap at 1 stops a frame longer than 0.1 seconds from overshooting.
                const float share = std::min(10 * dt, 1.0f);
                followYaw = TurnToward(followYaw, YawOf(velocity, followYaw), share);
                followPitch = followPitch + (30 - followPitch) * share;
            }
            FollowBehind(ball.position, 6, &hole);
            break;
    }
}

}  // namespace Tivra3PrimeGolf
