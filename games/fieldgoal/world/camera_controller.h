#pragma once
// The main camera, which never chooses a shot by itself: the flow tells it to cut or blend to a camera node (a
// scene object whose pose, moving or not, is the view), or to stay where it stands. Over the engine's camera rig.

#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/common/layout/cam_resize.h"

namespace tivra {
class Camera;
class CameraRig;
class Canvas;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeFieldGoalKicker {

// A camera node's lens: its own field of view, or the one its focal length gives on its sensor. A node without one
// takes the main camera's field of view.
class CameraNode : public tivra::Component {
public:
    float FieldOfView = 30;
    bool UsePhysicalProperties = false;
    float FocalLength = 60;            // millimetres
    tivra::Vec2 SensorSize{10, 7.5f};  // millimetres, width and height
    // The vertical field of view in degrees a camera takes at this node.
    float VerticalFieldOfView() const;
};

// Narrow screens: the main camera keeps the 9:16 framing's width through a wider lens (games/common).
using CamResize = Tivra3PrimeCommon::CamResize;

// The interface's camera: the canvas every screen point of the game's interface goes through.
class UICameraController : public tivra::Component {
public:
    tivra::Ref<tivra::Canvas> CameraComp;

    // A screen point (pixels from the lower left) as a point of the canvas, in its reference units.
    tivra::Vec2 ScreenToCanvas(tivra::Vec2 screen) const;
};

class MainCameraController : public tivra::Component {
public:
    enum class EState { Stationary = 0, SingleCameraNode = 1, DualCameraNode = 2 };

    tivra::Ref<tivra::CameraRig> rig;
    // Narrow screens see the nodes through a wider lens.
    tivra::Ref<CamResize> resize;
    float fieldOfView = 42;
    // A camera placed for looking around while building the scene: it takes itself away when play starts.
    bool IsDevCamera = false;
    tivra::AnimationCurve LerpCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // A blend's lens (field of view) arrives in this share of the blend's time, ahead of the pose.
    float lensTimeShare = 0.66f;

    void SnapTo(tivra::SceneObject& node);
    void LerpTo(tivra::SceneObject& node, float seconds);
    void DropToStationary();
    EState State() const;
    // The node the camera rests on or blends to; null when it stands still.
    tivra::SceneObject* PrimaryNode() const { return PrimaryCameraNode.TryGet(); }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    std::string ViewOf(tivra::SceneObject& node);
    float LensOf(const tivra::SceneObject& node) const;
    std::vector<tivra::Ref<tivra::SceneObject>> nodes;
    tivra::Ref<tivra::SceneObject> PrimaryCameraNode, SecondaryCameraNode;
    bool hadPrimary = false, hadSecondary = false;
    bool stationary = true;
};

}  // namespace Tivra3PrimeFieldGoalKicker
