#pragma once
// The main camera, which never chooses a shot by itself: the flow tells it to cut or blend to a camera node (a
// scene object whose pose, moving or not, is the view), or to stay where it stands. Over the engine's camera rig.

#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class CameraRig;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeFieldGoalKicker {

class MainCameraController : public tivra::Component {
public:
    enum class EState { Stationary = 0, SingleCameraNode = 1, DualCameraNode = 2 };

    tivra::Ref<tivra::CameraRig> rig;
    float fieldOfView = 42;
    tivra::AnimationCurve LerpCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);

    void SnapTo(tivra::SceneObject& node);
    void LerpTo(tivra::SceneObject& node, float seconds);
    void DropToStationary();
    EState State() const;
    // The node the camera rests on or blends to; null when it stands still.
    tivra::SceneObject* PrimaryNode() const { return primary.TryGet(); }

protected:
    void OnUpdate() override;

private:
    std::string ViewOf(tivra::SceneObject& node);
    std::vector<tivra::Ref<tivra::SceneObject>> nodes;
    tivra::Ref<tivra::SceneObject> primary;
    bool stationary = true;
};

}  // namespace Tivra3PrimeFieldGoalKicker
