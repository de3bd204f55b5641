#pragma once
// A repeating picture that drifts slowly across the whole view: the sprite on the same object is drawn tiled
// over the camera's view and one tile more on each side, and moves by `scrollVector` tiles a second, wrapped to
// one tile, so it never runs out. `color` tints it.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class Camera;
class SpriteRenderer;
}  // namespace tivra

namespace Tivra3PrimeSpider {

class PatternDrift : public tivra::Component {
public:
    tivra::Ref<tivra::Camera> camera;
    tivra::Vec2 scrollVector{0.02f, 0.01f};  // tiles a second
    tivra::Color color = tivra::Color::White();
    float depth = 5;  // z in the world, behind the board
    // The tiles take this object's scale (the still picture of the same pattern), so both look the same size.
    tivra::Ref<tivra::SceneObject> scaleLike;

    tivra::Vec2 Offset() const { return vec; }

protected:
    void OnLateUpdate() override;

private:
    tivra::Vec2 vec{0, 0};  // the drift so far, in tiles, each part in [0, 1)
};

}  // namespace Tivra3PrimeSpider
