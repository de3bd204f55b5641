#pragma once
// The groups of things the cameras frame. The pockets' group holds the six pockets from set-up to tear-down: the
// view from above frames it. The moving group follows a shot: the table's centre, then every ball that starts to
// roll, its weight ramped in so that the camera turns to it smoothly; a ball that drops hands its place to its
// pocket, so the camera keeps looking where it fell.

#include <vector>

#include "engine/core/object.h"
#include "engine/render3d/camera_rig.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace Tivra3PrimePool {

class BallInfo;
class CameraController;
class PoolWorld;

// Smooth changes of a group's members, run as routines of the caller's component. Each keeps the member's index
// it took at its start: whoever clears the group stops these routines first.
namespace TargetGroupExtensions {
void Clear(tivra::CameraTargetGroup& group);
bool Contains(const tivra::CameraTargetGroup& group, const tivra::SceneObject* target);
// Adds a member at weight 0 and ramps it to `weight` over `transitionTime`; nothing for a member already there.
tivra::Routine AddSmooth(tivra::Ref<tivra::CameraTargetGroup> group, tivra::Ref<tivra::SceneObject> target,
                         float weight, float radius, float transitionTime);
// Gives a member a new object and ramps its weight and radius to new values; nothing for an unknown member.
tivra::Routine ChangeSmooth(tivra::Ref<tivra::CameraTargetGroup> group, tivra::Ref<tivra::SceneObject> from,
                            tivra::Ref<tivra::SceneObject> to, float weight, float radius, float transitionTime);
}  // namespace TargetGroupExtensions

class StaticTargetGroup : public tivra::Component {
public:
    tivra::Ref<tivra::CameraTargetGroup> targetGroup;
    float pocketWeight = 1;
    float pocketRadius = 0.1f;

    void InitializeSystem(const std::vector<tivra::Ref<tivra::SceneObject>>& pockets);
    void DeinitializeSystem();
};

class DynamicTargetGroup : public tivra::Component {
public:
    tivra::Ref<tivra::CameraTargetGroup> targetGroup;
    tivra::Ref<CameraController> cameraController;
    tivra::Ref<PoolWorld> world;
    tivra::Ref<tivra::SceneObject> tableCenter;
    std::vector<tivra::Ref<tivra::SceneObject>> pockets;
    float addTransitionTime = 0.3f;
    float changeTransitionTime = 0.3f;
    float tableCenterWeight = 2;
    float tableCenterRadius = 0.5f;
    float cueBallWeight = 1.5f;
    float ballWeight = 1;
    float pocketedWeight = 1.2f;
    float minimumSpeed = 0.1f;

    void InitializeSystem();
    void DeinitializeSystem();
    // A new movement phase: the group starts again from the table's centre.
    void OnBallsStartedMoving(bool moving);
    void BallEnterPocket(tivra::SceneObject& ball, tivra::SceneObject& pocket, float pocketRadius);
    // The table's pocket event: the ball hands its place to that pocket.
    void OnBallInPocket(BallInfo& ball, int pocket);

protected:
    void OnUpdate() override;

private:
    bool initialized = false;
    bool wasMoving = false;
};

}  // namespace Tivra3PrimePool
