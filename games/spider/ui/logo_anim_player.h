#pragma once
// The start screen's spider: it drops on its thread into the web when the screen opens (`AE_DropSpider`) and
// falls out of sight when the player starts (`AE_FallSpider`). Between the two it hangs where the scene put it.

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace Tivra3PrimeSpider {

class LogoAnimPlayer : public tivra::Component {
public:
    tivra::Ref<tivra::SceneObject> spider;  // a UI object; its anchored position moves
    tivra::Ref<tivra::SceneObject> web;
    float dropHeight = 520;  // points above its place that the drop starts from
    float dropSeconds = 0.9f;
    float dropDelay = 0.25f;  // the web shows first
    float fallSeconds = 0.45f;
    // The web grows as the screen's shape moves away from square: 75 on a square screen, 250 on one at least twice
    // as wide as tall, in steps of the scene's web size at the design's own shape.
    static float WebScale(float aspect);
    static constexpr float kDesignAspect = 540.0f / 1170.0f;

    void AE_DropSpider();
    void AE_FallSpider();
    // A drop under way ends at once, the spider at rest in the web.
    void FinishDrop();
    // 0 above, 1 at rest; past 1 while falling.
    float Progress() const { return progress; }

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void ScaleWeb();

private:
    enum class Motion { Resting, Dropping, Falling };
    void Place(float offsetY);
    tivra::Vec2 rest{0, 0};
    bool haveRest = false;
    Motion motion = Motion::Resting;
    float time = 0;
    float progress = 1;
};

}  // namespace Tivra3PrimeSpider
