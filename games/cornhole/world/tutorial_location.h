#pragma once
// A place the tutorial points at and tests: an interface rectangle (its bounds), with a look shown in each of its
// two visible states. A place on the field follows its point in the scene through the main camera every frame.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "games/cornhole/rules/tutorial_tuning.h"

namespace tivra {
class Camera;
class Canvas;
class RectTransform;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeCornhole {

class TutorialLocation : public tivra::Component {
public:
    using ELocation = ETutorialLocation;
    enum class EState { Off, Visible, VisibleB };

    ELocation Location = ELocation::_INVALID;
    // True for a place on the field (set when the tutorial registers it).
    bool IsWorld = false;
    tivra::Ref<tivra::SceneObject> View, ViewB;
    tivra::Ref<tivra::RectTransform> Bounds;
    // A place on the field: the scene object it follows, the point in that object's frame, and the camera and
    // canvas that carry it onto the interface.
    tivra::Ref<tivra::SceneObject> worldAnchor;
    tivra::Vec3 worldOffset{0};
    tivra::Ref<tivra::Camera> camera;
    tivra::Ref<tivra::Canvas> canvas;

    EState State() const { return state; }
    void SetState(EState value);
    // The screen point (pixels from the lower left) lies inside the bounds.
    bool BoundsCheck(tivra::Vec2 screen) const;
    // Moves a place on the field to where its point is seen now.
    void Follow();

protected:
    void OnLateUpdate() override;

private:
    EState state = EState::Off;
};

}  // namespace Tivra3PrimeCornhole
