/*
 * Moves a virtual camera by one Step per frame, in one of three modes: following a target,
 * lingering after it, or running a timed move and zoom. Follow outranks linger, and linger
 * outranks the move and zoom, which wait with their clocks stopped meanwhile. The last move
 * destination is kept throughout, so the camera has a place to return to once a follow ends.
 */
#include "games/basketball/core/bb_camera_controller.h"

#include <glm/gtc/quaternion.hpp>

namespace Tivra3PrimeBasketball {

namespace {

// The share of the remaining way to cover this frame so the motion follows an ease-in-out curve.
float ProgressiveStep(float& timeAccum, float dt, float duration) {
    // Callers blend from the current value, not the starting one, so the step is a share of what
    // remains. For a 1 s move in steps of 0.25 s the curve goes from 0.156 to 0.5 on the second
    // step, which returns 0.344 / 0.844, about 0.41.
    auto curve = [](float t) {
        const float u = tivra::Clamp01(t);
        return u * u * (3 - 2 * u);
    };
    if (duration <= 0) {
        return 1;
    }
    const float old = timeAccum;
    timeAccum += dt;
    if (timeAccum >= duration) {
        timeAccum = duration;
        return 1;
    }
    const float before = curve(old / duration);
    const float now = curve(timeAccum / duration);
    if (before >= 1 || now >= 1) {
        return 1;
    }
    return (now - before) / (1 - before);
}

}  // namespace

tivra::Quat LookFrom(tivra::Vec3 from, tivra::Vec3 to) {
    const tivra::Vec3 d = to - from;
    // Two points that coincide give no direction, so the result is no rotation.
    if (glm::dot(d, d) < 1e-10f) {
        return {1, 0, 0, 0};
    }
    return glm::quatLookAtLH(glm::normalize(d), tivra::Vec3(0, 1, 0));
}

void BBCameraController::Cut(tivra::Vec3 p, tivra::Vec3 lookAt, float newFov) {
    // Destinations are set along with the current values, so a later linger returns to this spot
    // and not to an older one.
    position = moveDestPos = p;
    lookAtPos = lookAt;
    rotation = moveDestRot = LookFrom(p, lookAt);
    fov = zoomDest = newFov;
    isMoving = isZooming = false;
}

void BBCameraController::MoveTo(tivra::Vec3 destPos, tivra::Vec3 newLookAtPos, float duration) {
    lookAtPos = newLookAtPos;
    moveDestRot = LookFrom(destPos, newLookAtPos);
    moveDuration = duration;
    moveDestPos = destPos;
    isMoving = true;
    moveTimeAccum = 0;
}

void BBCameraController::ZoomTo(float newFov, float duration) {
    if (duration <= 0) {
        isZooming = false;
        fov = newFov;
        return;
    }
    zoomDest = newFov;
    zoomDuration = duration;
    zoomTimeAccum = 0;
    isZooming = true;
}

void BBCameraController::Follow(int targetId, std::function<tivra::Vec3()> target, tivra::Vec3 offset,
                                float timeLimit) {
    followId = targetId;
    followTarget = std::move(target);
    followOffset = offset;
    isFollowing = true;
    followTimeLimit = timeLimit;
    followClock = 0;
}

bool BBCameraController::Unfollow(int targetId) {
    // The id must match the current follow, so a late call for one target cannot end the follow of
    // another.
    if (!isFollowing || targetId != followId) {
        return false;
    }
    halfWatchTarget = followTarget;
    followTarget = nullptr;
    followId = -1;
    isFollowing = false;
    return true;
}

void BBCameraController::UnfollowAndLinger(int targetId, float lingerTime) {
    if (!Unfollow(targetId)) {
        return;
    }
    currentLingerTime = lingerTime;
    isLingering = true;
    // Queues the way back to the last destination; Step starts it when the linger is over.
    MoveTo(moveDestPos, lookAtPos, 1);
}

void BBCameraController::Step(float dt, bool gameOver) {
    if (isFollowing && followTarget) {
        const float c = tivra::Clamp01(ProgressiveStep(FollowingTimeAccum, dt, LerpIntoFollowTime));
        // The limit counts the whole follow, not the lerp into it, so it can end a follow that nothing else ends.
        followClock += dt;
        if (followClock > followTimeLimit) {
            UnfollowAndLinger(followId, 0);
            return;
        }
        const tivra::Vec3 target = followTarget();
        const tivra::Quat aim = LookFrom(target, lookAtPos);
        // The offset is turned to face the look point. With the target at (0, 2, -5), the look
        // point at (0, 2, 0) and offset (0, 1, -3), the camera wants (0, 3, -8): behind the target
        // and above it.
        tivra::Vec3 wanted = target + aim * followOffset;
        wanted.y = std::max(wanted.y, minHeight);
        position = glm::mix(position, wanted, c);
        rotation = tivra::Slerp(rotation, LookFrom(wanted, lookAtPos), c);
        return;
    }
    FollowingTimeAccum = 0;
    if (isLingering) {
        const tivra::Vec3 watched = halfWatchTarget ? halfWatchTarget() : lookAtPos;
        // Aims midway between the look point and the target just released: (0, 3, 0) and (2, 1, 0)
        // give (1, 2, 0).
        rotation = LookFrom(position, (lookAtPos + watched) * 0.5f);
        currentLingerTime -= dt;
        // While the game is over the linger holds, even with its time used up, and the move back
        // does not begin.
        if (currentLingerTime <= 0 && !gameOver) {
            isLingering = false;
        }
        return;
    }
    if (isMoving) {
        const float s = tivra::Clamp01(ProgressiveStep(moveTimeAccum, dt, moveDuration));
        position = glm::mix(position, moveDestPos, s);
        rotation = tivra::Slerp(rotation, moveDestRot, s);
        if (s >= 1) {
            isMoving = false;
        }
    }
    if (isZooming) {
        const float s = tivra::Clamp01(ProgressiveStep(zoomTimeAccum, dt, zoomDuration));
        fov = fov + (zoomDest - fov) * s;
        if (s >= 1) {
            isZooming = false;
        }
    }
}

}  // namespace Tivra3PrimeBasketball
