#pragma once
// A general camera driver and the nodes it stands at: a node is a placed object with a lens; the driver leaves its
// camera where it is, copies a node every frame, or blends from where it stands to a node and then copies it. The
// title's and the ending's scenes look through one of these, standing at their animated eye. Beside them, the
// helper that keeps a camera's view wide enough on screens narrower than the one it was framed for.

#include <string>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "framework/core/proto_comp.h"
#include "games/cornhole/world/ch_comp.h"

namespace tivra {
class Camera;
}  // namespace tivra

namespace Tivra3PrimeCornhole {

// A placed pose with lens settings; the pose is the node's own object.
class CameraNode : public CHComp {
public:
    float fieldOfView = 30;  // vertical, degrees, unless the physical lens is used
    bool usePhysicalProperties = false;
    float focalLength = 60;            // mm
    tivra::Vec2 sensorSize{10, 7.5f};  // mm
    // The vertical field of view the lens gives: its own, or the one of the focal length over the sensor's height.
    float LensFieldOfView() const;
};

class CameraController : public CHComp {
public:
    enum class EState { Stationary, HardCameraNode, LerpCameraNode };
    EState State = EState::Stationary;
    // The camera it moves (its object is the one moved; the controller's own when unset).
    tivra::Ref<tivra::Camera> CameraComp;
    tivra::Ref<tivra::SceneObject> TransformComp;
    tivra::Ref<CameraNode> PrimaryCameraNode, SecondaryCameraNode;
    bool CamDepthEnabled = true;
    tivra::AnimationCurve LerpCurve = tivra::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float lerpTime = 0, lerpTimeAccum = 0, lerpTimeAccumB = 0;
    // The lens the blend carries between the two nodes' fields of view.
    float fieldOfView = 60;

    void SnapTo(CameraNode* cameraNode);
    // Blends from where the camera stands to the node over `newLerpTime` seconds; the node it left is kept as the
    // secondary, and a blend without both goes nowhere.
    void LerpTo(CameraNode* cameraNode, float newLerpTime);
    void DropToStationary();
    void EnableDepthTexture();
    // One frame of the state: the node copied, or the blend's next step.
    void Step(float dt);
    // Puts the camera at the node now, lens and all.
    void CopyNode(const CameraNode& node);

protected:
    void OnStart() override { EnableDepthTexture(); }
    void OnLateUpdate() override;

private:
    tivra::SceneObject* Moved();
};

// Keeps a camera's view for screens narrower than `aspect` (width over height): an orthographic camera's size
// grows by aspect / the screen's, a perspective one stands that much further out along its start position (local
// to its parent). Checked every frame, adjusted when the screen's shape changes.
class CamResize : public CHComp {
public:
    float aspect = 0.62f;
    float size = 4;
    tivra::Ref<tivra::Camera> cam;
    // The factor for a camera of this width over height.
    static float Multiplier(float designAspect, float cameraAspect);
    void Adjust();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    tivra::Vec3 startPosition{0};
    float lastAspect = -1;
    bool started = false;
};

}  // namespace Tivra3PrimeCornhole
