/*
 * Drives a camera through three states, advanced once per late update, and separately widens the
 * view on narrow screens. SnapTo and LerpTo choose the node and state, and Step then copies the
 * node or blends towards it. A finished blend becomes a hard copy, so the camera goes on following
 * a moving node, while a lost node drops the driver to stationary.
 */
#include "games/cornhole/world/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/scene/scene_object.h"
#include "framework/util/proto_utility.h"

namespace Tivra3PrimeCornhole {

using tivra::Vec3;

// The lens formula is 2 * atan(height / (2 * focal length)): the default 7.5 mm over 60 mm gives 2
// * atan(0.0625), about 7.2 degrees. A focal length of zero or less would break the division, so
// the plain field is used instead.
float CameraNode::LensFieldOfView() const {
    if (!usePhysicalProperties || focalLength <= 0) {
        return fieldOfView;
    }
    return 2 * std::atan(sensorSize.y / (2 * focalLength)) * tivra::kRadToDeg;
}

tivra::SceneObject* CameraController::Moved() {
    if (tivra::SceneObject* o = TransformComp.TryGet()) {
        return o;
    }
    return &Owner();
}

void CameraController::CopyNode(const CameraNode& node) {
    tivra::SceneObject* moved = Moved();
    moved->SetPosition(node.Owner().Position());
    moved->SetRotation(node.Owner().Rotation());
    fieldOfView = node.LensFieldOfView();
    if (tivra::Camera* cam = CameraComp.TryGet()) {
        cam->fieldOfView = fieldOfView;
    }
}

// A null node leaves the camera where it is; the next Step then logs the loss and goes stationary.
void CameraController::SnapTo(CameraNode* cameraNode) {
    PrimaryCameraNode = tivra::Ref<CameraNode>(cameraNode);
    State = EState::HardCameraNode;
    if (cameraNode) {
        CopyNode(*cameraNode);
    }
}

void CameraController::LerpTo(CameraNode* cameraNode, float newLerpTime) {
    // The old primary must be saved before it is overwritten. If there was none, the next Step
    // abandons the blend.
    SecondaryCameraNode = PrimaryCameraNode;
    PrimaryCameraNode = tivra::Ref<CameraNode>(cameraNode);
    lerpTime = std::max(0.0f, newLerpTime);
    lerpTimeAccum = lerpTimeAccumB = 0;
    State = EState::LerpCameraNode;
}

void CameraController::DropToStationary() {
    PrimaryCameraNode = {};
    State = EState::Stationary;
}

void CameraController::EnableDepthTexture() {
    if (tivra::Camera* cam = CameraComp.TryGet()) {
        cam->depthTextureMode =
            CamDepthEnabled ? tivra::Camera::DepthTextureMode::Depth : tivra::Camera::DepthTextureMode::None;
    }
}

void CameraController::Step(float dt) {
    switch (State) {
        case EState::Stationary:
            return;
        case EState::HardCameraNode:
            if (const CameraNode* node = PrimaryCameraNode.TryGet()) {
                CopyNode(*node);
            } else {
                tivra::Log::Error("Falling out of Camera.HardCameraNode - primary camera node is invalid");
                DropToStationary();
            }
            return;
        case EState::LerpCameraNode: {
            const CameraNode* node = PrimaryCameraNode.TryGet();
            if (!node || !SecondaryCameraNode.TryGet()) {
                tivra::Log::Error("Falling out of lerpcameranode");
                DropToStationary();
                return;
            }
            using U = TivProto::ProtoUtility;
            const float f = U::ProgressiveLerpCurve(lerpTimeAccum, &LerpCurve, dt, lerpTime);
            const float g = U::ProgressiveLerpCurve(lerpTimeAccumB, &LerpCurve, dt, lerpTime);
            tivra::SceneObject* moved = Moved();
            // The fraction applies to what is left from the current pose, not from the starting
            // one: f = 0.5 halves the remaining distance. The node is read afresh, so a moving
            // target is still reached.
            Vec3 p = moved->Position() + tivra::Clamp01(f) * (node->Owner().Position() - moved->Position());
            const float ground = TivProto::ProtoVector3Extensions::AdjustedHeightToTerrain(p, 0).y;
            // Keeps the blend at least 0.1 above the terrain when the straight path would dip
            // lower.
            p.y = std::max(p.y, ground + 0.1f);
            moved->SetPosition(p);
            moved->SetRotation(glm::slerp(moved->Rotation(), node->Owner().Rotation(), tivra::Clamp01(f)));
            fieldOfView += tivra::Clamp01(g) * (node->LensFieldOfView() - fieldOfView);
            if (tivra::Camera* cam = CameraComp.TryGet()) {
                cam->fieldOfView = fieldOfView;
            }
            if (f >= 1 && g >= 1) {
                State = EState::HardCameraNode;
                // The exact copy also removes any lift the ground limit added in this step.
                CopyNode(*node);
            }
            return;
        }
    }
}

void CameraController::OnLateUpdate() {
    Step(tivra::Time::DeltaTime());
}

// A design aspect of 0.62 on a 0.5 screen gives 1.24; a 0.75 screen gives 1, as does an aspect of
// zero or less.
float CamResize::Multiplier(float designAspect, float cameraAspect) {
    return cameraAspect > 0 && cameraAspect < designAspect ? designAspect / cameraAspect : 1.0f;
}

void CamResize::OnStart() {
    if (!cam) {
        cam = tivra::Ref(Owner().GetComponent<tivra::Camera>());
    }
    if (const tivra::Camera* c = cam.TryGet(); c && c->projection == tivra::Camera::Projection::Orthographic) {
        size = c->orthographicSize;
    }
    // Adjust scales this stored position and size rather than the current ones, so repeated
    // changes of shape do not compound.
    startPosition = Owner().LocalPosition();
    started = true;
    Adjust();
}

void CamResize::Adjust() {
    tivra::Camera* c = cam.TryGet();
    if (!c) {
        return;
    }
    lastAspect = c->Aspect();
    const float mult = Multiplier(aspect, lastAspect);
    if (c->projection == tivra::Camera::Projection::Orthographic) {
        c->orthographicSize = size * mult;
    } else {
        Owner().SetLocalPosition(startPosition * mult);
    }
}

void CamResize::OnUpdate() {
    const tivra::Camera* c = cam.TryGet();
    // Until OnStart has stored the starting values there is nothing valid to scale, hence the
    // started flag.
    if (started && c && c->Aspect() != lastAspect) {
        Adjust();
    }
}

}  // namespace Tivra3PrimeCornhole
