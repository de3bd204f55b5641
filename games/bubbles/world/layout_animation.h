#pragma once
// The board's coming and going: it slides up into place from below the screen, or away down it, and reports when
// it is in place or gone.

#include <functional>

#include "engine/core/object.h"

namespace tivra {
class SceneObject;
}

namespace Tivra3PrimeBubblePopper {

class LayoutAnimationController {
public:
    // What slides: the board's root.
    tivra::Ref<tivra::SceneObject> animator;
    // Seconds each slide takes, and how far below its place the board waits.
    float showTime = 0.45f, hideTime = 0.45f;
    float awayY = -26;

    // Slides in, easing out as it arrives; onFinish once it is in place.
    void Show(std::function<void()> onFinish);
    // Slides away, gathering speed; onFinish once it is gone.
    void Hide(std::function<void()> onFinish);
    // In place at once, whatever was under way.
    void InstantShow();
    // The ends of the slides: each runs, and forgets, its pending callback.
    void Anim_OnVisible();
    void Anim_OnHidden();
    void Update(float dt);
    bool Animating() const { return elapsed >= 0; }

private:
    void Start(bool in, float seconds);
    std::function<void()> onVisible, onHidden;
    bool showing = true;
    float from = 0, to = 0, time = 0, elapsed = -1;
};

}  // namespace Tivra3PrimeBubblePopper
