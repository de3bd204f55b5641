#pragma once
// The ring a tutorial page puts on what it speaks of: it comes in from five times its size onto its target over a
// fifth of a second, fading up, and pulses there; asked away, it shrinks back out the same way and then hides. Its
// mask stays where it is while the ring grows and shrinks, and goes back under it once hidden.

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tivra {
class CanvasGroup;
class SceneObject;
}  // namespace tivra

namespace Tivra3PrimeBubblePopper {

class HintHighlight : public tivra::Component {
public:
    float showDuration = 0.2f;
    float bigScale = 5;
    float baseScale = 1;
    float amplitudeSize = 0.1f;
    float timeMultiplier = 1;
    tivra::Ref<tivra::SceneObject> highlightMask;

    virtual void ShowHighlight();
    virtual void OnShowFinished() {}
    virtual void HideHighlight();
    virtual void OnHideFinished();
    // 0 stands the ring at `bigScale` times its size, 1 on its target.
    virtual void FadeMain(float t);

    // Whether it is shown or coming in (not going out).
    bool Showing() const { return showing; }
    // Moves its fade on by `dt` real seconds, at `now` real seconds since start-up.
    virtual void Advance(float dt, double now);

protected:
    void OnUpdate() override;

private:
    void StartTween(float from, float to);
    bool showing = false;
    bool tweening = false;
    float from = 0, to = 0, elapsed = 0;
};

// A ring on the screen's interface: the outer group fades with it, the inner one pulses always.
class UIHintHighlight : public HintHighlight {
public:
    tivra::Ref<tivra::CanvasGroup> mainCanvasGroup;
    tivra::Ref<tivra::CanvasGroup> innerCanvasGroup;

    void FadeMain(float t) override;
    void Advance(float dt, double now) override;
};

}  // namespace Tivra3PrimeBubblePopper
