#pragma once
// The main camera's framing: on a screen narrower than `aspect` the camera backs away from `gameCenter` so that the
// stack keeps its width, a screen wider than high looks through `LandscapeFOV`, and the stack stands at the world
// point under a screen point (the heads-up display's marker).

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace tivra {
class Camera;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeLexitileCubes {

class CamResize : public tivra::Component {
public:
    tivra::Vec3 gameCenter{0, 0, 0};
    // The camera's place as built, from `gameCenter` (set by the scene).
    tivra::Vec3 startPos{0, 0, 0};
    // The narrowest screen (width over height) on which the stack fills the width from `startPos`.
    float aspect = 0.56f;
    float mult = 1;
    float LandscapeFOV = 35;
    // The camera's own field of view as built, used upright.
    float baseFOV = 35;
    // What stands under the screen point: the stack's root.
    tivra::Ref<tivra::SceneObject> cubeRoot;

    // The distance and the field of view for the screen's shape now.
    void AdjustCam();
    // Places the camera at `mult` times `startPos` from `gameCenter`, looking at it, and the stack's root at the
    // world point under `screen` on the plane through `gameCenter`.
    void SetSize(tivra::Vec2 screen);
    float Distance() const { return glm::length(startPos * mult); }
};

}  // namespace Tivra3PrimeLexitileCubes
