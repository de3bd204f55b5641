#pragma once
// The opponent's picture-in-picture: while Thokk emotes, a frame slides up from below the screen, on the left or
// the right by where he stands, with his camera drawing inside it, and slides away when he is done.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "framework/core/proto_comp.h"
#include "games/cornhole/world/ch_comp.h"

namespace tivra {
class Camera;
class RectTransform;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeCornhole {

class CHWorld;

class OpponentCamPip : public CHComp {
public:
    tivra::Ref<CHWorld> world;
    tivra::Ref<tivra::SceneObject> LeftCamPip, RightCamPip;
    // Its own rectangle and the canvas's.
    tivra::Ref<tivra::RectTransform> rect, canvasRect;
    // The opponent's camera, drawn only into a shown frame's window.
    tivra::Ref<tivra::Camera> pipCamera;
    // The running slide's id; 0 when none runs.
    int leanAnimationTracker = 0;

    static constexpr float kInSeconds = 0.35f, kOutSeconds = 0.25f;

    void Listen();
    // Frame 0 (left) or 1 (right) slides up into place.
    void ActivateOpponentCam(int pip);
    // Slides down out of sight, then both frames hide; at once without `animate`.
    void DeactivateOpponentCam(bool animate);
    bool Shown() const;

protected:
    void OnLateUpdate() override;

private:
    void HideFrames();
    tivra::Vec2 restPosition{0};
    bool restKept = false;
    // The slide: from one offset below the rest to another, over `slideSeconds`, eased in or out.
    float slideFrom = 0, slideTo = 0, slideTime = 0, slideSeconds = 0;
    bool slideIn = false, hideAtEnd = false;
};

}  // namespace Tivra3PrimeCornhole
