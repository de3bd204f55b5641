// The planning camera's node. Its pose is what a tap's ray is cast through, so it is worked in a fixed order of
// IEEE operations and the engine's exact sine and cosine: a recorded round aims at the same bits on every processor.

#include <algorithm>
#include <cmath>

#include "engine/core/exact_math.h"
#include "games/golf/course/hole.h"
#include "games/golf/presentation/golf_camera.h"

namespace Tivra3PrimeGolf {
namespace {

constexpr float kDegToRad = 0.017453292f;

Vec3 ForwardOf(float yaw, float pitch) {
    const float cp = tivra::exact::Cos(pitch * kDegToRad);
    return {cp * tivra::exact::Sin(yaw * kDegToRad), -tivra::exact::Sin(pitch * kDegToRad),
            cp * tivra::exact::Cos(yaw * kDegToRad)};
}

// A turn in (-180, 180].
float Turn(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d <= -180) {
        d += 360;
    } else if (d > 180) {
        d -= 360;
    }
    return d;
}

}  // namespace

void GolfCamera::LookFrom(Vec3 position, Vec3 target) {
    const Vec3 line = target - position;
    const float across = LengthXZ(line);
    if (across > 0.001f) {
        overheadNode.yaw = tivra::exact::Atan2(line.x, line.z) / kDegToRad;
    }
    overheadNode.pitch = tivra::exact::Atan2(-line.y, std::max(across, 0.001f)) / kDegToRad;
    overheadNode.position = position;
    overheadVelPending = Vec3(0);
}

Vec3 GolfCamera::OverheadForward() const {
    return ForwardOf(overheadNode.yaw, overheadNode.pitch);
}

void GolfCamera::FrameTwoPoints(Vec3 a, Vec3 b) {
    if (!tuning) {
        return;
    }
    const Vec3 line = b - a;
    const float dist = Length(line);
    const float ratio = std::clamp(tuning->overheadCamDistToPivotRatio.Evaluate(dist), 0.0f, 1.0f);
    const float zoom = tuning->overheadCamDistToZoom.Evaluate(dist);
    const float cameraDistance = tuning->overheadCamZoomToDist.Evaluate(zoom);
    const float pitch = tuning->overheadCamZoomToPitch.Evaluate(zoom);
    const float heading = LengthXZ(line) > 0.001f ? tivra::exact::Atan2(line.x, line.z) / kDegToRad : overheadNode.yaw;
    // Of the two yaws beside the line, the one the camera turns least to reach (the right one on a tie).
    const float offset = tuning->overheadCamYawOffset;
    const float left = heading - offset, right = heading + offset;
    const float yaw = std::fabs(Turn(overheadNode.yaw, left)) < std::fabs(Turn(overheadNode.yaw, right)) ? left : right;
    overheadNode.yaw = yaw;
    overheadNode.pitch = pitch;
    overheadNode.position = a + line * ratio - ForwardOf(yaw, pitch) * cameraDistance;
    overheadVelPending = Vec3(0);
}

void GolfCamera::PushOverheadCamVelocity(Vec3 delta) {
    if (Dot(delta, overheadVelPending) <= 0) {
        overheadVelPending = delta;
    } else {
        overheadVelPending = overheadVelPending + delta;
    }
}

void GolfCamera::OverheadCameraTurn(Vec3 fulcrum, float degrees) {
    const float c = tivra::exact::Cos(degrees * kDegToRad), s = tivra::exact::Sin(degrees * kDegToRad);
    const Vec3 r = overheadNode.position - fulcrum;
    overheadNode.position = fulcrum + Vec3(r.x * c + r.z * s, r.y, r.z * c - r.x * s);
    overheadNode.yaw += degrees;
    // The glide still to come turns with the camera.
    const Vec3 v = overheadVelPending;
    overheadVelPending = Vec3(v.x * c + v.z * s, v.y, v.z * c - v.x * s);
}

float GolfCamera::ZoomForDistance(float dist) const {
    if (!tuning || tuning->overheadCamZoomToDist.Empty()) {
        return 0;
    }
    const auto& keys = tuning->overheadCamZoomToDist.Keys();
    float lo = keys.front().time, hi = keys.back().time;
    // Start from the key whose value is nearest, then halve toward the distance (the curve rises).
    float z = keys.front().time;
    float best = std::fabs(keys.front().value - dist);
    for (const auto& k : keys) {
        if (std::fabs(k.value - dist) < best) {
            best = std::fabs(k.value - dist);
            z = k.time;
        }
    }
    for (int i = 0; i < 32; ++i) {
        if (tuning->overheadCamZoomToDist.Evaluate(z) < dist) {
            lo = z;
        } else {
            hi = z;
        }
        z = (lo + hi) * 0.5f;
    }
    return z;
}

void GolfCamera::OverheadCameraZoom(Vec3 fulcrum, float amount) {
    if (!tuning) {
        return;
    }
    const Vec3 out = overheadNode.position - fulcrum;
    const float dist = Length(out);
    if (!(dist > 0.001f) || !std::isfinite(amount)) {
        return;
    }
    const float zoom = std::clamp(ZoomForDistance(dist) + amount, 0.0f, kZoomMax);
    const float wanted = tuning->overheadCamZoomToDist.Evaluate(zoom);
    const Vec3 target = fulcrum + out * (wanted / dist);
    PushOverheadCamVelocity(target - overheadNode.position);
}

void GolfCamera::UpdatePlanningCameraContinuous(const Hole& hole, float dt) {
    if (!tuning || !(dt > 0)) {
        return;
    }
    // The glide: a share of the way each frame, never past where the player put it however long the frame.
    const Vec3 step = overheadVelPending * std::min(kGlideRate * dt, 1.0f);
    overheadNode.position = overheadNode.position + step;
    overheadVelPending = overheadVelPending - step;
    Vec3 placed = overheadNode.position;
    bool moved = false;
    // The floor: never nearer the ground than the closest zoom's distance.
    const float floor = hole.Terrain().WorldHeight(placed) + tuning->overheadCamZoomToDist.Evaluate(0);
    if (placed.y < floor) {
        placed.y = floor;
        overheadVelPending = Vec3(0);
        moved = true;
    }
    // The bounds: a position outside a box is brought back to its edge; the last box that moves it decides.
    Vec3 bounded = placed;
    for (const CameraBounds& box : hole.Layout().cameraBoundsList) {
        const float lx = placed.x - box.centre.x, lz = placed.z - box.centre.z;
        const float hx = std::max(box.halfSize.x, 0.0f), hz = std::max(box.halfSize.y, 0.0f);
        if (lx < -hx || lx > hx || lz < -hz || lz > hz) {
            bounded = Vec3(box.centre.x + std::clamp(lx, -hx, hx), placed.y, box.centre.z + std::clamp(lz, -hz, hz));
            moved = true;
        }
    }
    // The pitch follows the zoom, turning about the ground at the middle of the screen.
    const Vec3 forward = OverheadForward();
    if (const std::optional<Vec3> centre =
            hole.RayGroundHit(overheadNode.position, forward, GameTuning::kWaterHeight)) {
        const float distance = Length(overheadNode.position - *centre);
        const float wanted = tuning->overheadCamZoomToPitch.Evaluate(ZoomForDistance(distance));
        const float pitch = overheadNode.pitch +
                            (wanted - overheadNode.pitch) * std::clamp(dt * tuning->overheadCamPitchSpeed, 0.0f, 1.0f);
        overheadNode.pitch = pitch;
        overheadNode.position = *centre - ForwardOf(overheadNode.yaw, pitch) * distance;
    }
    if (moved) {
        // The floor or the bounds put it back: this frame's pitch turn keeps its rotation, not its move.
        overheadNode.position = bounded;
    }
}

}  // namespace Tivra3PrimeGolf
