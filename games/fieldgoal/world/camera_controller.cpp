/*
 * Keeps a rig view for each camera node used so far, keyed by the node's name, and copies the
 * node's pose and lens into it in OnUpdate, so that moving nodes carry the camera along. SnapTo
 * and LerpTo register a node on first use, refresh the views and have the rig cut or blend. When a
 * node in use leaves the scene, the update either freezes the camera at its present pose or ends
 * the blend at its target.
 */
#include "games/fieldgoal/world/camera_controller.h"

#include <cmath>

#include "engine/core/exact_math.h"
#include "engine/core/log.h"
#include "engine/gfx/camera.h"
#include "engine/render3d/camera_rig.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace Tivra3PrimeFieldGoalKicker {

namespace {
constexpr const char* kStationary = "Stationary";
}

float CameraNode::VerticalFieldOfView() const {
    if (UsePhysicalProperties && FocalLength > 0 && SensorSize.y > 0) {
        return 2 * tivra::exact::Atan(SensorSize.y / (2 * FocalLength)) / tivra::kDegToRad;
    }
    return FieldOfView;
}

float MainCameraController::LensOf(const tivra::SceneObject& node) const {
    const CameraNode* lens = node.GetComponent<CameraNode>();
    const float fov = lens ? lens->VerticalFieldOfView() : fieldOfView;
    const CamResize* r = resize.TryGet();
    return r && r->widenLens ? r->Widened(fov) : fov;
}

// The name is the key for the rig's view, so nodes must have distinct names: a second node with a
// known name would get the first one's view and not be tracked.
std::string MainCameraController::ViewOf(tivra::SceneObject& node) {
    tivra::CameraRig* r = rig.TryGet();
    const std::string name = node.Name();
    if (r && !r->HasView(name)) {
        r->AddView(name, tivra::CameraView::At(node, LensOf(node)));
        nodes.push_back(tivra::Ref(&node));
    }
    return name;
}

void MainCameraController::SnapTo(tivra::SceneObject& node) {
    if (tivra::CameraRig* r = rig.TryGet()) {
        // Brings known views up to date first, since a cut to a node that has moved since the last
        // update would otherwise show its old pose.
        OnUpdate();
        r->Cut(ViewOf(node));
    }
    PrimaryCameraNode = tivra::Ref(&node);
    hadPrimary = true;
    stationary = false;
}

void MainCameraController::LerpTo(tivra::SceneObject& node, float seconds) {
    tivra::CameraRig* r = rig.TryGet();
    if (!r) {
        return;
    }
    const std::string name = ViewOf(node);
    OnUpdate();
    // With no active view there is nothing to blend from, and a zero or negative time leaves no
    // blend to run.
    if (r->ActiveView().empty() || seconds <= 0) {
        r->Cut(name);
    } else {
        r->lensTimeShare = lensTimeShare;
        r->BlendTo(name, seconds, LerpCurve);
    }
    // The blend leaves the node the camera rested on or blended to.
    SecondaryCameraNode = PrimaryCameraNode;
    hadSecondary = SecondaryCameraNode.TryGet() != nullptr;
    PrimaryCameraNode = tivra::Ref(&node);
    hadPrimary = true;
    stationary = false;
}

void MainCameraController::DropToStationary() {
    tivra::CameraRig* r = rig.TryGet();
    if (!r) {
        return;
    }
    const tivra::CameraPose pose = r->Pose();
    // The pose is read before the cut, so a camera caught in mid-blend freezes where it is.
    r->AddView(kStationary, tivra::CameraView::Fixed(pose.position, pose.rotation, pose.fieldOfView));
    r->Cut(kStationary);
    PrimaryCameraNode = {};
    hadPrimary = false;
    stationary = true;
}

MainCameraController::EState MainCameraController::State() const {
    const tivra::CameraRig* r = rig.TryGet();
    if (stationary || !r) {
        return EState::Stationary;
    }
    return r->IsBlending() ? EState::DualCameraNode : EState::SingleCameraNode;
}

tivra::Vec2 UICameraController::ScreenToCanvas(tivra::Vec2 screen) const {
    const tivra::Canvas* c = CameraComp.TryGet();
    const float scale = c ? c->ScaleFactor() : 0;
    // A scale factor of 2 turns pixel (300, 800) into canvas point (150, 400); without a canvas
    // the point comes back unchanged.
    return scale > 0 ? screen / scale : screen;
}

void MainCameraController::OnStart() {
    if (IsDevCamera) {
        tivra::Destroy(&Owner());
    }
}

void MainCameraController::OnUpdate() {
    tivra::CameraRig* r = rig.TryGet();
    if (!r) {
        return;
    }
    // A node gone from the scene leaves the camera standing where it is.
    if (!stationary && hadPrimary && !PrimaryCameraNode.TryGet()) {
        tivra::Log::Warning("Falling out of Camera.HardCameraNode - primary camera node is invalid");
        DropToStationary();
        return;
    }
    // A node left mid-blend: the camera goes straight to the node it blends to.
    if (!stationary && r->IsBlending() && hadSecondary && !SecondaryCameraNode.TryGet()) {
        tivra::Log::Warning("Falling out of Camera.DualCameraNode - secondary camera node is invalid");
        hadSecondary = false;
        if (tivra::SceneObject* p = PrimaryCameraNode.TryGet()) {
            r->Cut(ViewOf(*p));
        }
    }
    // Every node's view stands where its node stands now, with its lens: some ride on the kicker, one follows the
    // ball.
    for (const tivra::Ref<tivra::SceneObject>& n : nodes) {
        if (const tivra::SceneObject* node = n.TryGet()) {
            tivra::CameraView& view = r->View(node->Name());
            view.kind = tivra::CameraView::Kind::Fixed;
            view.position = node->Position();
            view.rotation = node->Rotation();
            view.fieldOfView = LensOf(*node);
        }
    }
}

}  // namespace Tivra3PrimeFieldGoalKicker
