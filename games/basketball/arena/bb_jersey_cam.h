#pragma once
// The jersey camera: a small picture in a corner of the screen, seen from the shooter's chest towards the hoop. It
// is on air from the start of a game through the intro countdown and goes off when the countdown completes.

#include <functional>

#include "engine/core/math.h"
#include "engine/gfx/rect.h"
#include "engine/scene/component.h"

namespace tivra {
class Camera;
}

namespace Tivra3PrimeBasketball {

class BBJerseyCam : public tivra::Component {
public:
    // The picture's place on the screen, from 0 to 1 from the lower left: over the rack's side of the court, under
    // the scoreboard, clear of the power bar, which stands on the other side.
    static constexpr float kWidth = 0.34f, kHeight = 0.15f, kBottom = 0.6f, kMargin = 0.04f;
    static tivra::RectF Viewport(bool rackOnLeft);

    tivra::Ref<tivra::Camera> lens;
    // The HUD's frame and caption round the picture.
    tivra::Ref<tivra::SceneObject> frame;
    // Where the shooter's chest is and which way it faces, asked each frame while on air.
    std::function<tivra::Vec3()> chest;
    // Whether the current rack stands on the left.
    std::function<bool()> rackOnLeft;

    // The lens under `parent`, drawn over `main`; off until a game starts. The frame is the HUD's, set by the scene.
    static BBJerseyCam* Build(tivra::SceneObject& parent, const tivra::Camera& main);
    void Show(bool on);
    bool Shown() const;

protected:
    void OnLateUpdate() override;

private:
    void Aim();
    void Place(bool left);
};

}  // namespace Tivra3PrimeBasketball
