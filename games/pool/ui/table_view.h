#pragma once
// What the player sees on the table besides the balls: the camera and its views, the cue stick drawn back by the
// power, the aiming line with the ghost ball and both balls' paths, the rings under the balls to aim at, and
// the ball in hand's marker.

#include <vector>

#include "engine/core/object.h"
#include "engine/gfx/camera.h"
#include "engine/scene/component.h"
#include "games/pool/flow/presentation.h"

namespace Tivra3PrimePool {

class PoolWorld;

// Moves the camera towards the pose of the current view, easing in and out.
class CameraRig : public tivra::Component {
public:
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<PoolWorld> world;
    float blendSeconds = 0.9f;

    void SetView(CameraView view);
    CameraView View() const { return view; }
    // The pose of a view now: where the camera stands and the point it looks at.
    void Pose(CameraView view, tivra::Vec3& position, tivra::Vec3& lookAt, tivra::Vec3& up) const;

protected:
    void OnLateUpdate() override;

private:
    CameraView view = CameraView::Menu;
    tivra::Vec3 fromPosition{0, 2, -3}, fromLook{0}, fromUp{0, 1, 0};
    float blend = 1;
    float orbit = 0;
    bool placed = false;
};

class TableView : public tivra::Component {
public:
    tivra::Ref<PoolWorld> world;
    tivra::Ref<tivra::SceneObject> cue;
    tivra::Ref<tivra::SceneObject> aimLine, ghost, objectLine, cueLine;
    std::vector<tivra::Ref<tivra::SceneObject>> targetRings;
    tivra::Ref<tivra::SceneObject> handRing;
    // The power the stick is drawn back by while the player pulls it, 0 to 1.
    float pull = 0;

protected:
    void OnLateUpdate() override;

private:
    float strike = 0;  // the stick's forward stroke after a shot
    bool wasVisible = false;
};

}  // namespace Tivra3PrimePool
