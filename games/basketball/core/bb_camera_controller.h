#pragma once
// The game camera's motion: it glides to each rack's spot and field of view, follows the last ball of a rack from
// behind, then lingers looking between the hoop and the ball before gliding back. Stepped on game time, so slow
// motion slows it too; its pose is what the scene's camera rig shows.

#include <functional>

#include "engine/core/math.h"

namespace Tivra3PrimeBasketball {

class BBCameraController {
public:
    float minHeight = 0.33f;
    float LerpIntoFollowTime = 0.3f;

    void MoveTo(tivra::Vec3 destPos, tivra::Vec3 newLookAtPos, float duration);
    void ZoomTo(float newFov, float duration);
    // Follows a target (whose position `target` tells) at an offset turned towards the look point, at most
    // `timeLimit` seconds of game time.
    void Follow(int targetId, std::function<tivra::Vec3()> target, tivra::Vec3 offset, float timeLimit);
    bool Unfollow(int targetId);
    void UnfollowAndLinger(int targetId, float lingerTime);
    bool IsFollowing() const { return isFollowing; }
    bool IsLingering() const { return isLingering; }
    // One frame; `gameOver` keeps a linger going.
    void Step(float dt, bool gameOver);
    void Cut(tivra::Vec3 position, tivra::Vec3 lookAt, float fov);

    tivra::Vec3 Position() const { return position; }
    tivra::Quat Rotation() const { return rotation; }
    float FieldOfView() const { return fov; }

private:
    tivra::Vec3 position{0, 2.5f, -9};
    tivra::Quat rotation{1, 0, 0, 0};
    float fov = 55;
    bool isMoving = false;
    float moveDuration = 0, moveTimeAccum = 0;
    tivra::Vec3 moveDestPos{0};
    tivra::Quat moveDestRot{1, 0, 0, 0};
    tivra::Vec3 lookAtPos{0, 3, 0};
    bool isZooming = false;
    float zoomDuration = 0, zoomDest = 55, zoomTimeAccum = 0;
    float FollowingTimeAccum = 0;
    int followId = -1;
    std::function<tivra::Vec3()> followTarget;
    tivra::Vec3 followOffset{0};
    bool isFollowing = false;
    float followTimeLimit = 0;
    float followClock = 0;
    float currentLingerTime = 0;
    std::function<tivra::Vec3()> halfWatchTarget;
    bool isLingering = false;
};

// The look rotation from `from` towards `to` with world up (identity for no direction).
tivra::Quat LookFrom(tivra::Vec3 from, tivra::Vec3 to);

}  // namespace Tivra3PrimeBasketball
